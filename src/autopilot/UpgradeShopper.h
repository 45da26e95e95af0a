#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>

namespace dashvale::autopilot {

/// Decides, once each time the main menu shows, whether the autopilot taps one of the upgrade buttons, as a
/// player saving up would: an upgrade on offer for an advertisement half of the time, otherwise now and
/// then the cheapest upgrade the coins pay for, never one they do not. Its own random numbers; the game's
/// shared ones are not touched.
class UpgradeShopper {
public:
    static constexpr float AD_CHANCE = 0.5f;   ///< of taking an advertisement offer
    static constexpr float BUY_CHANCE = 0.6f;  ///< of buying when something is affordable

    /// What one button offers.
    struct Offer {
        double price = 0.0;    ///< coins
        bool forAd = false;    ///< free for an advertisement
    };

    explicit UpgradeShopper(std::uint32_t seed) : random_(seed) {}

    /// The offer to tap, by index, or none.
    std::optional<std::size_t> Choose(std::span<const Offer> offers, double coins);

private:
    float Chance();

    std::minstd_rand random_;
};

}  // namespace dashvale::autopilot
