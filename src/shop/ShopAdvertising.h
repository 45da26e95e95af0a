#pragma once

#include <functional>
#include <string_view>

namespace dashvale {

/// The SDK's advertisements and its acquired-item event, as the shop and its offers ask for them. A build
/// without the SDK grants every rewarded advertisement at once and shows no interstitial.
class ShopAdvertising {
public:
    ShopAdvertising() = delete;

    static bool IsRewardedAvailable(std::string_view placement);
    /// `done` runs once, from this call or a later frame: true only when the advertisement was watched to the end.
    static void ShowRewarded(std::string_view placement, std::function<void(bool watched)> done);
    static void ShowInterstitial(std::string_view placement);
    static void TrackItemAcquired(std::string_view itemName);
};

}  // namespace dashvale
