#pragma once

#include <functional>
#include <string_view>

namespace dashvale {

/// The menus' way to the SDK's advertisements and item analytics. A build without the SDK (tests, tools)
/// grants every reward at once and shows no interstitial, as a build without an advertising network does.
class SdkCalls {
public:
    SdkCalls() = delete;

    static bool RewardedAvailable(std::string_view placement);
    /// `done` runs once: true only when the advertisement was watched to the end.
    static void ShowRewarded(std::string_view placement, std::function<void(bool watched)> done);
    /// Returns whether one is shown; `closed` runs once when it closes, never when none was shown.
    static bool ShowInterstitial(std::string_view placement, std::function<void()> closed = {});
    /// The player got an item (by its object name).
    static void ItemAcquired(std::string_view itemName);
};

}  // namespace dashvale
