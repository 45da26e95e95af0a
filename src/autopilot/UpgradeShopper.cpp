#include "autopilot/UpgradeShopper.h"

namespace dashvale::autopilot {

float UpgradeShopper::Chance() {
    return static_cast<float>(random_() - random_.min()) / static_cast<float>(random_.max() - random_.min());
}

std::optional<std::size_t> UpgradeShopper::Choose(std::span<const Offer> offers, double coins) {
    std::optional<std::size_t> advertisement;
    std::optional<std::size_t> cheapest;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (offers[i].forAd) {
            advertisement = advertisement ? advertisement : i;
        } else if (offers[i].price <= coins && (!cheapest || offers[i].price < offers[*cheapest].price)) {
            cheapest = i;
        }
    }
    // Drawn only when there is a choice to make, so a poor run keeps the same numbers for later.
    if (advertisement && Chance() < AD_CHANCE) return advertisement;
    if (cheapest && Chance() < BUY_CHANCE) return cheapest;
    return std::nullopt;
}

}  // namespace dashvale::autopilot
