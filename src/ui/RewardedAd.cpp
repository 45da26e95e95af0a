/*
 * Asks the SDK's ads service about rewarded advertisements and shows them. With no SDK instance,
 * `Available` answers true and `Show` reports a watched advertisement before it returns, so
 * callers must be ready for `done` to run inside the call.
 */
#include "ui/RewardedAd.h"

#include <string>
#include <utility>

#include "korvel/core/Log.h"
#include "platform/NorvanSdk.h"

namespace dashvale {

bool RewardedAd::Available(std::string_view placement) {
    NorvanSdk* sdk = NorvanSdk::Instance();
    return !sdk || sdk->ads().IsRewardedAvailable(placement);
}

void RewardedAd::Show(std::string_view placement, std::function<void(bool watched)> done) {
    NorvanSdk* sdk = NorvanSdk::Instance();
    if (!sdk) {
        if (done) done(true);
        return;
    }
    korvel::Log::Debug("Rewarded advertisement '", placement, "' requested");
    // The placement is copied into a string because the callback may outlive the characters the
    // view points to.
    sdk->ads().ShowRewarded(placement, [done = std::move(done), name = std::string(placement)](bool watched) {
        korvel::Log::Debug("Rewarded advertisement '", name, watched ? "' watched" : "' not watched");
        if (done) done(watched);
    });
}

}  // namespace dashvale
