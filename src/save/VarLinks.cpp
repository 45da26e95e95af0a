/*
 * Finds which links are still empty and reports them together in one error, so that a scene's
 * start check names everything missing at once.
 */
#include "save/VarLinks.h"

#include "korvel/core/Log.h"

namespace dashvale {

std::vector<std::string_view> VarLinks::Unwired() const {
    std::vector<std::string_view> names;
    auto note = [&names](bool wired, std::string_view name) {
        if (!wired) names.push_back(name);
    };
    // Each link needs its own line here: one added to the struct alone would be missing from this
    // list, and CheckWired would return true without it.
    note(static_cast<bool>(catalogueVehicleSkins), "catalogueVehicleSkins");
    note(static_cast<bool>(catalogueRewardItems), "catalogueRewardItems");
    note(static_cast<bool>(catalogueEnvironmentCount), "catalogueEnvironmentCount");
    note(static_cast<bool>(tutorialLevelCount), "tutorialLevelCount");
    note(static_cast<bool>(randomizedContentLevel), "randomizedContentLevel");
    note(static_cast<bool>(cameraPosition), "cameraPosition");
    note(static_cast<bool>(applyAudioEnabled), "applyAudioEnabled");
    note(static_cast<bool>(applyVibrationEnabled), "applyVibrationEnabled");
    note(static_cast<bool>(clearPreferences), "clearPreferences");
    return names;
}

bool VarLinks::CheckWired(std::string_view where) const {
    const std::vector<std::string_view> missing = Unwired();
    if (missing.empty()) return true;
    std::string list;
    // The separator is skipped while the list is empty, giving for example "cameraPosition,
    // clearPreferences".
    for (std::string_view name : missing) list += (list.empty() ? "" : ", ") + std::string(name);
    korvel::Log::Error(where, " starts with save links nobody wired: ", list);
    return false;
}

}  // namespace dashvale
