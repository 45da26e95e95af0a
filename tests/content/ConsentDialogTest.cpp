/*
 * Plays whole starts of the game on one data folder to check when consent is asked for, where the
 * answer is stored and that a later start respects it. GameStart builds the SDK, engine and input
 * and loads the loading scene; the tests then step frames until a condition holds, and press
 * buttons through scripted taps. ConsentDialogTest writes the tuning that makes loading wait, and
 * reads the stored answer back from the folder. What passes between two starts is the folder, so
 * one start has to be over before the next is built.
 */
#include "content/ConsentDialogLayout.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/Autopilot.h"
#include "content/BootScenes.h"
#include "content/SceneNames.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "platform/ConsentDialog.h"
#include "platform/ConsentStore.h"
#include "platform/NorvanSdk.h"
#include "platform/RemoteConfigFile.h"
#include "save/SaveFixture.h"
#include "startup/GameInitializer.h"
#include "startup/LoadingUI.h"
#include "startup/NorvanApp.h"

namespace dashvale {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// One start of the game as the binary makes it: the SDK over the test's data folder, an engine with the
/// SDK's clock and input on a phone-sized screen, the game's scenes and the start-up hook, from the loading
/// scene on.
struct GameStart {
    explicit GameStart(const NorvanSdk::Options& options) : sdk(options) {
        // The flag is static and may still be set by an earlier start, so it is cleared before the
        // loading scene is requested, and again in the destructor for whatever runs next.
        GameInitializer::initialized = false;
        input.SetScreenSize(540, 960);
        RegisterScenes(engine);
        NorvanApp::init();
        engine.scenes().LoadScene(kLoadingScene);
    }
    ~GameStart() { GameInitializer::initialized = false; }

    /// Runs frames until `done` holds or `seconds` have passed; says whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The time limit becomes a whole number of simulated frames, so 8.0 seconds is about 480
        // frames however fast the machine is. The condition is tested before each frame and once
        // more after the last, so a state reached on the final frame still counts.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        return done();
    }
    void RunSeconds(double seconds) {
        // The condition is false throughout, so the full time is run.
        RunUntil([] { return false; }, seconds);
    }
    bool InMainMenu() const {
        return The::gameLogic && The::gameLogic->CurrentGameState() == GameLogic::GameState::MainMenu;
    }
    ConsentDialog* Dialog() const {
        const auto dialogs = engine.FindObjectsOfType<ConsentDialog>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }
    bool DialogShown() const { return Dialog() && Dialog()->IsShown(); }
    // Gives -1 when there is no loading screen, which can't be mistaken for an empty bar at 0.
    float BarFill() const {
        const auto screens = engine.FindObjectsOfType<LoadingUI>();
        return screens.empty() ? -1.0f : screens.front()->loadingBarFill;
    }
    /// Presses and releases on the middle of the button, through the real input path.
    void Press(const korvel::Button& button) {
        // The layout is refreshed first so that the button's rect is current. Its centre is in
        // canvas units and has to be converted to a screen point for the tap. No frame runs here,
        // so the caller must run some for the press to take effect.
        korvel::Canvas& canvas = *button.GetComponentInParent<korvel::Canvas>();
        canvas.Layout();
        const korvel::Vector2 centre = button.GetComponent<korvel::RectTransform>()->rect().center();
        script.Tap(canvas.CanvasToScreen(centre), korvel::ScriptedInput::Now());
    }

    // The order of these members matters: the driver is built from the engine and the SDK, the
    // input from the engine, and the script from the input. Destruction goes the other way round,
    // so each is gone before what it refers to.
    NorvanSdk sdk;
    korvel::Engine engine;
    NorvanSdkDriver driver{engine, sdk};
    korvel::Input input{engine};
    korvel::ScriptedInput script{input};
};

/// A player's data folder whose tuning makes the loading screen wait for consent.
class ConsentDialogTest : public testing::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // The tuning has to be in the folder before a GameStart is built, because the SDK is given
        // that folder in its constructor.
        WriteFile(folder / RemoteConfigFile::FILE_NAME, R"({"waitForGDPR": 1})");
    }

    NorvanSdk::Options Options(NorvanSdk::Consent consent = NorvanSdk::Consent::Ask) const {
        return NorvanSdk::Options{folder, {}, NorvanSdk::Ads::Instant, consent};
    }
    // A new ConsentStore is opened on the folder for each call, so the answer comes from there and
    // not from the running SDK.
    ConsentStore::Answer Stored() const { return ConsentStore(folder).answer(); }
    /// A later start of the game on the same data folder: it must reach the menu without asking.
    void ExpectNextStartDoesNotAsk() {
        ResetStatics();
        GameStart next(Options());
        bool asked = false;
        EXPECT_TRUE(next.RunUntil(
            [&] {
                // The flag latches: a dialog seen between any two frames keeps it true, even if it
                // has closed again by the time the menu opens.
                asked = asked || next.DialogShown();
                return next.InMainMenu();
            },
            8.0));
        EXPECT_FALSE(asked);
    }
};

