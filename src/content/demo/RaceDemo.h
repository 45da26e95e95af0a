#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Engine;
}

namespace dashvale {
class Pawn;
}

namespace dashvale::demo {

/// The scripted race: the game scene with its generated level, started without a touch, every racer in it
/// driven by a `ScriptedDriver` of its own style. Racers that appear later (opponents waiting along the
/// track) get one when they join the race.
void BuildRaceDemo(korvel::Engine& engine);

/// Starts the race once the level is built and hands every racer to a scripted driver.
class RaceDemoDirector final : public korvel::Component {
public:
    static constexpr float START_DELAY = 0.5f;  ///< s of game time after the level is there
    static constexpr float STAGGER = 0.15f;     ///< s between two racers leaving the grid
    static constexpr float PLAYER_HOLD = 1.2f;  ///< s the player waits on the line
    static constexpr float PLAYER_WEAVE = 4.0f;  ///< s the player weaves before its first climb
    static constexpr int DEMO_LEVEL = 15;  ///< a fresh save races this level (roofed pipes early) instead of the tutorial

    void Awake() override;
    void Update() override;

private:
    void DriveNewcomers();
    std::vector<korvel::Ref<Pawn>> driven_;
    float readySince_ = -1.0f;
};

}  // namespace dashvale::demo
