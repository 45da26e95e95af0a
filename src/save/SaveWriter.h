#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/core/FrameSystem.h"
#include "korvel/storage/BackgroundFileWriter.h"

namespace korvel {
class Engine;
}  // namespace korvel

namespace dashvale {

/// Takes the game's saves off the frame. A record asked to save gives its text at once, so a file only ever
/// holds the state of a save moment; of the texts a frame asks for, the last one per file goes to a writer
/// thread when the frame ends, so a burst of payouts in one frame costs one write. Everything still waiting is
/// written and waited for when a scene has been loaded, when the player goes away (a phone app sent to the
/// background may be killed without a word), when a save file is read, and when the game quits
/// (`Var::SaveBeforeQuit`). While it lives, `Var` writes through it; without one, saves are written at once.
class SaveWriter final : public korvel::FrameSystem {
public:
    /// Writes through the disk given (tests pass one that fails or holds writes back); by default the
    /// real one.
    explicit SaveWriter(korvel::Engine& engine, std::unique_ptr<korvel::BackgroundFileWriter> disk = nullptr);
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    /// Writes what is still waiting and waits for it.
    ~SaveWriter() override;

    /// `text` is the file's content as of now; a later request for the same file in this frame replaces it.
    void Request(const std::string& path, std::string text);
    /// Hands this frame's texts to the writer, takes in how earlier writes went, and waits for everything
    /// after a scene load or when the player has just gone away.
    void EndFrame() override;
    /// Writes everything asked for so far, waits for it and takes in how it went.
    void Flush();

private:
    struct FileText {
        std::string path;
        std::string text;
    };

    void Submit();
    void TakeOutcomes();

    korvel::Engine& engine_;
    std::unique_ptr<korvel::BackgroundFileWriter> disk_;
    std::vector<FileText> frameRequests_;  ///< at most one per file
    int scenesLoaded_ = 0;
    bool away_ = false;
    bool folderSyncFailed_ = false;  ///< said once
};

}  // namespace dashvale
