#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"
#include "korvel/storage/FileReader.h"
#include "save/SaveWriter.h"
#include "save/Var.h"

namespace dashvale {
namespace {

using ReadError = korvel::FileReader::Error;

}  // namespace

void Var::SaveData::Save() {
    if (savePath.empty()) {
        korvel::Log::Error("There is no data folder to save in; the save is not written");
        return;
    }
    Write();
    // A save moment is a chance for the other record too, if its last write failed.
    for (SaveData* record : {static_cast<SaveData*>(&gameSaveData), static_cast<SaveData*>(&settingsSaveData)}) {
        if (record != this && record->unsaved) record->Write();
    }
}

void Var::SaveData::Write() {
    if (keepFile || savePath.empty()) return;  // said once, when the file could not be read
    if (writer_) {
        writer_->Request(savePath, ToJsonText());
        return;
    }
    Report(korvel::AtomicFile::Write(savePath, ToJsonText()));
}

void Var::SaveData::Report(const korvel::AtomicFile::WriteResult& written) {
    if (!written) {
        if (!unsaved) {
            korvel::Log::Error("The save file in ", savePath, " cannot be written (", written.error,
                               "); the progress is kept in memory and written again at the next save");
        }
        unsaved = true;
        return;
    }
    if (unsaved) korvel::Log::Info("The save file in ", savePath, " is written again");
    unsaved = false;
}

void Var::SaveData::Load() {
    // Copied because a read replaces the record, and this may be that record.
    const std::string path = savePath;
    if (path.empty()) return;
    // A save still on its way to the file would otherwise be read back as the older text, and lost.
    FinishWrites();

    const korvel::FileReader::Result file = korvel::FileReader::Read(path);
    switch (file.error) {
        case ReadError::Missing: return;
        case ReadError::None:
            if (ApplyDataString(file.text)) return;
            break;
        case ReadError::TooBig: break;  // no record is anywhere near the limit: the text is not one
        case ReadError::NotRegularFile:
        case ReadError::Unreadable:
        case ReadError::ReadError:
            // What could not be read may still hold the player's progress (a permission fixed later, a file
            // moved back): it must survive this run untouched.
            korvel::Log::Error("The save file in ", path, " cannot be read (", file.reason,
                               "); it is left as it is, and this run plays on from defaults that are not saved");
            UseDefaultsKeepingFile();
            return;
    }

    korvel::Log::Error("The save file in ", path, " was invalid!");
    // The reset below writes over the file; the damaged text is kept beside it in case it can be recovered.
    std::error_code error;
    std::filesystem::rename(path, path + ".invalid", error);
    if (error) {
        korvel::Log::Error("The save file in ", path, " cannot be kept aside (", error.message(),
                           "); it is left as it is, and this run plays on from defaults that are not saved");
        UseDefaultsKeepingFile();
        return;
    }
    Reset();
}

void Var::SaveBeforeQuit() {
    FinishWrites();
    for (SaveData* record : {static_cast<SaveData*>(&gameSaveData), static_cast<SaveData*>(&settingsSaveData)}) {
        if (!record->unsaved) continue;
        record->Write();
        FinishWrites();
        if (record->unsaved) {
            korvel::Log::Error("The save file in ", record->savePath,
                               " could still not be written; the progress since its last write is lost");
        }
    }
}

Var::SaveData* Var::RecordAt(const std::string& path) {
    if (path.empty()) return nullptr;
    if (path == gameSaveData.savePath) return &gameSaveData;
    if (path == settingsSaveData.savePath) return &settingsSaveData;
    return nullptr;
}

void Var::FinishWrites() {
    if (writer_) writer_->Flush();
}

}  // namespace dashvale
