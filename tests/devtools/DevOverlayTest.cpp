/*
 * Drives the developer overlay as a window would, with input events and frames, and watches what
 * comes out on its two other sides: the events passed on to the game and the triangles to draw.
 * The overlay sits in front of the game as an event sink and keeps what its console uses. Input
 * goes in through Push, but ImGui works with it while the overlay is being built, so the tests run
 * a few frames between an input and its effect.
 */
#include "devtools/DevOverlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "devtools/DeveloperConsole.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/render/RenderSystem.h"

namespace dashvale::devtools {
namespace {

using korvel::InputEvent;
using korvel::KeyCode;

/// What the game would have been given.
struct GameSide final : korvel::InputEventSink {
    void Push(const InputEvent& event) override { events.push_back(event); }
    int Count(InputEvent::Type type) const {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const InputEvent& event : events) count += event.type == type;
        return count;
    }
    std::vector<InputEvent> events;
};

/// The overlay of a 540x960 window, drawn by hand each frame: a headless render system never asks it to.
class DevOverlayTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // The time scale is static and the console command changes it, so it would carry over into the
    // next test.
    void TearDown() override { korvel::Time::timeScale = 1.0f; }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The engine goes first, as in a real frame. A line entered while the overlay is built
            // therefore runs at the start of the following frame.
            engine.Frame(1.0 / 60.0);
            // Emptied every time, so the list holds the triangles of the last frame alone.
            list.Clear();
            overlay.BuildOverlay(list, kWidth, kHeight);
        }
    }
    void Key(KeyCode key) {
        InputEvent event;
        event.type = InputEvent::Type::KeyDown;
        // Press and release arrive with no frame between them, like a very quick tap.
        event.key = key;
        overlay.Push(event);
        event.type = InputEvent::Type::KeyUp;
        overlay.Push(event);
    }
    void Pointer(InputEvent::Type type, float x, float y) {
        InputEvent event;
        event.type = type;
        event.position = korvel::Vector2(x, y);
        overlay.Push(event);
    }
    // Text is an event of its own, apart from key presses, so typing has to be kept from the game
    // in both forms.
    void Type(const char* text) {
        InputEvent event;
        event.type = InputEvent::Type::Text;
        event.text = text;
        overlay.Push(event);
    }

    // Members are built from top to bottom and destroyed in reverse. The overlay refers to the
    // console, the renderer and the game side, so it has to come after them.
    korvel::Engine engine;
    korvel::RenderSystem renderer{engine, nullptr};
    DeveloperConsole console{engine, &renderer, {}};
    GameSide game;
    DevOverlay overlay{console, renderer, game, 16.0f};
    korvel::OverlayList list;
};

TEST_F(DevOverlayTest, F1OpensTheConsoleAndWhatIsTypedThereNeverReachesTheGame) {
    Key(KeyCode::F1);
    EXPECT_TRUE(overlay.consoleOpen());
    EXPECT_TRUE(game.events.empty()) << "the toggle key is the overlay's";
    // ImGui needs the console drawn before its input line can take the text.
    Frame(3);
    Type("timescale 0.5");
    Key(KeyCode::Return);
    // More than one frame is needed: ImGui first has to see the Return, and the entered line then
    // waits for the next engine frame.
    Frame(4);
    EXPECT_EQ(korvel::Time::timeScale, 0.5f);
    EXPECT_EQ(game.Count(InputEvent::Type::Text), 0);
    // Covers both F1 and Return, as the events have been collected since the test began.
    EXPECT_EQ(game.Count(InputEvent::Type::KeyDown), 0);

    Key(KeyCode::BackQuote);
    // A keyboard sends the character along with the key. It has to be swallowed even though the
    // key has just closed the console, or the game would receive a stray backquote.
    Type("`");
    EXPECT_FALSE(overlay.consoleOpen());
    Frame(2);
    Type("w");
    // Counts from the start of the test, so exactly 1 also proves that the backquote did not get
    // through.
    EXPECT_EQ(game.Count(InputEvent::Type::Text), 1) << "with the console closed the keyboard is the game's again";
}

TEST_F(DevOverlayTest, APressOnTheConsoleStaysThereAndAPressBelowItReachesTheGame) {
    Key(KeyCode::F1);
    Frame(2);
    // Pixels from the bottom: the console takes the top of the window.
    const struct {
        float y;
        bool reachesGame;
    } cases[] = {{kHeight - 60.0f, false}, {100.0f, true}, {kHeight - 200.0f, false}, {400.0f, true}};
    for (const auto& c : cases) {
        // Cleared so the counts below belong to this case alone.
        game.events.clear();
        Pointer(InputEvent::Type::PointerMove, 270.0f, c.y);
        // ImGui decides whether the pointer is over a window while it builds a frame, so the move
        // needs frames of its own before the press.
        Frame(2);
        Pointer(InputEvent::Type::PointerDown, 270.0f, c.y);
        Frame();
        // A small drag, so the release happens at another point than the press.
        Pointer(InputEvent::Type::PointerMove, 280.0f, c.y);
        Pointer(InputEvent::Type::PointerUp, 280.0f, c.y);
        Frame();
        EXPECT_EQ(game.Count(InputEvent::Type::PointerDown), c.reachesGame ? 1 : 0) << c.y;
        // Press and release must go the same way. A game given the press without the release would
        // think the pointer was still held down.
        EXPECT_EQ(game.Count(InputEvent::Type::PointerUp), c.reachesGame ? 1 : 0) << c.y;
    }
}

TEST_F(DevOverlayTest, ItsTrianglesLandOnTheScreenTheRightWayUp) {
    Frame();
    EXPECT_TRUE(list.batches.empty()) << "nothing to draw while every window is shut";
    Key(KeyCode::F1);
    console.Execute("fps on");
    Frame(2);
    ASSERT_FALSE(list.batches.empty());
    // Each starts at the opposite edge, so the first vertex inside the window replaces it.
    float top = 0.0f, bottom = kHeight;
    for (const korvel::OverlayVertex& vertex : list.vertices) {
        top = std::max(top, vertex.position.y);
        bottom = std::min(bottom, vertex.position.y);
    }
    // ImGui counts y downwards from the top, while these vertices count upwards from the bottom.
    // Without the flip the console would hang at y = 0 and the frame rate display would sit near
    // the top.
    EXPECT_NEAR(top, kHeight, 1.0f) << "the console hangs from the top edge";
    EXPECT_LT(bottom, 100.0f) << "the frame rate sits in the bottom corner";
    for (const korvel::OverlayBatch& batch : list.batches) {
        EXPECT_NE(batch.texture, nullptr) << "ImGui draws everything from its font texture";
        EXPECT_TRUE(batch.clip);
        EXPECT_GE(batch.clipX, 0);
        EXPECT_GE(batch.clipY, 0);
        // The clip rectangle must stay inside the window, since graphics interfaces may reject or
        // misread one that reaches outside.
        EXPECT_LE(batch.clipX + batch.clipWidth, kWidth);
        EXPECT_LE(batch.clipY + batch.clipHeight, kHeight);
        EXPECT_LE(batch.firstIndex + batch.indexCount, list.indices.size());
    }
    // Asserted so that a broken list stops at its first bad index instead of reporting thousands.
    for (const std::uint32_t index : list.indices) ASSERT_LT(index, list.vertices.size());
}

}  // namespace
}  // namespace dashvale::devtools
