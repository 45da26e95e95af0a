// The settings record as the game reads it at start-up: any bytes in Settings.json. Whatever was read, the
// settings the game writes afterwards read back as themselves.

#include <cstddef>
#include <cstdint>
#include <string>

#include "save/Var.h"
#include "FuzzSupport.h"

namespace {

using dashvale::Var;

std::string LoadAndSave() {
    Var::settingsSaveData = Var::SettingsSaveData();
    Var::settingsSaveData.Load();
    Var::settingsSaveData.Save();
    return dashvale::fuzz::ReadText(Var::settingsSaveData.GetSavePath());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool placed = (Var::SetDataFolder(dashvale::fuzz::ScratchFolder()), true);
    (void)placed;
    dashvale::fuzz::ClearScratchFolder();
    dashvale::fuzz::QuietLog().Clear();
    dashvale::fuzz::WriteRaw(Var::settingsSaveData.GetSavePath(), dashvale::fuzz::AsText(data, size));

    const std::string written = LoadAndSave();
    dashvale::fuzz::QuietLog().Clear();
    const std::string rewritten = LoadAndSave();
    if (dashvale::fuzz::QuietLog().Contains(korvel::LogLevel::Error, "was invalid")) {
        dashvale::fuzz::Fail("the game's own settings were refused");
    }
    if (written != rewritten) dashvale::fuzz::Fail("the game's own settings do not read back as themselves");
    return 0;
}
