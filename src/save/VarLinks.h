#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/math/Math.h"

namespace dashvale {

/// What the save and progression rules read from systems that live elsewhere: the content catalogue, the
/// race in progress, the game camera, the sound and vibration switches and the preference store.
///
/// Every entry starts empty. The game wires all of them in one place when it registers its scenes, and each
/// scene checks at its start that none is missing (`Unwired`), so a link nobody answers is an error in the log
/// rather than a quiet default. Tests give their own fakes.
struct VarLinks {
    using Names = std::vector<std::string>;

    /// Object names of the catalogue's vehicle skins, in catalogue order.
    std::function<Names()> catalogueVehicleSkins;
    /// Object names of the catalogue's reward items, in the order experience earns them.
    std::function<Names()> catalogueRewardItems;
    /// Environments of the catalogue, in progression order.
    std::function<int()> catalogueEnvironmentCount;
    /// Tutorial levels in play: the remote ones, or the catalogue's built-in ones.
    std::function<int()> tutorialLevelCount;
    /// Levels raced with the current randomized content set, as the race that just ended counted them;
    /// 0 when the level did not come from the randomized rotation.
    std::function<int()> randomizedContentLevel;
    /// World position of the game camera; none while no game camera exists, and then nothing is within
    /// effects range.
    std::function<std::optional<korvel::Vector3>()> cameraPosition;
    /// The sound layer's global switch.
    std::function<void(bool)> applyAudioEnabled;
    /// The haptics switch.
    std::function<void(bool)> applyVibrationEnabled;
    /// Empties the engine's key-value preference store.
    std::function<void()> clearPreferences;

    /// Names of the entries nobody has wired.
    std::vector<std::string_view> Unwired() const;
    /// Logs one error naming every unwired entry; true when all are wired.
    bool CheckWired(std::string_view where) const;

    /// The link's answer, or `otherwise` when it is not wired (already reported by `CheckWired`).
    template <class R>
    static R Ask(const std::function<R()>& link, R otherwise) {
        return link ? link() : std::move(otherwise);
    }
    template <class... Args>
    static void Tell(const std::function<void(Args...)>& link, Args... args) {
        if (link) link(args...);
    }
};

}  // namespace dashvale
