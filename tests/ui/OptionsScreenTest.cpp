/*
 * Drives the options screen inside the running game scene with scripted clicks, taps and keys, and
 * checks what the player sees against what is kept. OpenOptions reaches the screen through the
 * main menu and hands it to each test, which finds its controls by object name or setting type.
 * Results are read from the widgets, from the saved JSON files and from global game state. Game
 * time moves on only as the tests run it, so a wait has to cover the change it precedes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/InputField.h"
#include "korvel/ui/Text.h"
#include "platform/NorvanSdk.h"
#include "services/Audio.h"
#include "ui/CurrencyUI.h"
#include "ui/DebugMenu.h"
#include "ui/ExitGameScreen.h"
#include "ui/MainMenu.h"
#include "ui/MenuSceneFixture.h"
#include "ui/OptionsScreen.h"
#include "ui/SettingsButton.h"

namespace dashvale::testing {
namespace {

class OptionsScreenTest : public MenuSceneTest {
protected:
    /// From the main menu through its gear, as a player gets there.
    OptionsScreen& OpenOptions() {
        StartGame(kPastPractice);
        Click(*Named<korvel::Button>(Screen<MainMenu>(), "Settings"));
        RunSeconds(0.5);
        OptionsScreen& options = Screen<OptionsScreen>();
        EXPECT_TRUE(options.open);
        return options;
    }
    // Returns the first T below the component whose object has this exact name, so the name has to
    // be unique among components of that type. A miss is recorded as a test failure before null is
    // returned.
    template <class T>
    static T* Named(const korvel::Component& under, const std::string& name) {
        for (T* each : under.GetComponentsInChildren<T>(true)) {
            if (each->gameObject()->name == name) return each;
        }
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    // A reference has to be returned even when no switch has the type, so the failure is recorded
    // first and the screen's first SettingsButton stands in.
    SettingsButton& Switch(const OptionsScreen& options, SettingsButton::SettingType type) {
        for (SettingsButton* each : options.GetComponentsInChildren<SettingsButton>(true)) {
            if (each->settingType == type) return *each;
        }
        ADD_FAILURE() << "no switch";
        return *options.GetComponentInChildren<SettingsButton>(true);
    }
    /// The click sounds playing now.
    std::vector<const korvel::AudioSource*> PlayingClicks() const {
        std::vector<const korvel::AudioSource*> clicks;
        const auto& clips = The::resources->sounds.click->clipList;
        for (const korvel::AudioSource* source : engine.FindObjectsOfType<korvel::AudioSource>()) {
            // Sources are told apart by the clip they hold, not by their object, so any playing
            // source with one of the click clips counts, whoever started it.
            if (!source->isPlaying()) continue;
            for (const auto& clip : clips) {
                if (source->clip == clip) clicks.push_back(source);
            }
        }
        return clicks;
    }
};

TEST_F(OptionsScreenTest, EachSwitchFlipsTheGamesSwitchAndIsStoredInTheSettingsFile) {
    const struct {
        SettingsButton::SettingType type;
        const char* key;
    } cases[] = {{SettingsButton::SettingType::Audio, "audioEnabled"},
                 {SettingsButton::SettingType::Vibration, "vibrationsEnabled"}};
    OptionsScreen& options = OpenOptions();
    EXPECT_FALSE(The::gameUI->currency->gameObject()->activeSelf()) << "the wallet steps aside";
    const ResourceManager::Sprites& sprites = The::resources->sprites;
    // Two null sprites would compare equal, and the background check below would then pass without
    // proving anything.
    ASSERT_TRUE(sprites.settingsButtonEnabled && sprites.settingsButtonDisabled);
    for (const auto& c : cases) {
        SettingsButton& button = Switch(options, c.type);
        // Two clicks test both directions and leave the switch as it was found, which the audio
        // step after the loop relies on.
        for (int click = 0; click < 2; ++click) {
            const bool before = button.IsOn();
            Click(button);
            const bool now = button.IsOn();
            EXPECT_NE(now, before) << c.key;
            // The file is read as soon as Click returns, so the change must be stored by then and
            // not when the screen closes.
            EXPECT_EQ(ReadJson(SettingsFile())[c.key], now) << c.key;
            EXPECT_EQ(button.backgroundImage->sprite, now ? sprites.settingsButtonEnabled : sprites.settingsButtonDisabled);
            EXPECT_FLOAT_EQ(button.icon->color.a, now ? 1.0f : SettingsButton::ICON_ALPHA_OFF);
        }
    }
    // The next scene applies what the file says.
    Click(Switch(options, SettingsButton::SettingType::Audio));
    engine.scenes().LoadScene(kGameScene);
    RunSeconds(0.3);
    // Audio was on at the start, off and on again in the loop, and off with the third click.
    // Finding it off here shows the reload kept the stored value.
    EXPECT_FALSE(Audio::Enabled());
}

TEST_F(OptionsScreenTest, TurningTheSoundOffPlaysNoClickAndTurningItOnDoes) {
    OptionsScreen& options = OpenOptions();
    SettingsButton& sound = Switch(options, SettingsButton::SettingType::Audio);
    // Off comes first because the sound starts on: the first tap can only turn it off and the
    // second only on. The other order would fail at the first assertion.
    for (const bool turnOn : {false, true}) {
        Tap(sound);
        // The frame of the release: the switch flips and the click starts.
        for (int frame = 0; frame < 30 && Audio::Enabled() != turnOn; ++frame) RunSeconds(1.0 / 60.0);
        // The loop goes one frame at a time and stops as soon as the switch has flipped, so the
        // click is looked for while it still plays. After 30 frames, half a second, it gives up
        // and this reports it.
        ASSERT_EQ(Audio::Enabled(), turnOn);
        const std::vector<const korvel::AudioSource*> clicks = PlayingClicks();
        ASSERT_FALSE(clicks.empty()) << "the click is played either way";
        float loudest = 0.0f;
        // Several sources may carry a click at once. Taking the maximum means a result of zero
        // proves that none of them can be heard.
        for (const korvel::AudioSource* click : clicks) loudest = std::max(loudest, click->Audibility(audio.listener()));
        if (turnOn) {
            EXPECT_GT(loudest, 0.1f) << "heard once the sound is on";
        } else {
            EXPECT_EQ(loudest, 0.0f) << "the sound went off before the click";
        }
        RunSeconds(0.3);
    }
}

TEST_F(OptionsScreenTest, ThePlayersNameIsKeptWhenTheEditingEnds) {
    // The rows build on each other: the blank name in the second must leave the "Zed" stored by
    // the first, so their order matters.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"  Zed  ", "Zed"}, {"   ", "Zed"}, {"小明", "小明"}};
    OptionsScreen& options = OpenOptions();
    korvel::InputField& field = *Named<korvel::InputField>(options, "PlayerName");
    EXPECT_EQ(field.text, "Player") << "opens with the saved name";
    for (const auto& c : cases) {
        Click(field);
        ASSERT_TRUE(field.isFocused());
        double at = korvel::ScriptedInput::Now();
        // Eight presses are enough to empty the longest name here, the six letters of "Player".
        // They start 0.05 s apart, so typing begins 0.4 s from now and the 0.6 s run below leaves
        // 0.2 s for it.
        for (std::size_t i = 0; i < 8; ++i, at += 0.05) script.HoldKey(korvel::KeyCode::Backspace, at, 0.02);
        script.TypeText(c.typed, at);
        RunSeconds(0.6);
        Click(*options.title);  // a press anywhere else ends the editing
        EXPECT_FALSE(field.isFocused());
        EXPECT_EQ(ReadJson(GameFile())["playerName"], c.kept) << c.typed;
        EXPECT_EQ(field.text, c.kept) << c.typed;
    }
}

TEST_F(OptionsScreenTest, BackLeadsToTheMainMenuAndTheDebugButtonToTheDebugMenu) {
    OptionsScreen& options = OpenOptions();
    DebugMenu& debug = Screen<DebugMenu>();
    korvel::Button* door = Named<korvel::Button>(options, "Debug");
    ASSERT_TRUE(DebugMenu::IsAvailable()) << "the test build is a development build";
    ASSERT_TRUE(door->gameObject()->activeInHierarchy());
    Click(*door);
    EXPECT_TRUE(debug.IsShown());
    Click(*Named<korvel::Button>(debug, "Close"));
    EXPECT_FALSE(debug.IsShown());

    Click(*Named<korvel::Button>(options, "Back"));
    RunSeconds(0.5);
    EXPECT_FALSE(options.gameObject()->activeSelf());
    EXPECT_TRUE(Screen<MainMenu>().open);

    // The back key leads the same way.
    MenuScreen::Open(&options, true);
    // Opened directly this time, so that the key is tried from the same state as the button was.
    RunSeconds(0.5);
    script.HoldKey(korvel::KeyCode::Escape, korvel::ScriptedInput::Now(), 0.05);
    RunSeconds(0.5);
    EXPECT_FALSE(options.gameObject()->activeSelf());
    EXPECT_TRUE(Screen<MainMenu>().open);
    EXPECT_FALSE(Screen<ExitGameScreen>().open) << "the key closed the options, and no more";
}

TEST_F(OptionsScreenTest, PrivacyWithdrawsTheConsentGivenEarlier) {
    NorvanSdk sdk(NorvanSdk::Options{folder, {}, NorvanSdk::Ads::Instant, NorvanSdk::Consent::Accept});
    // Consent must be there to begin with, or finding it gone after the click would prove nothing.
    ASSERT_TRUE(sdk.HasConsent());
    OptionsScreen& options = OpenOptions();
    Click(*Named<korvel::Button>(options, "Privacy"));
    EXPECT_FALSE(sdk.HasConsent());
    EXPECT_TRUE(sdk.IsConsentAnswered()) << "a refusal, not a question again";
    EXPECT_TRUE(The::gameUI->interactivityBlocker->gameObject()->activeSelf()) << "the player is told";
    // The extra 0.2 s carries the clock past the end of the notice, when the blocker has to be
    // gone again.
    RunSeconds(OptionsScreen::CONSENT_NOTICE_SECONDS + 0.2);
    EXPECT_FALSE(The::gameUI->interactivityBlocker->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dashvale::testing
