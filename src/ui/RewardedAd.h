#pragma once

#include <functional>
#include <string_view>

namespace dashvale {

/// The game's side of a rewarded advertisement: whether one can be shown for a placement, and showing it.
/// Without the SDK (tools, tests that make none) every advertisement counts as watched at once, as a build
/// without an advertising network grants its rewards.
class RewardedAd {
public:
    RewardedAd() = delete;

    static bool Available(std::string_view placement);
    /// `done` runs once, now or on a later frame, with whether the advertisement was watched to the end.
    static void Show(std::string_view placement, std::function<void(bool watched)> done);
};

}  // namespace dashvale
