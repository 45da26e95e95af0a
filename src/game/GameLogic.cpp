/*
 * Moves the game scene from the main menu into a race and on to its result. State changes made
 * here pass through `CurrentGameState`, which stores the value and has the UI and then the camera
 * told. Starting a race sets up the HUD and sets the player and the opponents going; finishing one
 * starts a coroutine that settles coins, analytics and the saved progress once the last throw is
 * over. Other objects are reached through `The` and checked for null at each use, so a scene that
 * lacks one still runs.
 */
#include "game/GameLogic.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/app/FrameCostMeter.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/math/Random.h"
#include "platform/NorvanSdk.h"
#include "platform/OsServices.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "startup/GameInitializer.h"
#include "ui/GameUI.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnEffects.h"
#include "track/Track.h"
#include "world/TrackCulling.h"
#include "world/World.h"

namespace dashvale {
namespace {

constexpr const char* PLAYER_MISSING = "The player object does not exist!";
constexpr int BONUS_STAGE = 0;  ///< the bonus level reports itself as stage 0 of the level before it
constexpr int LEVEL_SCORE = 0;

// Null when there is no SDK instance, so callers must check before they report.
AnalyticsLog* Analytics() {
    NorvanSdk* sdk = NorvanSdk::Instance();
    return sdk ? &sdk->analytics() : nullptr;
}

void ReportRaceResult(bool won, int level, bool bonusLevel) {
    AnalyticsLog* analytics = Analytics();
    if (!analytics) return;
    if (bonusLevel && won) {
        analytics->StageCompleted(level, BONUS_STAGE);
    } else if (bonusLevel) {
        analytics->StageFailed(level, BONUS_STAGE);
    } else if (won) {
        analytics->LevelCompleted(level, LEVEL_SCORE);
    } else {
        analytics->LevelFailed(level, LEVEL_SCORE);
    }
}

/// The save's level as the player counts it, from 1; the top of the range stays there rather than overflowing.
int SavedLevelNumber() {
    const int overallLevel = Var::gameSaveData.levelPack.overallLevel;
    return overallLevel < std::numeric_limits<int>::max() ? overallLevel + 1 : overallLevel;
}

}  // namespace

void GameLogic::Awake() {
    // Set before the start-up below, so code that runs in it can already find this object.
    The::gameLogic = this;
    // The time scale is global and outlives the scene, so a slowed clock would otherwise carry
    // over into the rebuilt one.
    korvel::Time::timeScale = 1.0f;
    korvel::Time::targetFrameRate = TARGET_FRAME_RATE;

    // Opened straight, without the loading scene, the game scene does the start-up itself.
    if (!GameInitializer::initialized) {
        if (GameInitializer* initializer = GameInitializer::Instance()) {
            initializer->InitializeGameBeforeLoading();
            initializer->InitializeGameAfterLoading();
        } else {
            korvel::Log::Error("No game initializer: the game scene starts without its start-up");
        }
    }
}

void GameLogic::Start() {
    Var::settingsSaveData.Load();
    // A first run writes the default settings, so both save files exist from then on.
    const std::string& settingsPath = Var::settingsSaveData.GetSavePath();
    std::error_code unreadable;  // a path that cannot even be looked at (a link loop) is the loader's to report
    if (!settingsPath.empty() && !std::filesystem::exists(settingsPath, unreadable)) Var::settingsSaveData.Save();
    // The state begins as `None`, so this counts as a change and the UI and the camera hear of the
    // main menu.
    CurrentGameState(GameState::MainMenu);
    PlayMainMenuMusic();
    FadeMainMenuSound(1.0f, MUSIC_FADE_IN_SECONDS);
}

void GameLogic::Update() {
    FollowPlayerAway();
    if (korvel::Input::Of(engine()).GetBackKeyDown()) {
        if (GameUI* gameUI = The::gameUI.Get()) gameUI->ToggleEscape();
    }
    if (OsServices::IsDevelopmentBuild()) {
        if (GameUI* gameUI = The::gameUI.Get(); gameUI && gameUI->hud) gameUI->hud->RefreshDebug();
    }
    TrackpieceCulling();
}

void GameLogic::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(musicAudioSource);
}

