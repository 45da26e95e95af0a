#include "save/SaveWriter.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/input/Input.h"
#include "korvel/storage/BackgroundFileWriter.h"
#include "save/Var.h"

namespace dashvale {

SaveWriter::SaveWriter(korvel::Engine& engine, std::unique_ptr<korvel::BackgroundFileWriter> disk)
    : engine_(engine),
      disk_(disk ? std::move(disk) : std::make_unique<korvel::BackgroundFileWriter>()),
      scenesLoaded_(engine.scenes().loadCount()),
      away_(korvel::Input::Of(engine).isAway()) {
    assert(Var::writer_ == nullptr && "one save writer at a time");
    Var::writer_ = this;
    engine_.AddSystem(this);
}

SaveWriter::~SaveWriter() {
    Flush();
    engine_.RemoveSystem(this);
    Var::writer_ = nullptr;
}

void SaveWriter::Request(const std::string& path, std::string text) {
    const auto same = std::ranges::find(frameRequests_, path, &FileText::path);
    if (same != frameRequests_.end()) {
        same->text = std::move(text);
        return;
    }
    frameRequests_.push_back(FileText{path, std::move(text)});
}

void SaveWriter::EndFrame() {
    Submit();
    // The frames that rebuild a scene are long anyway; the player going away may be the last chance.
    const int loaded = engine_.scenes().loadCount();
    const bool away = korvel::Input::Of(engine_).isAway();
    const bool leaving = loaded != scenesLoaded_ || (away && !away_);
    scenesLoaded_ = loaded;
    away_ = away;
    if (leaving) disk_->Flush();
    TakeOutcomes();
}

void SaveWriter::Flush() {
    Submit();
    disk_->Flush();
    TakeOutcomes();
}

void SaveWriter::Submit() {
    for (FileText& request : frameRequests_) disk_->Submit(request.path, std::move(request.text));
    frameRequests_.clear();
}

void SaveWriter::TakeOutcomes() {
    for (const korvel::BackgroundFileWriter::Outcome& outcome : disk_->TakeOutcomes()) {
        if (outcome.folderSync) {
            // The files themselves are whole either way; only their newest version may not survive a power cut.
            if (!outcome.result && !folderSyncFailed_) {
                korvel::Log::Warning("The save folder cannot be synced (", outcome.result.error,
                                     "); the last saves may not survive a power cut");
            }
            folderSyncFailed_ = folderSyncFailed_ || !outcome.result;
            continue;
        }
        // A record reset or read since keeps its path, so the outcome still lands on the right one.
        if (Var::SaveData* record = Var::RecordAt(outcome.path.string())) record->Report(outcome.result);
    }
}

}  // namespace dashvale
