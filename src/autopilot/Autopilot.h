#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "autopilot/RaceDriver.h"
#include "autopilot/ResultsPilot.h"
#include "autopilot/ShopVisit.h"
#include "autopilot/UpgradeShopper.h"
#include "game/GameLogic.h"
#include "korvel/core/FrameSystem.h"
#include "korvel/core/Ref.h"
#include "korvel/input/ScriptedInput.h"

namespace korvel {
class Button;
class Engine;
class Input;
}  // namespace korvel

namespace dashvale {
class ConsentDialog;
class MainMenu;
}

namespace dashvale::autopilot {

/// Plays the game from the outside, through the pointer only: accepts the SDK's consent question when the
/// loading screen shows it, now and then buys an upgrade on the main menu (`UpgradeShopper`), presses start,
/// races the player's pawn (`RaceDriver`), taps on
/// through the result screens and races again; after `races` races (0 = no end) it quits once the next main
/// menu shows, so the save of the last race is on disk. A race that never ends is a fault: the autopilot
/// gives up, says so and quits.
class Autopilot final : public korvel::FrameSystem {
public:
    static constexpr double MENU_PAUSE = 0.8;        ///< s a screen is looked at before it is tapped
    static constexpr double RESULTS_PAUSE = 1.5;
    static constexpr double RETRY_PAUSE = 1.0;       ///< s between taps when a screen stays open
    static constexpr double RACE_TIME_LIMIT = 300.0; ///< s of game time
    static constexpr double REPORT_PERIOD = 2.0;     ///< s of game time between progress lines in the debug log

    Autopilot(korvel::Engine& engine, korvel::Input& input, int races, std::uint32_t seed = 1);
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    /// Looks at the frame just finished and schedules the pointer for the next one.
    void EndFrame() override;

    int racesFinished() const { return racesFinished_; }
    int racesWon() const { return racesWon_; }
    bool failed() const { return failed_; }

private:
    void AnswerConsent(double now);
    void OnStateEntered(GameLogic::GameState state);
    void PressStart(double now);
    /// Taps an upgrade button when the shopper says so; whether it did.
    bool Shop(MainMenu& menu, double now);
    void TapOnwards(double now);
    bool Tap(const korvel::Button& button, double now);
    void Race(double now);
    void GiveUp(const char* why);

    korvel::Engine& engine_;
    korvel::Input& input_;
    korvel::ScriptedInput script_;
    RaceDriver driver_;
    ResultsPilot results_;
    UpgradeShopper shopper_;
    bool shopped_ = false;  ///< the shopper has had its turn at this main menu
    ShopVisit shopVisit_{script_};
    int races_;
    int racesFinished_ = 0;
    int racesWon_ = 0;
    bool failed_ = false;
    GameLogic::GameState state_ = GameLogic::GameState::None;
    double stateSince_ = 0.0;     ///< unscaled clock
    double gameTimeSince_ = 0.0;  ///< game clock, for the race limit
    double raceGameTime_ = 0.0;
    double lastReport_ = -1.0e9;
    bool playerWasDead_ = false;
    double lastTap_ = -1.0e9;
    std::optional<double> consentShownSince_;  ///< unscaled clock; empty while no consent question shows
    /// The loading screen's dialog, once found: looking for it walks every object the engine holds.
    korvel::Ref<ConsentDialog> consentDialog_;
    std::chrono::steady_clock::time_point raceStartedAt_;  ///< wall clock, for how fast a race ran
};

}  // namespace dashvale::autopilot
