/*
 * Feeds hand-built SDL controller and window events through the translator into an Input and
 * checks what game code would read frame by frame. The fixture's Deliver translates one event and
 * pushes the result; RunFrames then lets the input take in what was pushed, so each check follows
 * a RunFrames. State carries over inside a test: pads seen, buttons held and focus lost earlier
 * still count in later steps, so the steps cannot be reordered freely. The first test uses the
 * translator alone, and the last one drives the pointer through a VirtualFinger and a directly
 * pushed event instead of SDL.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "korvel/core/EngineFixture.h"
#include "korvel/input/Input.h"
#include "korvel/input/SdlInputTranslator.h"
#include "korvel/input/VirtualFinger.h"

namespace korvel::testing {
namespace {

// SDL names the pad by its instance id in `which`. The default of 7 is one pad shared by the calls
// that don't care which pad it is.
SDL_Event PadButtonEvent(bool down, Uint8 button, SDL_JoystickID pad = 7) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

// The raw range is lopsided, -32768 to 32767, so tests of full travel use both ends.
SDL_Event PadAxisEvent(Uint8 axis, Sint16 value, SDL_JoystickID pad = 7) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// SDL reports window changes under one event type; the kind of change sits in `window.event`.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class PadAndWindowTest : public EngineTest {
protected:
    // Translate returns an empty optional for events the game has no use for, and those are
    // dropped here.
    void Deliver(const SDL_Event& event) {
        if (auto translated = translator.Translate(event)) input.Push(*translated);
    }
    // On removal SDL puts the instance id in `cdevice.which`, so this must be the same id the
    // pad's button events carried.
    void Unplug(SDL_JoystickID pad) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = pad;
        Deliver(e);
    }

    Input input{engine};
    SdlInputTranslator translator;
};

TEST(SdlInputTranslator, SpeaksTheCommonPadLayoutWithUpPositiveAndTheWindowAsAwayAndBack) {
    SdlInputTranslator translator;
    struct ButtonCase {
        Uint8 sdl;
        PadButton button;
    };
    for (const ButtonCase& c : {ButtonCase{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                                ButtonCase{SDL_CONTROLLER_BUTTON_B, PadButton::B},
                                ButtonCase{SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                                ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DPadLeft}}) {
        // Pad 3 differs from the helper's default of 7, so the check on `e->pad` shows that the id
        // given here came through.
        const auto e = translator.Translate(PadButtonEvent(true, c.sdl, 3));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->type, InputEvent::Type::PadButtonDown);
        EXPECT_EQ(e->button, c.button);
        EXPECT_EQ(e->pad, 3);
    }
    // An SDL button with no counterpart in PadButton yields no event at all rather than some
    // default button.
    EXPECT_FALSE(translator.Translate(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_PADDLE1)).has_value());

    struct AxisCase {
        Uint8 sdl;
        Sint16 raw;
        PadAxis axis;
        float value;
    };
    for (const AxisCase& c : {AxisCase{SDL_CONTROLLER_AXIS_LEFTX, 32767, PadAxis::LeftX, 1.0f},
                              AxisCase{SDL_CONTROLLER_AXIS_LEFTX, -32768, PadAxis::LeftX, -1.0f},
                              // SDL's sticks count downwards; pushed up reads positive in the game.
                              AxisCase{SDL_CONTROLLER_AXIS_LEFTY, -32768, PadAxis::LeftY, 1.0f},
                              AxisCase{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, PadAxis::RightTrigger, 0.5f}}) {
        const auto e = translator.Translate(PadAxisEvent(c.sdl, c.raw));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->axis, c.axis);
        // The tolerance covers the lopsided raw range: -32768 / 32767 is about -1.00003 and 16384
        // / 32767 about 0.50002. The cast makes the Uint8 print as a number, not a character.
        EXPECT_NEAR(e->value, c.value, 1e-3f) << static_cast<int>(c.sdl) << " at " << c.raw;
    }

    struct WindowCase {
        Uint8 sdl;
        std::optional<InputEvent::Type> type;
    };
    for (const WindowCase& c : {WindowCase{SDL_WINDOWEVENT_FOCUS_LOST, InputEvent::Type::FocusLost},
                                WindowCase{SDL_WINDOWEVENT_FOCUS_GAINED, InputEvent::Type::FocusGained},
                                WindowCase{SDL_WINDOWEVENT_MINIMIZED, InputEvent::Type::Minimized},
                                WindowCase{SDL_WINDOWEVENT_RESTORED, InputEvent::Type::Restored},
                                WindowCase{SDL_WINDOWEVENT_MOVED, std::nullopt}}) {
        const auto e = translator.Translate(WindowEvent(c.sdl));
        // ASSERT rather than EXPECT: if the translator returned an event where none was expected,
        // going on would dereference an empty `c.type`.
        ASSERT_EQ(e.has_value(), c.type.has_value()) << static_cast<int>(c.sdl);
        if (e) {
            EXPECT_EQ(e->type, *c.type);
        }
    }
}

TEST_F(PadAndWindowTest, PadButtonsLatchLikeKeysAndAnUnplugLetsGoOfThem) {
    // Pressed and let go between two frames: down in one frame, up in the next.
    Deliver(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_A));
    Deliver(PadButtonEvent(false, SDL_CONTROLLER_BUTTON_A));
    RunFrames(1);
    EXPECT_TRUE(input.GetPadButtonDown(PadButton::A));
    // Pad buttons count for anyKeyDown as well as keyboard keys.
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_FALSE(input.GetPadButtonUp(PadButton::A));
    RunFrames(1);
    EXPECT_TRUE(input.GetPadButtonUp(PadButton::A));
    EXPECT_FALSE(input.GetPadButton(PadButton::A));

    // Two pads: a button counts while either holds it.
    Deliver(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_B, 1));
    Deliver(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_B, 2));
    RunFrames(1);
    // Pad 7 from the first step, plus 1 and 2. No connect event was delivered, so a pad counts
    // once it has been heard from.
    EXPECT_EQ(input.padCount(), 3);
    Deliver(PadButtonEvent(false, SDL_CONTROLLER_BUTTON_B, 1));
    RunFrames(1);
    EXPECT_TRUE(input.GetPadButton(PadButton::B));

    // Unplugged while held: the press of this frame is seen first, the let-go in the next, then it is gone.
    Deliver(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_X, 2));
    // Pad 2 goes away holding two buttons: B since the earlier step, and X pressed in this same
    // frame.
    Unplug(2);
    RunFrames(1);
    EXPECT_TRUE(input.GetPadButtonDown(PadButton::X));
    RunFrames(1);
    EXPECT_TRUE(input.GetPadButtonUp(PadButton::X));
    EXPECT_TRUE(input.GetPadButtonUp(PadButton::B));
    EXPECT_FALSE(input.GetPadButton(PadButton::B));
    RunFrames(1);
    // Pads 7 and 1 remain. The removed pad leaves the count only after the frame that showed its
    // releases.
    EXPECT_EQ(input.padCount(), 2);
    EXPECT_FALSE(input.GetPadButtonUp(PadButton::X));
}

TEST_F(PadAndWindowTest, TheStickThatLeansFurthestCountsPastTheDeadZone) {
    struct Case {
        Sint16 first, second;
        float expected;
    };
    // Travel past the dead zone is stretched back to the full range: -26214 is -0.8 raw, and (0.8
    // - 0.2) / (1 - 0.2) gives 0.75. The other pad's 16384 becomes 0.375 and loses. 6000 is about
    // 0.18, inside the dead fifth.
    const Case cases[] = {
        {0, 0, 0.0f},
        {6000, 0, 0.0f},         // a resting stick's drift, within the fifth of travel that is dead
        {32767, 0, 1.0f},
        {16384, -26214, -0.75f},  // the other pad leans further the other way
        {-32768, 32767, -1.0f},
    };
    for (const Case& c : cases) {
        // Both pads are set in every case, because an axis keeps its last value and would leak
        // into the next row.
        Deliver(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, c.first, 1));
        Deliver(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, c.second, 2));
        RunFrames(1);
        EXPECT_NEAR(input.GetPadAxis(PadAxis::LeftX), c.expected, 2e-3f) << c.first << ", " << c.second;
        EXPECT_FLOAT_EQ(input.GetPadAxis(PadAxis::RightX), 0.0f);
    }
}

TEST_F(PadAndWindowTest, ThePlayerIsAwayWhileTheWindowHasNoKeyboardOrIsMinimised) {
    struct Step {
        Uint8 event;
        bool away;
        bool changed;
    };
    // Being away is lost focus or minimised, and `changed` follows the combined answer, not the
    // single events. Each row starts from the state the row before it left.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true, true},
        {SDL_WINDOWEVENT_MINIMIZED, true, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, false},  // still minimised
        {SDL_WINDOWEVENT_RESTORED, false, true},
    };
    EXPECT_FALSE(input.isAway());
    for (const Step& step : steps) {
        Deliver(WindowEvent(step.event));
        RunFrames(1);
        EXPECT_EQ(input.isAway(), step.away) << static_cast<int>(step.event);
        EXPECT_EQ(input.awayChanged(), step.changed) << static_cast<int>(step.event);
    }
    // A frame without window events clears the change flag, so it shows for one frame only.
    RunFrames(1);
    EXPECT_FALSE(input.awayChanged());

    // A key held as the window loses the keyboard is let go of: its release goes to the other window.
    SDL_Event up{};
    up.type = SDL_KEYDOWN;
    up.key.keysym.sym = SDLK_UP;
    Deliver(up);
    Deliver(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    RunFrames(1);
    // Press and focus loss arrive together, so the press gets its own frame first; the forced
    // release and the away state wait for the next.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::UpArrow));
    EXPECT_FALSE(input.isAway());
    RunFrames(1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::UpArrow));
    EXPECT_FALSE(input.GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(input.isAway());
}

TEST_F(PadAndWindowTest, AVirtualFingerIsOneFingerAndGivesWayToTheMouse) {
    VirtualFinger finger;
    finger.Hold(input, Vector2(100.0f, 200.0f));
    RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // A second Hold without a Lift moves the finger instead of pressing again.
    finger.Hold(input, Vector2(130.0f, 200.0f));
    RunFrames(1);
    EXPECT_EQ(input.mousePosition(), Vector2(130.0f, 200.0f));
    finger.Lift(input);
    RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    // The mouse holds the pointer: the virtual finger is a second finger, neither moving nor lifting it.
    InputEvent press;
    press.type = InputEvent::Type::PointerDown;
    press.position = Vector2(10.0f, 10.0f);
    input.Push(press);
    RunFrames(1);
    finger.Hold(input, Vector2(300.0f, 300.0f));
    RunFrames(1);
    finger.Lift(input);
    RunFrames(1);
    // The earlier press still holds the pointer where it went down, so neither Hold nor Lift of
    // the second finger reached it.
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vector2(10.0f, 10.0f));
}

}  // namespace
}  // namespace korvel::testing