TEST_F(ConsentDialogTest, AFreshPlayerWaitsAtTheBarsThresholdUntilAButtonIsPressedWhichIsStoredForNextTime) {
    const struct {
        const char* button;
        ConsentStore::Answer stored;
    } cases[] = {{"Accept", ConsentStore::Answer::Granted}, {"Decline", ConsentStore::Answer::Declined}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The previous case left its answer in the folder, which would keep the dialog away.
        // Removing a file that doesn't exist is not an error, so the first pass is fine too.
        std::filesystem::remove(folder / ConsentStore::FILE_NAME);
        ResetStatics();
        {
            // The enclosing braces end this start before ExpectNextStartDoesNotAsk builds another
            // one on the same folder.
            GameStart start(Options());
            // About 360 frames pass without an answer, so the checks below see a bar that has come
            // to rest at its threshold and not one that is passing through it.
            start.RunSeconds(6.0);
            EXPECT_EQ(start.engine.scenes().activeScene(), kLoadingScene);
            EXPECT_EQ(start.BarFill(), LoadingUI::SDK_SHARE) << "the bar waits where the SDK's share ends";
            ASSERT_TRUE(start.DialogShown());
            EXPECT_EQ(Stored(), ConsentStore::Answer::None);

            ConsentDialog& dialog = *start.Dialog();
            start.Press(std::string(c.button) == "Accept" ? *dialog.acceptButton : *dialog.declineButton);
            EXPECT_TRUE(start.RunUntil([&] { return start.InMainMenu(); }, 8.0));
            EXPECT_EQ(Stored(), c.stored);
            EXPECT_EQ(start.sdk.HasConsent(), c.stored == ConsentStore::Answer::Granted);
        }
        ExpectNextStartDoesNotAsk();
    }
}

// The default for Options is to ask; passing Decline here must both skip the dialog and leave the
// same stored answer as pressing the button would.
TEST_F(ConsentDialogTest, AnAnswerGivenOnTheCommandLineIsStoredAndNothingIsAsked) {
    GameStart start(Options(NorvanSdk::Consent::Decline));
    bool asked = false;
    EXPECT_TRUE(start.RunUntil(
        [&] {
            asked = asked || start.DialogShown();
            return start.InMainMenu();
        },
        8.0));
    EXPECT_FALSE(asked);
    EXPECT_EQ(Stored(), ConsentStore::Answer::Declined);
}

TEST_F(ConsentDialogTest, TheAutopilotAcceptsThroughThePointerAndTheGameGoesOn) {
    GameStart start(Options());
    // Declared after the start, so the pilot is destroyed before the engine and input it was
    // given.
    autopilot::Autopilot pilot(start.engine, start.input, 0);
    EXPECT_TRUE(start.RunUntil([&] { return start.InMainMenu(); }, 10.0));
    EXPECT_EQ(Stored(), ConsentStore::Answer::Granted);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Info, "Autopilot: accepting data-processing consent"));
}

TEST_F(ConsentDialogTest, TheDialogStaysWhollyOnScreenAndAnswerableInAWindowOfAnyShape) {
    GameStart start(Options());
    start.RunSeconds(5.0);
    ASSERT_TRUE(start.DialogShown());
    const ConsentDialog& dialog = *start.Dialog();
    const struct {
        int width, height;
    } windows[] = {{540, 960}, {1080, 1920}, {360, 640}, {1280, 600}, {1920, 540}, {300, 1000}, {800, 800}};
    for (const auto& window : windows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        // The window is resized under a dialog that is already open, so each shape follows from
        // the last one without a restart. The short run that follows, about six frames, lets the
        // change take effect before anything is measured.
        start.input.SetScreenSize(window.width, window.height);
        start.RunSeconds(0.1);
        korvel::Canvas& canvas = *dialog.frame->GetComponentInParent<korvel::Canvas>();
        canvas.Layout();
        // The box is in canvas units, so it is compared with the canvas size and not with the
        // window. Multiplying by the canvas scale gives pixels: in the 1280x600 window the width
        // must exceed 0.33 * 600 = 198 pixels.
        const korvel::UiRect box = dialog.frame->rect();
        EXPECT_GE(box.x, 0.0f);
        EXPECT_GE(box.y, 0.0f);
        EXPECT_LE(box.x + box.width, canvas.size().x + 0.01f);
        EXPECT_LE(box.y + box.height, canvas.size().y + 0.01f);
        // Big enough to read: a box squeezed below a third of a screen's worth would not be.
        EXPECT_GT(box.width * canvas.scale(), 0.33f * static_cast<float>(std::min(window.width, window.height)));
        for (const korvel::Button* button : {dialog.acceptButton.Get(), dialog.declineButton.Get()}) {
            // Asks the canvas which element would receive a pointer at the button's centre; any
            // other result means that something covers the button or that it can't be hit.
            EXPECT_EQ(canvas.HandlerAt(button->GetComponent<korvel::RectTransform>()->rect().center()), button);
        }
    }
}

}  // namespace
}  // namespace dashvale
