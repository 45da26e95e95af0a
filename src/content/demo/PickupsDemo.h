#pragma once

#include "korvel/core/Component.h"

namespace korvel {
class Engine;
}

namespace dashvale::demo {

/// The pickups on show: the game scene's race, started without a touch, with the catalogue's pickups laid
/// on the player's line as it goes: a coin magnet, then a long line of coins for it to pull in, then a chest
/// key that flies into the key counter. The player drives straight on, so the moments come at the same game
/// time in every run (for screenshots).
void BuildPickupsDemo(korvel::Engine& engine);

/// Starts the race and lays the pickups ahead of the player at their moments.
class PickupsDemoDirector final : public korvel::Component {
public:
    static constexpr float START_DELAY = 0.5f;  ///< s of game time after the level is there
    static constexpr float MAGNET_AT = 0.6f;    ///< s into the race
    static constexpr float KEY_AT = 3.5f;       ///< s into the race
    static constexpr int COIN_LINE = 40;        ///< coins in the line the magnet pulls in
    static constexpr int DEMO_LEVEL = 15;       ///< a fresh save races this level instead of the tutorial

    void Awake() override;
    void Update() override;

private:
    void LayMagnetAndCoins();
    void LayKey();

    float readySince_ = -1.0f;
    float raceSince_ = -1.0f;
    bool magnetLaid_ = false;
    bool keyLaid_ = false;
};

}  // namespace dashvale::demo
