// The game save as the game reads it at start-up: any bytes in SaveData.json, read, migrated and checked for
// the start vehicle. Whatever was read, the save the game writes afterwards reads back as itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include "save/Var.h"
#include "FuzzSupport.h"

namespace {

using dashvale::Var;

/// Reads the save file into a fresh record, as a new run does, then writes it as the game does.
std::string LoadAndSave() {
    Var::gameSaveData = Var::GameSaveData();
    Var::gameSaveData.Load();
    Var::gameSaveData.Save();
    return dashvale::fuzz::ReadText(Var::gameSaveData.GetSavePath());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static dashvale::fuzz::FuzzGameConfig tuning;
    static const bool placed = (Var::SetDataFolder(dashvale::fuzz::ScratchFolder()), true);
    (void)placed;
    dashvale::fuzz::ClearScratchFolder();
    dashvale::fuzz::QuietLog().Clear();
    dashvale::fuzz::WriteRaw(Var::gameSaveData.GetSavePath(), dashvale::fuzz::AsText(data, size));

    const std::string written = LoadAndSave();
    dashvale::fuzz::QuietLog().Clear();
    const std::string rewritten = LoadAndSave();
    if (dashvale::fuzz::QuietLog().Contains(korvel::LogLevel::Error, "was invalid")) {
        dashvale::fuzz::Fail("the game's own save was refused");
    }
    if (written != rewritten) dashvale::fuzz::Fail("the game's own save does not read back as itself");
    return 0;
}
