/*
 * Forwards advertisement requests and item events to the SDK, looking its instance up anew on each
 * call. Without one, rewarded advertisements succeed inside the call, interstitials are refused
 * and item events are dropped.
 */
#include "ui/SdkCalls.h"

#include <utility>

#include "korvel/core/Log.h"
#include "platform/NorvanSdk.h"

namespace dashvale {

bool SdkCalls::RewardedAvailable(std::string_view placement) {
    NorvanSdk* sdk = NorvanSdk::Instance();
    return !sdk || sdk->ads().IsRewardedAvailable(placement);
}

void SdkCalls::ShowRewarded(std::string_view placement, std::function<void(bool watched)> done) {
    NorvanSdk* sdk = NorvanSdk::Instance();
    korvel::Log::Debug("Rewarded advertisement '", placement, "' asked for");
    if (!sdk) {
        if (done) done(true);
        return;
    }
    sdk->ads().ShowRewarded(placement, [done = std::move(done)](bool watched) {
        if (done) done(watched);
    });
}

// On false `closed` has not been called, so a caller that continues from the callback must
// continue by itself.
bool SdkCalls::ShowInterstitial(std::string_view placement, std::function<void()> closed) {
    NorvanSdk* sdk = NorvanSdk::Instance();
    if (!sdk) return false;
    // The wrapper lets callers leave `closed` empty; invoking an empty std::function would throw.
    return sdk->ads().ShowInterstitial(placement, [closed = std::move(closed)] {
        if (closed) closed();
    });
}

void SdkCalls::ItemAcquired(std::string_view itemName) {
    if (NorvanSdk* sdk = NorvanSdk::Instance()) sdk->analytics().ItemAcquired(itemName);
}

}  // namespace dashvale
