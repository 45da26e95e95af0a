#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "korvel/math/Math.h"

namespace dashvale {

/// What the save and progression rules read from systems that live elsewhere: the content catalogue, the
/// race in progress, the game camera, the sound and vibration switches and the preference store. Each entry
/// starts as a stand-in that lets the save code run (and be tested) on its own; the owning system replaces
/// its entries when it comes up (`Var::links.cameraPosition = ...`). Entries are never left empty.
struct VarLinks {
    using Names = std::vector<std::string>;

    /// Object names of the catalogue's vehicle skins, in catalogue order. Stands in with the two vehicles the
    /// game's rules name: the default vehicle and the start vehicle.
    std::function<Names()> catalogueVehicleSkins = [] { return Names{"Skateboard", "Wheel"}; };
    /// Object names of the catalogue's reward items, in the order experience earns them.
    std::function<Names()> catalogueRewardItems = [] { return Names{}; };
    /// Environments of the catalogue, in progression order.
    std::function<int()> catalogueEnvironmentCount = [] { return 0; };
    /// Tutorial levels in play: the remote ones, or the catalogue's built-in ones.
    std::function<int()> tutorialLevelCount = [] { return 0; };
    /// Levels raced with the current randomized content set, as the race that just ended counted them;
    /// 0 when the level did not come from the randomized rotation.
    std::function<int()> randomizedContentLevel = [] { return 0; };
    /// World position of the game camera; none while no game camera exists, and then nothing is within
    /// effects range.
    std::function<std::optional<korvel::Vector3>()> cameraPosition = [] { return std::optional<korvel::Vector3>(); };
    /// The sound layer's global switch.
    std::function<void(bool)> applyAudioEnabled = [](bool) {};
    /// The haptics switch.
    std::function<void(bool)> applyVibrationEnabled = [](bool) {};
    /// Empties the engine's key-value preference store (none yet, so nothing to do).
    std::function<void()> clearPreferences = [] {};
};

}  // namespace dashvale
