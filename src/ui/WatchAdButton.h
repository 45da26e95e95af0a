#pragma once

#include <string>

#include "korvel/core/Component.h"

namespace dashvale {

// Provisional (shop): the advertisement button the shop's offer calls, until the full button (spinner, platform
// icons, the delayed re-check) lands.
/// Sits beside a button and lets it be pressed only while a rewarded advertisement for `adKey` is ready.
class WatchAdButton final : public korvel::Component {
public:
    std::string adKey;

    void OnEnable() override { CheckAd(true); }
    void CheckAd(bool onEnable);
    bool AdAvailable() const;
};
// End of provisional.

}  // namespace dashvale
