/*
 * Pushes window events into the desktop scene to act out a player leaving and coming back, and
 * checks what waits meanwhile: the exit dialog, the game's time scale and the sound. Leaving
 * during a race must hold all of it and returning must release it, while in the main menu only the
 * sound pauses. A dialog the player opened has to survive the return.
 */
#include "game/DesktopSceneFixture.h"
#include "korvel/audio/AudioSystem.h"
#include "ui/ExitGameScreen.h"

namespace dashvale {
namespace {

using korvel::InputEvent;

class AwayAndBackTest : public testing::DesktopSceneTest {
protected:
    ExitGameScreen& dialog() { return *MenuScreen::FindMenuScreen<ExitGameScreen>(); }

    // Opened without an output device; the tests only need its paused state.
    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
};

TEST_F(AwayAndBackTest, ARaceWaitsBehindTheExitDialogWhileThePlayerIsAwayAndGoesOnWhenTheyAreBack) {
    struct Case {
        const char* how;
        InputEvent::Type leave, back;
    };
    const Case cases[] = {
        {"another window took the keyboard", InputEvent::Type::FocusLost, InputEvent::Type::FocusGained},
        {"minimised", InputEvent::Type::Minimized, InputEvent::Type::Restored},
    };
    The::gameLogic->StartGame();
    // The cases run one after another in the same race, so each has to leave it running for the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Driving on the keys (a key held as the keyboard goes elsewhere is let go, so it is pressed again).
        script.KeyDown(korvel::KeyCode::UpArrow, korvel::ScriptedInput::Now());
        RunSeconds(1.0);
        ASSERT_EQ(State(), GameLogic::GameState::Gameplay);
        ASSERT_FALSE(dialog().open);
        Send(Window(c.leave));
        EXPECT_TRUE(dialog().open);
        EXPECT_FLOAT_EQ(korvel::Time::timeScale, 0.0f);
        EXPECT_TRUE(audio.paused());
        // Read after the frame that handled the event, so movement up to the pause is not counted.
        const float clock = korvel::Time::time;
        const float place = player().position.z;
        RunSeconds(1.0);
        EXPECT_FLOAT_EQ(korvel::Time::time, clock) << "the game clock stands still";
        EXPECT_FLOAT_EQ(player().position.z, place);

        Send(Window(c.back));
        EXPECT_FALSE(dialog().open);
        EXPECT_FLOAT_EQ(korvel::Time::timeScale, 1.0f);
        EXPECT_FALSE(audio.paused());
        RunSeconds(1.0);
        // RunSeconds works in whole frames and Send has already run one, so the clock lands
        // slightly past one second; 0.1 allows about six frames.
        EXPECT_NEAR(korvel::Time::time, clock + 1.0f, 0.1f);
        EXPECT_GT(player().position.z, place + 1.0f) << "the race goes on where it was";
        EXPECT_EQ(State(), GameLogic::GameState::Gameplay);
    }
}

TEST_F(AwayAndBackTest, ADialogThePlayerOpenedStaysOpenAndTheMenusAreNotPaused) {
    // In the main menu only the sound waits: there is no race to hold.
    Send(Window(InputEvent::Type::FocusLost));
    EXPECT_FALSE(dialog().open);
    EXPECT_TRUE(audio.paused());
    Send(Window(InputEvent::Type::FocusGained));
    EXPECT_FALSE(audio.paused());

    The::gameLogic->StartGame();
    RunSeconds(0.5);
    Key(korvel::KeyCode::Escape);  // the player pauses the race first
    ASSERT_TRUE(dialog().open);
    Send(Window(InputEvent::Type::FocusLost));
    Send(Window(InputEvent::Type::FocusGained));
    // Gives a close that came a few frames late time to show.
    RunSeconds(0.5);
    EXPECT_TRUE(dialog().open) << "coming back must not close what the player opened";
    EXPECT_FLOAT_EQ(korvel::Time::timeScale, 0.0f);
}

}  // namespace
}  // namespace dashvale
