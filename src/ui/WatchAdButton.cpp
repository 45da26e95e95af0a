#include "ui/WatchAdButton.h"

#include "korvel/core/GameObject.h"
#include "korvel/ui/Button.h"
#include "platform/NorvanSdk.h"

namespace dashvale {

// Provisional (shop): answers at once instead of waiting for the advertisement.
void WatchAdButton::CheckAd(bool) {
    if (korvel::Button* button = GetComponent<korvel::Button>()) button->interactable = AdAvailable();
}

bool WatchAdButton::AdAvailable() const {
    NorvanSdk* sdk = NorvanSdk::Instance();
    return !sdk || sdk->ads().IsRewardedAvailable(adKey);
}
// End of provisional.

}  // namespace dashvale
