#include <filesystem>
#include <optional>
#include <system_error>

#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"
#include "save/Var.h"

namespace dashvale {

void Var::SaveData::Save() {
    if (savePath.empty()) {
        korvel::Log::Error("There is no data folder to save in; the save is not written");
        return;
    }
    korvel::AtomicFile::Write(savePath, ToJsonText());
}

void Var::SaveData::Load() {
    // Copied because a successful read replaces the record, and this may be that record.
    const std::string path = savePath;
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) return;

    const std::optional<std::string> text = korvel::AtomicFile::Read(path);
    if (text && ApplyDataString(*text)) return;

    korvel::Log::Error("The save file in ", path, " was invalid!");
    // The reset below writes over the file; the damaged text is kept beside it in case it can be recovered.
    std::filesystem::rename(path, path + ".invalid", error);
    Reset();
}

}  // namespace dashvale
