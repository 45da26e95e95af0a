// Writing and loading the game save, with a record the size a long-played save reaches: every shop item
// owned, a full content-set queue. A write goes through the temporary file, fsync and rename every save
// uses; a load is the whole start-up path (read, parse, migrate, start-vehicle check, which writes again).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "korvel/core/Log.h"
#include "save/Var.h"

namespace {

using dashvale::CurrencyType;
using dashvale::Var;

/// A data folder of its own holding a well-played save; removed afterwards.
class PlayedSave {
public:
    PlayedSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dashvale-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        Var::SetDataFolder(folder_);
        Var::GameSaveData& save = Var::gameSaveData;
        save = Var::GameSaveData();
        save.freshInstall = false;
        save.levelPack.overallLevel = 480;
        save.levelPack.basicLevel = 470;
        save.levelPack.allTutorialsFinished = true;
        for (int i = 0; i < 60; ++i) save.unlockedVehicles.push_back("Vehicle" + std::to_string(i));
        for (int i = 0; i < 60; ++i) save.unlockedCharSkins.push_back("Rider" + std::to_string(i));
        for (int i = 0; i < 12; ++i) save.unlockedEmotes.push_back("Emote" + std::to_string(i));
        for (int i = 0; i < 10; ++i) save.randomizedContentSets.push_back("ContentSet" + std::to_string(i * 10));
        save.unlockedVehicles.push_back("Wheel");
        save.AddCurrency(CurrencyType::Coins, 123456.75);
        save.AddCurrency(CurrencyType::Gems, 4321);
        save.playerSkill = 0.875f;
        save.Save();
    }
    ~PlayedSave() {
        Var::SetDataFolder({});
        std::filesystem::remove_all(folder_);
    }
    bool ok() const { return !folder_.empty() && std::filesystem::exists(folder_ / Var::GameSaveData::FILE_NAME); }

private:
    std::filesystem::path folder_;
};

void BM_WriteGameSave(benchmark::State& state) {
    PlayedSave played;
    if (!played.ok()) state.SkipWithError("no data folder");
    for (auto _ : state) {
        ++Var::gameSaveData.keyCount;
        Var::gameSaveData.Save();
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(Var::gameSaveData.GetSavePath())) + " bytes");
}
BENCHMARK(BM_WriteGameSave)->Unit(benchmark::kMicrosecond);

void BM_LoadGameSave(benchmark::State& state) {
    PlayedSave played;
    if (!played.ok()) state.SkipWithError("no data folder");
    for (auto _ : state) Var::gameSaveData.Load();
    if (Var::gameSaveData.levelPack.overallLevel != 480) state.SkipWithError("the save did not load back");
}
BENCHMARK(BM_LoadGameSave)->Unit(benchmark::kMicrosecond);

/// The load without its closing write: read, parse and apply only.
void BM_ReadGameSaveFile(benchmark::State& state) {
    PlayedSave played;
    if (!played.ok()) state.SkipWithError("no data folder");
    for (auto _ : state) Var::gameSaveData.SaveData::Load();
    if (Var::gameSaveData.levelPack.overallLevel != 480) state.SkipWithError("the save did not load back");
}
BENCHMARK(BM_ReadGameSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
