/*
 * Passes the shop's advertisement and analytics requests to the SDK and checks on each call that
 * it exists. Without it, rewarded placements count as available and `done` gets true inside the
 * call, while the other requests do nothing.
 */
#include "shop/ShopAdvertising.h"

#include <utility>

#include "platform/NorvanSdk.h"

namespace dashvale {

bool ShopAdvertising::IsRewardedAvailable(std::string_view placement) {
    NorvanSdk* sdk = NorvanSdk::Instance();
    return !sdk || sdk->ads().IsRewardedAvailable(placement);
}

void ShopAdvertising::ShowRewarded(std::string_view placement, std::function<void(bool watched)> done) {
    NorvanSdk* sdk = NorvanSdk::Instance();
    if (!sdk) {
        if (done) done(true);
        return;
    }
    // `done` may be empty, and calling an empty `std::function` throws, so the wrapper tests it
    // first.
    sdk->ads().ShowRewarded(placement, [done = std::move(done)](bool watched) {
        if (done) done(watched);
    });
}

void ShopAdvertising::ShowInterstitial(std::string_view placement) {
    if (NorvanSdk* sdk = NorvanSdk::Instance()) sdk->ads().ShowInterstitial(placement, {});
}

void ShopAdvertising::TrackItemAcquired(std::string_view itemName) {
    if (NorvanSdk* sdk = NorvanSdk::Instance()) sdk->analytics().ItemAcquired(itemName);
}

}  // namespace dashvale
