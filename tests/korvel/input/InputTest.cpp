#include "korvel/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "korvel/core/EngineFixture.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/input/SdlInputTranslator.h"

namespace korvel::testing {
namespace {

/// What the game can see of the primary pointer in one frame.
struct PointerFrame {
    bool down, held, up;
    Vector2 position;
    friend bool operator==(const PointerFrame&, const PointerFrame&) = default;
};

std::ostream& operator<<(std::ostream& out, const PointerFrame& f) {
    return out << (f.down ? "down " : "") << (f.held ? "held " : "") << (f.up ? "up " : "") << "(" << f.position.x
               << ", " << f.position.y << ")";
}

PointerFrame Read(const Input& input) {
    return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0), input.mousePosition()};
}

SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputTest : public EngineTest {
protected:
    InputTest() { translator.SetSizes(540, 960, 540, 960); }

    /// As the device does between frames: translate and hand over.
    void Deliver(const SDL_Event& event) {
        if (auto translated = translator.Translate(event)) input.Push(*translated);
    }

    Input input{engine};
    SdlInputTranslator translator;
};

TEST_F(InputTest, ScriptedDragIsIndistinguishableFromTheRealOne) {
    // The same drag and then a quick tap, once from SDL's mouse events and once from the script, frame by
    // frame. Window y counts from the top; the game's from the bottom.
    Input scripted(engine);
    ScriptedInput script(scripted);
    const double frame = kFrame;
    script.Drag(Vector2(100, 760), Vector2(400, 760), 2 * frame, 3 * frame, 3);
    script.Tap(Vector2(270, 480), 8 * frame);

    std::vector<PointerFrame> real, played;
    for (int f = 1; f <= 11; ++f) {
        switch (f) {
            case 2: Deliver(MouseButton(true, 100, 200)); break;
            case 3: Deliver(MouseMotion(200, 200)); break;
            case 4: Deliver(MouseMotion(300, 200)); break;
            case 5:
                Deliver(MouseMotion(400, 200));
                Deliver(MouseButton(false, 400, 200));
                break;
            case 8:
                Deliver(MouseButton(true, 270, 480));
                Deliver(MouseButton(false, 270, 480));
                break;
            default: break;
        }
        RunFrames(1);
        real.push_back(Read(input));
        played.push_back(Read(scripted));
    }
    EXPECT_EQ(real, played);
    // And the sequence itself is what a game expects: down, held while moving, up where the last move ended;
    // the tap, pressed and let go between two frames, spans two.
    const std::vector<PointerFrame> expected = {
        {false, false, false, {0, 0}},      {true, true, false, {100, 760}},   {false, true, false, {200, 760}},
        {false, true, false, {300, 760}},   {false, false, true, {400, 760}},  {false, false, false, {400, 760}},
        {false, false, false, {400, 760}},  {true, true, false, {270, 480}},   {false, false, true, {270, 480}},
        {false, false, false, {270, 480}},  {false, false, false, {270, 480}},
    };
    EXPECT_EQ(real, expected);
    EXPECT_TRUE(script.idle());
}