void GameLogic::CurrentGameState(GameState value) {
    if (value == currentGameState) return;
    // Stored before it is announced: a listener that reads the state sees the new one, and a
    // listener that sets the same state again stops at the check above instead of looping.
    currentGameState = value;
    GameStateSwitched(value);
}

void GameLogic::GameStateSwitched(GameState newState) {
    korvel::Log::Info("Game state ", GameStateName(newState));
    // With --frame-stats, a race's frames are measured on their own and the first menu marks the start-up's end.
    if (korvel::FrameCostMeter* meter = korvel::FrameCostMeter::Of(engine())) {
        if (newState == GameState::Gameplay) {
            meter->BeginStretch("race");
        } else {
            meter->EndStretch();
        }
        if (newState == GameState::MainMenu) meter->StartUpDone("main menu");
    }
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->GameStateSwitched(newState);
    if (GameCamera* camera = The::camera.Get()) camera->GameStateChanged(newState);
}

void GameLogic::StartGame() {
    FadeMainMenuSound(0.0f, MUSIC_FADE_OUT_SECONDS);
    CurrentGameState(GameState::Gameplay);

    // A bonus level hides the currency and does without the progress bar, place text and keys; the
    // same flag later chooses between a stage and a level event.
    const bool bonusLevel = Var::gameSaveData.transitionLevelActive;
    if (GameUI* gameUI = The::gameUI.Get()) {
        if (bonusLevel) {
            gameUI->HideCurrency(false);
        } else {
            if (gameUI->environmentProgressionHud) gameUI->environmentProgressionHud->Hide();
            if (gameUI->hud) {
                gameUI->hud->ShowProgressBar();
                gameUI->hud->ShowPlaceText();
            }
            if (gameUI->keys) gameUI->keys->Show();
            gameUI->UnhideCurrency(true);
        }
        if (gameUI->hud) gameUI->hud->ShowTutorialFinger();
    }

    if (const ResourceManager* resources = The::resources.Get()) {
        Audio::PlayClip(resources->sounds.raceStart, 1.0f, 1.0f);
    }
    Var::firstRunInSession = false;

    if (Player* player = The::player.Get()) {
        // The opponents are started inside this branch, so without a player nobody races; the
        // analytics event below is still sent.
        player->StartGame();
        if (const RaceLogic* raceLogic = The::raceLogic.Get()) {
            for (const korvel::Ref<Opponent>& opponent : raceLogic->opponents) {
                // Drawn even for a missing opponent, so the draws of the others do not shift.
                const float delay = korvel::Random::Range(0.0f, OPPONENT_START_DELAY_MAX);
                if (Opponent* racer = opponent.Get()) racer->StartRacing(delay);
            }
        }
    } else {
        korvel::Log::Error(PLAYER_MISSING);
    }

    const int level = SavedLevelNumber();
    if (AnalyticsLog* analytics = Analytics()) {
        if (bonusLevel) {
            analytics->StageStarted(level, BONUS_STAGE);
        } else {
            analytics->LevelStarted(level);
        }
    }
}

void GameLogic::LevelFinished() {
    // The state leaves `Gameplay` on the next line, before the coroutine starts, so a second
    // crossing ends here and the results are not counted twice.
    if (currentGameState != GameState::Gameplay) return;
    CurrentGameState(GameState::LevelComplete);
    if (const RaceLogic* raceLogic = The::raceLogic.Get()) {
        for (const korvel::Ref<Pawn>& pawn : raceLogic->pawns) {
            if (const Pawn* racer = pawn.Get(); racer && racer->effects) racer->effects->ToggleSkiddingSound(false);
        }
    }
    StartCoroutine(LevelFinishedSequence());
}

