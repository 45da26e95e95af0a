/*
 * Steers the running game through scripted pointer input, one step after each frame. EndFrame
 * compares the game's state with the one it last saw, runs OnStateEntered once per change, then
 * hands the frame to that state's handler, which may tap a button, visit the shop or drive the
 * race. Two clocks run side by side: `now`, from ScriptedInput, times the pauses around taps,
 * while korvel::Time measures the race. Handlers share stateSince_ and lastTap_, so a tap made for
 * one screen also delays the next.
 */
#include "autopilot/Autopilot.h"
#include "autopilot/RateUsAnswer.h"

#include <cstdio>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/The.h"
#include "korvel/app/FrameCostMeter.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "platform/ConsentDialog.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "save/Var.h"
#include "ui/MainMenu.h"
#include "ui/MenuScreen.h"
#include "ui/UpgradeButton.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceContent.h"
#include "track/TrackPieceSkin.h"
#include "world/World.h"

namespace dashvale::autopilot {
namespace {

/// How the speed figures tell the races apart: a bonus level has no opponents, the tutorials fewer than a race.
const char* KindOfLevel(const Track* track) {
    return track && track->type == Track::TrackType::Bonus ? "a bonus level" : "a race level";
}

using State = GameLogic::GameState;

/// The buttons that lead on from a screen, in the order a player hurrying to the next race would pick them.
constexpr std::array<std::string_view, 7> kOnwardButtons = {"Continue", "Claim", "Next", "Skip",
                                                            "NoThanks", "Close", "Back"};

std::string Fixed(double value, int digits) {
    char text[32];
    // Bounded by the buffer: a figure longer than 31 characters is cut short, not written past the
    // end.
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

/// The lanes of the piece under the pawn and the next one, as "NNHNN/HHHHH" (floor/roof; Normal, Speed, Hole).
std::string LanesAround(const Player& player) {
    std::string text;
    // A missing piece or skin is passed over, so the text may hold one piece's lanes or be empty.
    for (const TrackPiece* piece : {player.currentTrackPiece.Get(), player.nextTrackPiece.Get()}) {
        const TrackPieceSkin* skin = piece ? piece->trackPieceSkin.Get() : nullptr;
        if (!skin) continue;
        if (!text.empty()) text += " then ";
        for (const auto* lanes : {&skin->floorSegmentTypes, &skin->roofSegmentTypes}) {
            // Comparing addresses tells which list is being walked, so the slash lands once, just
            // before the roof lanes.
            if (lanes == &skin->roofSegmentTypes) text += '/';
            // The lane's numeric value picks the letter: 0 gives N, 1 gives S, 2 gives H. The
            // remainder keeps a larger value inside the string, so this relies on the enum's
            // order.
            for (TrackPieceContent::TrackPieceSegmentType lane : *lanes) text += "NSH"[static_cast<int>(lane) % 3];
        }
    }
    return text;
}

/// Every piece of the track with its range and lanes, for the debug log: a crash reads against the layout.
void LogLayout(const Track& track) {
    for (const korvel::Ref<TrackPiece>& ref : track.allTrackPieces) {
        const TrackPiece* piece = ref.Get();
        const TrackPieceSkin* skin = piece ? piece->trackPieceSkin.Get() : nullptr;
        if (!skin) continue;
        std::string lanes;
        for (const auto* list : {&skin->floorSegmentTypes, &skin->roofSegmentTypes}) {
            if (list == &skin->roofSegmentTypes) lanes += '/';
            for (TrackPieceContent::TrackPieceSegmentType lane : *list) lanes += "NSH"[static_cast<int>(lane) % 3];
        }
        // The content's name is read from the parent piece, not from the piece itself; without a
        // parent or content the log says "plain".
        const TrackPiece* owner = piece->parentTrackPiece.Get();
        const TrackPieceContent* content = owner ? owner->trackPieceContent.Get() : nullptr;
        korvel::Log::Debug("Autopilot: piece ", Fixed(piece->startTrackPosition, 1), "-",
                           Fixed(piece->endTrackPosition, 1), " shape ", static_cast<int>(piece->shape), " ",
                           content ? content->gameObject()->name : std::string("plain"), " ", lanes);
    }
}

// Null counts as not usable, so callers can pass the result of Get() unchecked.
bool Usable(const korvel::Button* button) {
    return button && button->interactable && button->enabled() && button->gameObject()->activeInHierarchy();
}

}  // namespace

// script_ has to stay declared ahead of driver_ and shopVisit_ in the class, because both are
// built from it. The shopper's seed is XORed with a constant so that it differs from the one the
// driver and results pilot get: seed 1 becomes 0x5A16.
Autopilot::Autopilot(korvel::Engine& engine, korvel::Input& input, int races, std::uint32_t seed)
    : engine_(engine), input_(input), script_(input), driver_(script_, seed), results_(seed), shopper_(seed ^ 0x5A17u),
      races_(races) {
    engine_.AddSystem(this);
    korvel::Log::Info("Autopilot on", races_ > 0 ? ": " : "", races_ > 0 ? std::to_string(races_) + " races" : "");
}

// The engine is used here, so it must outlive the autopilot; unregistering keeps it from calling a
// destroyed system.
Autopilot::~Autopilot() { engine_.RemoveSystem(this); }

void Autopilot::EndFrame() {
    const GameLogic* logic = The::gameLogic.Get();
    const double now = korvel::ScriptedInput::Now();
    if (!logic) {  // the loading screen: only the SDK's consent question can be answered there
        AnswerConsent(now);
        return;
    }
    // Only a difference between two looks counts as a change. Both clocks are stamped before the
    // entry work, so every pause and the race limit count from this frame.
    if (logic->CurrentGameState() != state_) {
        state_ = logic->CurrentGameState();
        stateSince_ = now;
        gameTimeSince_ = korvel::Time::timeAsDouble;
        OnStateEntered(state_);
    }
    // Tested after the state change because OnStateEntered can ask for the quit itself; the
    // handlers below should then start nothing new.
    if (engine_.quitRequested()) return;
    // This prompt goes ahead of every state. While it shows, the frame ends here even if no tap is
    // due, so the screen or race beneath gets no input.
    if (RateUsAnswer::IsShown()) {
        const korvel::Button* answer = RateUsAnswer::NextTap();
        if (answer && now - lastTap_ >= RETRY_PAUSE) Tap(*answer, now);
        return;
    }
    switch (state_) {
        case State::MainMenu:
            // Start is pressed only when the shop visit does not claim this frame for itself.
            if (!shopVisit_.AtMainMenu(now, stateSince_)) PressStart(now);
            break;
        case State::Shop:
            shopVisit_.InShop(now, stateSince_);
            break;
        case State::Gameplay:
            Race(now);
            break;
        case State::None:
            break;
        default:
            TapOnwards(now);
            break;
    }
}

void Autopilot::OnStateEntered(State state) {
    // Runs on entry to each state other than gameplay, whether or not a race came before.
    if (state != State::Gameplay) driver_.Lift(korvel::ScriptedInput::Now());
    if (state == State::Gameplay) {
        // Wall clock and game clock are read together so that their ratio can be logged at the
        // finish. Any switch into Gameplay restarts both and counts as a new race for the driver.
        raceStartedAt_ = std::chrono::steady_clock::now();
        raceGameTime_ = korvel::Time::timeAsDouble;
        driver_.NewRace();
        const World* world = The::world.Get();
        if (world && world->track) LogLayout(*world->track);
    }
    if (state == State::LevelComplete) {
        results_.NewResults();
        const Player* player = The::player.Get();
        // Without a player the place is 0: the race still counts as finished, but not as won.
        const int place = player ? player->racePosition : 0;
        ++racesFinished_;
        if (place == 1) ++racesWon_;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - raceStartedAt_).count();
        const double game = korvel::Time::timeAsDouble - raceGameTime_;
        const World* world = The::world.Get();
        const Track* track = world ? world->track.Get() : nullptr;
        korvel::Log::Info("Autopilot: race ", racesFinished_, " finished in place ", place, " (", racesWon_,
                          " won so far) after ", Fixed(game, 1), " s of game time in ",
                          Fixed(wall, 2), " s, ",
                          Fixed(wall > 0.0 ? game / wall : 0.0, 0), " times real time, heap ",
                          Fixed(korvel::FrameCostMeter::HeapMegabytes(), 2), " MB; ", KindOfLevel(track), " with ",
                          The::raceLogic ? The::raceLogic->pawns.size() : 0, " racers");
        if (const GameLogic* logic = The::gameLogic.Get(); logic && track) {
            korvel::Log::Info("Autopilot: race ", racesFinished_, " picked up ", Fixed(player ? player->coins : 0.0f, 1),
                              " coins, ", logic->keysCollected, " of ", track->keys.size(), " keys and ",
                              logic->powerUpsCollected, " of ", track->powerUps.size(), " power-ups");
        }
    }
    if (state == State::MainMenu) {
        shopped_ = false;
        // The balance as saved, fractions and all, so a run's coins can be added up against its purchases.
        const Var::GameSaveData& save = Var::gameSaveData;
        // All coin entries are summed, in case the list holds more than one.
        double coins = 0.0;
        for (const Var::Currency& balance : save.currency) {
            if (balance.currencyType == CurrencyType::Coins) coins += balance.amount;
        }
        korvel::Log::Info("Autopilot: main menu with ", Fixed(coins, 2), " coins in the save, upgrades ",
                          save.speedUpgradeLevel, "/", save.flipRewardUpgradeLevel, "/", save.startBoostUpgradeLevel);
    }
    if (state == State::MainMenu) shopVisit_.MenuEntered();
    // With three races asked for, the third LevelComplete raises the count to 3 and the next main
    // menu ends the run. Zero or a negative number never meets the first test.
    if (state == State::MainMenu && races_ > 0 && racesFinished_ >= races_) {
        korvel::Log::Info("Autopilot: ", racesFinished_, " races done, ", racesWon_, " won");
        engine_.RequestQuit();
    }
}

void Autopilot::PressStart(double now) {
    // Both pauses must have passed. With the menu entered at 10.0 and the last tap at 9.9, the
    // first wait ends at 10.8 but the second holds until about 10.9.
    if (now - stateSince_ < MENU_PAUSE || now - lastTap_ < RETRY_PAUSE) return;
    MainMenu* menu = MenuScreen::FindMenuScreen<MainMenu>();
    // The turn is used up before the outcome is known, so the shopper is asked once per menu visit
    // even if it declines. While the menu is not open yet, the turn is kept.
    if (menu && !shopped_ && menu->open) {
        shopped_ = true;
        if (Shop(*menu, now)) return;
    }
    korvel::Button* start = menu ? menu->startButton.Get() : nullptr;
    if (Usable(start) && Tap(*start, now)) return;
    // Some other screen is over the menu (a pop-up): lead on from it.
    TapOnwards(now);
}

bool Autopilot::Shop(MainMenu& menu, double now) {
    // The two lists grow in step, so the index the shopper returns fits both. Skipping a button
    // must skip its offer as well.
    std::vector<UpgradeButton*> buttons;
    std::vector<UpgradeShopper::Offer> offers;
    for (const korvel::Ref<UpgradeButton>& ref : menu.upgradeButtons) {
        UpgradeButton* button = ref.Get();
        if (!button || !Usable(button->button.Get())) continue;
        buttons.push_back(button);
        offers.push_back({Var::GetUpgradePrice(Var::GetUpgradeLevel(button->type)), button->upgradeForAd});
    }
    const double coins = Var::gameSaveData.GetCurrency(CurrencyType::Coins);
    const std::optional<std::size_t> choice = shopper_.Choose(offers, coins);
    if (!choice) return false;
    const UpgradeButton& button = *buttons[*choice];
    const UpgradeShopper::Offer& offer = offers[*choice];
    // The level is still the old one at this point, hence the plus one: a button at level 3 is
    // logged as level 4.
    korvel::Log::Info("Autopilot: ", offer.forAd ? "taking the advertisement offer of " : "buying ",
                      UpgradeButton::TypeName(button.type), " level ", Var::GetUpgradeLevel(button.type) + 1,
                      offer.forAd ? std::string() : " for " + Fixed(offer.price, 0) + " coins", " with ",
                      Fixed(coins, 0), " coins");
    return Tap(*button.button, now);
}

void Autopilot::TapOnwards(double now) {
    const double pause = state_ == State::LevelComplete ? RESULTS_PAUSE : MENU_PAUSE;
    // An advertisement over the screen is sat through or closed, never tapped through.
    if (results_.AnswerAdvertisement(now)) return;
    if (now - stateSince_ < pause || now - lastTap_ < RETRY_PAUSE) return;
    // Once the results pilot handles the screen it decides alone: if it makes no choice, the frame
    // passes without trying the named buttons.
    if (ResultsPilot::Handles()) {
        if (const korvel::Button* choice = results_.Choose(now)) Tap(*choice, now);
        return;
    }
    const MenuScreen* screen = MenuScreen::activeScreen.Get();
    if (!screen) return;
    const std::vector<korvel::Button*> buttons = screen->GetComponentsInChildren<korvel::Button>();
    // Names form the outer loop so that their order wins over the order on screen: with both Skip
    // and Claim usable, Claim is tapped. A button that cannot be tapped lets the search go on.
    for (std::string_view name : kOnwardButtons) {
        for (korvel::Button* button : buttons) {
            if (Usable(button) && button->gameObject()->name == name && Tap(*button, now)) return;
        }
    }
}

void Autopilot::AnswerConsent(double now) {
    // The search is repeated only while the remembered dialog is gone or inactive.
    if (!consentDialog_ || !consentDialog_->gameObject()->activeInHierarchy()) {
        const std::vector<ConsentDialog*> dialogs = engine_.FindObjectsOfType<ConsentDialog>();
        consentDialog_ = dialogs.empty() ? nullptr : dialogs.front();
    }
    const ConsentDialog* dialog = consentDialog_.Get();
    if (!dialog || !dialog->IsShown()) {
        // Clearing the time makes a dialog that shows again wait out the full pause again.
        consentShownSince_.reset();
        return;
    }
    if (!consentShownSince_) consentShownSince_ = now;
    if (now - *consentShownSince_ < MENU_PAUSE || now - lastTap_ < RETRY_PAUSE) return;
    const korvel::Button* accept = dialog->acceptButton.Get();
    if (Usable(accept) && Tap(*accept, now)) korvel::Log::Info("Autopilot: accepting data-processing consent");
}

// False means nothing was scheduled and lastTap_ is unchanged, so the caller may try another
// button in the same frame.
bool Autopilot::Tap(const korvel::Button& button, double now) {
    // The button's own canvas: the loading screen's dialog is not part of the game's interface.
    korvel::Canvas* canvas = button.GetComponentInParent<korvel::Canvas>();
    const korvel::RectTransform* rect = button.GetComponent<korvel::RectTransform>();
    if (!canvas || !rect) return false;
    // Layout comes before the rectangle is read, so the centre matches where the button now
    // stands.
    canvas->Layout();
    const korvel::Vector2 at = canvas->CanvasToScreen(rect->rect().center());
    script_.Tap(at, now);
    driver_.SetAnchor(at);
    lastTap_ = now;
    return true;
}

void Autopilot::Race(double now) {
    // Measured in game time, so the limit allows the same amount of play at any speed: at 30 times
    // real time, 300 s pass in about 10 s.
    if (korvel::Time::timeAsDouble - gameTimeSince_ > RACE_TIME_LIMIT) {
        GiveUp("the race did not end");
        return;
    }
    const Player* player = The::player.Get();
    if (!player || player->raceFinished) {
        driver_.Lift(now);
        return;
    }
    const World* world = The::world.Get();
    // Comparing with the previous frame logs a crash once, not on each frame the player stays
    // dead.
    if (player->dead && !playerWasDead_) {
        korvel::Log::Debug("Autopilot: crashed at ", Fixed(player->position.z, 1), " across ",
                           Fixed(player->position.x, 1), " height ", Fixed(player->position.y, 1), " aiming for ",
                           Fixed(driver_.lastTarget(), 1), ", lanes ", LanesAround(*player), player->grounded ? "" : ", in the air");
    }
    playerWasDead_ = player->dead;
    // lastReport_ starts far in the past, so the first pass reports at once.
    if (korvel::Time::timeAsDouble - lastReport_ >= REPORT_PERIOD) {
        lastReport_ = korvel::Time::timeAsDouble;
        korvel::Log::Debug("Autopilot: at ", Fixed(player->position.z, 0), " of ",
                           Fixed(world && world->track ? world->track->length : 0.0f, 0), ", across ",
                           Fixed(player->position.x, 1), " aiming for ", Fixed(driver_.lastTarget(), 1), ", speed ",
                           Fixed(player->velocity.z, 1), player->dead ? ", dead" : "",
                           player->grounded ? "" : ", in the air", ", place ", player->racePosition, ", lanes ",
                           LanesAround(*player));
    }
    // The track may be null here, and driving goes on while the player is dead.
    driver_.Drive(*player, world ? world->track.Get() : nullptr, input_.screenWidth(), input_.screenHeight(), now);
}

void Autopilot::GiveUp(const char* why) {
    // The first reason wins: later calls neither log nor ask to quit again.
    if (failed_) return;
    failed_ = true;
    korvel::Log::Error("Autopilot: giving up after ", racesFinished_, " races: ", why);
    engine_.RequestQuit();
}

}  // namespace dashvale::autopilot
