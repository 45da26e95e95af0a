#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "korvel/audio/AudioSource.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/physics/PhysicsSettings.h"
#include "save/CurrencyType.h"
#include "world/TrackCulling.h"

namespace korvel {
class Renderer;
}

namespace dashvale {

class Level;

/// The flow of play inside the game scene: the one game state and its announcements, the start and the end
/// of a race, the reload back to the main menu, the main-menu music and the currency operations. The scene
/// is rebuilt after every race, so every field here lives for one race.
class GameLogic : public korvel::Component {
public:
    enum class GameState {
        None = 0,
        MainMenu = 1,
        Gameplay = 2,
        GameOver = 3,
        LevelComplete = 4,
        LuckyBox = 5,
        LuckyBoxOpened = 6,
        Shop = 7,
        ArenaEnvironment = 8,
        ArenaShowcase = 9,
        DailyReward = 10,
    };

    /// Selects the caption of the in-race boost label.
    enum class BoostType { Speed = 0, Start = 1, Flip = 2 };

    static constexpr int TARGET_FRAME_RATE = 120;               ///< frames per second asked of the platform
    static constexpr float MUSIC_FADE_IN_SECONDS = 0.25f;
    static constexpr float MUSIC_FADE_OUT_SECONDS = 0.15f;
    static constexpr float OPPONENT_START_DELAY_MAX = 0.2f;     ///< s; each opponent waits up to this long
    static constexpr float FINISH_SETTLE_SECONDS = 0.1f;        ///< s between the finish and the results
    static constexpr float OPPONENT_COIN_FACTOR_MIN = 3.0f;     ///< coins per place an opponent beat
    static constexpr float OPPONENT_COIN_FACTOR_MAX = 6.0f;
    static constexpr int FLASH_FRAMES = 7;                      ///< ends of frame a white flash lasts

    korvel::Ref<korvel::AudioSource> musicAudioSource;  ///< plays the main-menu music loop
    korvel::LayerMask solidLayers = 0;   ///< solid for the wheel ray casts
    korvel::LayerMask groundLayers = 0;  ///< ground for the pawn collision detection
    korvel::LayerMask pawnLayers = 0;    ///< nothing reads it
    std::shared_ptr<Level> debugLevel;   ///< when set, the track builder lays this level instead of a generated one
    bool paused = false;                 ///< nothing sets it; the world's slow motion reads it
    bool tutorial = false;               ///< the practice race is on; set by the track builder
    /// True until one frame after the player crossed the finish: a grab-throw may still start, and the
    /// end-of-race work waits for it.
    bool finishThrowTime = true;
    bool racePositionOnFinishForced = false;  ///< a finish throw gained the player a place
    float lastPlayedDestroySoundTime = 0.0f;  ///< s of game time
    int randomizedContentLevel = 0;  ///< written by the catalogue, read when the level advances
    korvel::Coroutine mainMenuSoundFade;  ///< the music fade in progress, or none
    GameState currentGameState = GameState::None;
    int keysCollected = 0;
    int powerUpsCollected = 0;

    /// Registers as `The::gameLogic`, sets the clock and runs start-up when the loading scene did not.
    void Awake() override;
    /// Settings, the main menu and its music.
    void Start() override;
    /// The player leaving and coming back, the back key and the track culling.
    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    GameState CurrentGameState() const { return currentGameState; }
    /// Stores a different state and announces it; the current state again does nothing, so screens are not
    /// opened twice.
    void CurrentGameState(GameState value);
    /// Tells the UI, then the camera.
    void GameStateSwitched(GameState newState);
    /// The value's name as the enumeration spells it ("MainMenu"), for logs.
    static std::string_view GameStateName(GameState state);

    void StartGame();
    /// The player crossed the finish line; only the first crossing of a race counts.
    void LevelFinished();
    void GameOver();
    /// Closing fade, then a reload of the game scene after `delay` seconds of game time.
    void RestartScene(float delay);

    /// Adds `amount` (negative takes away) to the saved balance and refreshes the counter. `animateRefresh`
    /// has no effect.
    void ModifyCurrency(CurrencyType currencyType, double amount, bool animateRefresh = false, bool saveGame = true);
    void AddCurrency(CurrencyType currencyType, double amount, bool animateRefresh = false, bool saveGame = true);
    /// No check that the balance suffices: callers check first.
    void RemoveCurrency(CurrencyType currencyType, double amount, bool animateRefresh = false, bool saveGame = true);
    void ModifyCoins(double amount);
    void ModifyGems(double amount);

    /// Fades the music volume to `target` over `time` seconds of game time, replacing a fade in progress.
    void FadeMainMenuSound(float target, float time);
    /// White for a few frames, then each renderer's own material again. Runs here so that it finishes even
    /// when the flashing object is deactivated.
    void FlashRenderers(std::span<korvel::Renderer* const> renderers);
    /// Shows and hides the track pieces by their distance to the player.
    void TrackpieceCulling();
    /// The window lost the keyboard or was minimised (a phone app sent to the background): a race waits
    /// behind the exit dialog until the player is back, and then goes on where it was.
    void FollowPlayerAway();

private:
    TrackCulling trackCulling_;
    bool playerAway_ = false;
    bool pausedWhileAway_ = false;  ///< the exit dialog was opened because the player left

    void PlayMainMenuMusic();
    korvel::Routine LevelFinishedSequence();
    korvel::Routine RestartSceneSequence(float delay);
    korvel::Routine MainMenuSoundFade(float target, float time);
    korvel::Routine FlashRenderersSequence(std::vector<korvel::Ref<korvel::Renderer>> renderers);
};

}  // namespace dashvale