// Works out the results after a delay, because a throw at the finish can still change the places
// that are read below.
korvel::Routine GameLogic::LevelFinishedSequence() {
    // Checks the flag again as the game runs and goes on once it is cleared; while it stays true,
    // no result is recorded.
    co_await korvel::WaitWhile([this] { return finishThrowTime; });
    co_await korvel::WaitForSeconds{FINISH_SETTLE_SECONDS};

    if (const RaceLogic* raceLogic = The::raceLogic.Get()) {
        const int racers = static_cast<int>(raceLogic->pawns.size());
        for (const korvel::Ref<Opponent>& opponent : raceLogic->opponents) {
            Opponent* racer = opponent.Get();
            if (!racer) continue;
            const float perPlaceBeaten = korvel::Random::Range(OPPONENT_COIN_FACTOR_MIN, OPPONENT_COIN_FACTOR_MAX);
            // Place 1 is the winner. Among 6 racers, an opponent in place 4 beat two; a factor of
            // 4.2 gives 8.4, rounded up to 9 coins. The last place gets 0.
            racer->coins = std::ceil(perPlaceBeaten * static_cast<float>(racers - racer->racePosition));
            if (racer->racePlaceCanvas) racer->racePlaceCanvas->SetActive(false);
        }
    }

    // Read before the level advances, so both events name the level that was raced.
    const int level = SavedLevelNumber();
    const bool bonusLevel = Var::gameSaveData.transitionLevelActive;
    const Player* player = The::player.Get();
    if (!player) korvel::Log::Error(PLAYER_MISSING);
    // A missing player falls into the other branch: the race is reported as lost and the level
    // does not advance.
    if (player && player->racePosition == 1) {
        ReportRaceResult(true, level, bonusLevel);
        Var::AdvanceLevel();
        Var::IncreasePlayerSkill();
    } else {
        ReportRaceResult(false, level, bonusLevel);
        Var::DecreasePlayerSkill();
    }
}

void GameLogic::GameOver() { CurrentGameState(GameState::GameOver); }

void GameLogic::RestartScene(float delay) { StartCoroutine(RestartSceneSequence(delay)); }

// The fade starts at once and runs while the delay passes, so the caller's delay decides how much
// of it is seen before the reload.
korvel::Routine GameLogic::RestartSceneSequence(float delay) {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->PlayCloseGameFade();
    co_await korvel::WaitForSeconds{delay};
    korvel::SceneManager& scenes = engine().scenes();
    // The active scene is looked up after the wait, so the one reloaded is the one active at that
    // moment.
    scenes.LoadScene(scenes.activeScene());
}

std::string_view GameLogic::GameStateName(GameState state) {
    switch (state) {
        case GameState::None: return "None";
        case GameState::MainMenu: return "MainMenu";
        case GameState::Gameplay: return "Gameplay";
        case GameState::GameOver: return "GameOver";
        case GameState::LevelComplete: return "LevelComplete";
        case GameState::LuckyBox: return "LuckyBox";
        case GameState::LuckyBoxOpened: return "LuckyBoxOpened";
        case GameState::Shop: return "Shop";
        case GameState::ArenaEnvironment: return "ArenaEnvironment";
        case GameState::ArenaShowcase: return "ArenaShowcase";
        case GameState::DailyReward: return "DailyReward";
    }
    // Reached by a number outside the enumeration, such as a cast 42. The names are string
    // literals, so the returned view stays valid.
    return "Unknown";
}

// Does nothing in a frame where the world, its track or the player is missing. The player's z is
// the one coordinate passed on, so sideways and vertical movement have no effect here.
void GameLogic::TrackpieceCulling() {
    const World* world = The::world.Get();
    const Player* player = The::player.Get();
    if (!world || !world->track || !player) return;
    trackCulling_.Follow(*world->track, player->position.z);
}

}  // namespace dashvale