TEST_F(InputTest, FirstFingerIsThePointerAndTouchMadeMouseEventsAreDropped) {
    Deliver(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    Deliver(MouseButton(true, 135, 720, SDL_TOUCH_MOUSEID));  // SDL's copy of the same touch
    RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vector2(135, 240));
    EXPECT_TRUE(input.touchSupported());

    Deliver(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.1f));  // a second finger does not take over
    Deliver(Finger(SDL_FINGERMOTION, 9, 0.8f, 0.1f));
    Deliver(MouseButton(false, 135, 720, SDL_TOUCH_MOUSEID));
    RunFrames(1);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.mousePosition(), Vector2(135, 240));

    Deliver(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    RunFrames(1);
    EXPECT_EQ(input.mousePosition(), Vector2(270, 480));
    EXPECT_EQ(input.mouseDelta(), Vector2(135, 240));

    Deliver(Finger(SDL_FINGERUP, 9, 0.8f, 0.1f));
    RunFrames(1);
    EXPECT_TRUE(input.GetMouseButton(0));  // the other finger lifting ends nothing
    Deliver(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ASlowFrameStillShowsThePressAndTheReleaseWhereTheyHappened) {
    // On a busy machine a whole press, drag and release can arrive between two frames. Code that hit-tests
    // on the press (buttons, the demo's log) must read the press position, not where the drag went on to.
    // The touch case is what SDL sends with the mouse reported as a finger too: both, the mouse dropped.
    struct Case {
        const char* name;
        bool preferTouch;
        std::vector<SDL_Event> events;
        std::vector<PointerFrame> frames;
    };
    const std::vector<Case> cases = {
        {"mouse",
         false,
         {MouseMotion(60, 480), MouseButton(true, 135, 480), MouseMotion(270, 480), MouseMotion(405, 480),
          MouseButton(false, 405, 480), MouseMotion(500, 480)},
         {{true, true, false, {135, 480}}, {false, false, true, {405, 480}}, {false, false, false, {500, 480}}}},
        {"touch",
         true,
         {MouseButton(true, 135, 480), Finger(SDL_FINGERDOWN, 0, 0.25f, 0.5f), MouseMotion(270, 480),
          Finger(SDL_FINGERMOTION, 0, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 0, 0.75f, 0.5f),
          MouseButton(false, 405, 480), Finger(SDL_FINGERUP, 0, 0.75f, 0.5f), MouseMotion(500, 480)},
         {{true, true, false, {135, 480}}, {false, false, true, {405, 480}}, {false, false, false, {405, 480}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input slow(engine);
        translator.preferTouch = c.preferTouch;
        for (const SDL_Event& event : c.events) {
            if (auto translated = translator.Translate(event)) slow.Push(*translated);
        }
        std::vector<PointerFrame> seen;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            RunFrames(1);
            seen.push_back(Read(slow));
        }
        EXPECT_EQ(seen, c.frames);
    }
}

TEST(SdlInputTranslator, MapsWindowPointsToDrawablePixelsAndCanPreferTouch) {
    SdlInputTranslator translator;
    translator.SetSizes(540, 960, 1080, 1920);  // a high-density screen: two pixels per point
    auto e = translator.Translate(MouseButton(true, 270, 0));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->position, Vector2(540, 1920));
    EXPECT_FALSE(translator.Translate(MouseMotion(1, 1, SDL_TOUCH_MOUSEID)).has_value());
    SDL_Event right = MouseButton(true, 1, 1);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(translator.Translate(right).has_value());

    translator.preferTouch = true;  // the mouse reported as a finger too: only the finger counts
    EXPECT_FALSE(translator.Translate(MouseButton(true, 270, 0)).has_value());
    EXPECT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)).has_value());

    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_AC_BACK, KeyCode::AndroidBack},
                          Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_SPACE, KeyCode::Space},
                          Case{SDLK_LEFT, KeyCode::LeftArrow}, Case{SDLK_7, KeyCode::Alpha7}}) {
        auto k = translator.Translate(Key(true, c.sdl));
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->key, c.key);
    }
    EXPECT_FALSE(translator.Translate(Key(true, SDLK_CAPSLOCK)).has_value());
}

TEST_F(InputTest, KeysLatchPerFrameAndTheAxesSmoothTowardsWhatIsHeld) {
    Deliver(Key(true, SDLK_d));
    RunFrames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::D));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    RunFrames(9);  // 10 frames at 3 per second: a half
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::D));
    EXPECT_TRUE(input.GetKey(KeyCode::D));

    Deliver(Key(true, SDLK_d, true));  // the keyboard's repeat is not a new press
    Deliver(Key(false, SDLK_d));
    Deliver(Key(true, SDLK_LEFT));
    RunFrames(1);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::D));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::D));
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.05f, 1e-4f);  // a reversal goes through the middle at once
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("NoSuchAxis"), 0.0f);

    // Pressed and let go between two frames: seen down in one frame and up in the next.
    Deliver(Key(true, SDLK_SPACE));
    Deliver(Key(false, SDLK_SPACE));
    RunFrames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    RunFrames(1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));

    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Deliver(Key(true, back));
        RunFrames(1);
        EXPECT_TRUE(input.GetBackKeyDown());
        Deliver(Key(false, back));
        RunFrames(1);
        EXPECT_FALSE(input.GetBackKeyDown());
    }
}

TEST_F(InputTest, ResizeShowsForOneFrameAndInputWithoutAnAppReadsNothing) {
    InputEvent resize;
    resize.type = InputEvent::Type::Resize;
    resize.width = 1080;
    resize.height = 1920;
    input.Push(resize);
    RunFrames(1);
    EXPECT_TRUE(input.screenResized());
    EXPECT_EQ(input.screenWidth(), 1080);
    RunFrames(1);
    EXPECT_FALSE(input.screenResized());
    EXPECT_EQ(&Input::Of(engine), &input);

    Engine other;
    Input& quiet = Input::Of(other);
    EXPECT_FALSE(quiet.GetMouseButton(0));
    EXPECT_FALSE(quiet.GetKey(KeyCode::Space));
}

}  // namespace
}  // namespace korvel::testing
