/*
 * Defines the global save records and the state shared around them. The data folder decides where
 * both records live, and changing it finishes pending writes before the paths move. The start
 * vehicle is granted by checking the configured name against the catalogue and then editing the
 * shared game record. Settings and the camera position travel through the links, so nothing here
 * calls audio, vibration or camera code directly.
 */
#include "save/Var.h"

#include <algorithm>

#include "config/GameConfigSource.h"
#include "korvel/core/Log.h"

namespace dashvale {
namespace {

// A function-local static, so the records' constructors can read it during static initialisation.
std::filesystem::path& DataFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::string PathIn(const std::filesystem::path& folder, std::string_view fileName) {
    return folder.empty() ? std::string() : (folder / fileName).string();
}

}  // namespace

Var::GameSaveData Var::gameSaveData;
Var::SettingsSaveData Var::settingsSaveData;
bool Var::firstRunInSession = true;
bool Var::loggedIn = false;
std::string Var::androidLeaderboardLevels;
std::string Var::iOSLeaderboardLevels;
std::string Var::androidLeaderboardScore;
std::string Var::iOSLeaderboardScore;
VarLinks Var::links;
// Not owned: a SaveWriter puts itself here when constructed and sets this back to null when
// destroyed.
SaveWriter* Var::writer_ = nullptr;

// The global records are built during static initialisation, so their path starts empty unless a
// folder is already set; SetDataFolder fills it in later.
Var::SaveData::SaveData(std::string_view fileName) : savePath(PathIn(DataFolder(), fileName)) {}

void Var::SetDataFolder(const std::filesystem::path& folder) {
    FinishWrites();  // what was asked for belongs in the old folder
    DataFolder() = folder;
    gameSaveData.savePath = PathIn(folder, GameSaveData::FILE_NAME);
    settingsSaveData.savePath = PathIn(folder, SettingsSaveData::FILE_NAME);
}

const std::filesystem::path& Var::GetDataFolder() { return DataFolder(); }

// Can run repeatedly: ownership is checked before adding, so a second call adds no duplicate,
// though it still saves.
void Var::AddDefaultsSkinToList() {
    GameSaveData& save = gameSaveData;
    const std::string& startVehicle = GameConfigSource::Current().startVehicle;
    const VarLinks::Names vehicles = VarLinks::Ask(links.catalogueVehicleSkins, VarLinks::Names{});
    const bool found = std::ranges::find(vehicles, startVehicle) != vehicles.end();
    if (!found) {
        korvel::Log::Warning("Tuning field startVehicle names \"", startVehicle,
                             "\", which is not a vehicle of the catalogue; no start vehicle is given");
    }

    if (save.freshInstall) {
        // Cleared even when the start vehicle is unknown, so a later call with a valid name adds
        // it to the owned list without selecting it.
        save.freshInstall = false;
        if (found) {
            save.unlockedVehicles.clear();
            save.currentSkinName = startVehicle;
        }
    }
    if (found) {
        // A start vehicle that is also a reward item must not stay pending as an ad unlock once it is owned.
        const VarLinks::Names rewardItems = VarLinks::Ask(links.catalogueRewardItems, VarLinks::Names{});
        if (std::ranges::find(rewardItems, startVehicle) != rewardItems.end()) {
            const auto pending = std::ranges::find(save.unlockedAdSkins, startVehicle);
            if (pending != save.unlockedAdSkins.end()) save.unlockedAdSkins.erase(pending);
        }
        if (std::ranges::find(save.unlockedVehicles, startVehicle) == save.unlockedVehicles.end()) {
            save.unlockedVehicles.push_back(startVehicle);
        }
    }
    save.Save();
}

void Var::RefreshSettingsValues() {
    VarLinks::Tell(links.applyAudioEnabled, settingsSaveData.audioEnabled);
    VarLinks::Tell(links.applyVibrationEnabled, settingsSaveData.vibrationsEnabled);
}

bool Var::WithinEffectsRange(const korvel::Vector3& position) {
    const std::optional<korvel::Vector3> camera = VarLinks::Ask(links.cameraPosition, std::optional<korvel::Vector3>());
    // No camera counts as out of range, and so does a distance exactly at the limit.
    return camera && korvel::math::Distance(position, *camera) < OPPONENT_ATTENTION_DISTANCE;
}

}  // namespace dashvale
