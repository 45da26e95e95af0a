/*
 * Drives the UI with scripted pointer input and checks which element receives it. Tests build
 * widgets under the fixture's canvas, run some time so that they are laid out, then click or queue
 * timed events and run on until those have been delivered. Outcomes are read from counters that
 * the button callbacks raise, from the pressed state or from a scroll view's content position.
 * Positions are given in canvas units and, where events are scripted by hand, turned into screen
 * positions first.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/ScrollRect.h"

namespace korvel::testing {
namespace {

// The middle of a 1080x1920 canvas, where an element anchored at 0.5 without an offset is centred.
const Vector2 kCentre(540.0f, 960.0f);

// The button reaches 150 to each side and 60 up and down. The first click, at (140, 50), is just
// inside a corner; the second, at 160, misses the side by 10.
TEST_F(UiTest, AClickOnAButtonFiresItAndAClickBesideItDoesNot) {
    int clicks = 0;
    AddButton("Play", Vector2(0.5f), Vector2(300.0f, 120.0f), &clicks);
    Run(0.05);
    Click(kCentre + Vector2(140.0f, 50.0f));
    EXPECT_EQ(clicks, 1);
    Click(kCentre + Vector2(160.0f, 0.0f));
    EXPECT_EQ(clicks, 1);
}

// One combination of flags and the clicks it should let through; `overlayBlocks` has no effect
// while `overlay` is false.
struct BlockCase {
    const char* what;
    bool buttonInteractable;
    bool groupInteractable;
    bool overlay;           ///< a full-screen image over the button
    bool overlayBlocks;     ///< the overlay's group lets the pointer through when false
    int expectedClicks;
};

TEST_F(UiTest, InteractableAndBlockingFlagsDecideWhetherAClickLands) {
    const BlockCase cases[] = {
        {"plain", true, true, false, true, 1},
        {"button switched off", false, true, false, true, 0},
        {"group above switched off", true, false, false, true, 0},
        {"a panel over it", true, true, true, true, 0},
        {"a panel over it that lets the pointer through", true, true, true, false, 1},
    };
    // Each case gets its own full-size screen, so the group's flag reaches only that case's
    // button.
    for (const BlockCase& c : cases) {
        RectTransform* screen = UiBuilder::CreateFill(root, c.what);
        screen->gameObject()->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        int clicks = 0;
        Button* button = AddButton("Button", Vector2(0.5f), Vector2(300.0f, 120.0f), &clicks, screen->transform());
        button->interactable = c.buttonInteractable;
        if (c.overlay) {
            // Created after the button under the same parent, so it lies on top. Its zero size
            // does not matter, since `Stretch` then fills the parent.
            Image* cover = UiBuilder::CreateImage(screen->transform(), "Cover", nullptr, Vector2(0.5f), Vector2(0.0f));
            cover->GetComponent<RectTransform>()->Stretch();
            cover->color = Color(0.0f, 0.0f, 0.0f, 0.5f);
            // The group sits on the cover itself, so letting the pointer through leaves the
            // button's own flags alone.
            cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = c.overlayBlocks;
        }
        Run(0.05);
        Click(kCentre);
        EXPECT_EQ(clicks, c.expectedClicks) << c.what;
        // Takes this screen out of the way of the next case's click and keeps its button from
        // counting into a `clicks` that has gone out of scope.
        screen->gameObject()->SetActive(false);
    }
}

// Front reaches 100 from the centre and Back 200, so a click 150 to the side finds only Back.
// Making Front the first sibling reverses the overlap, and the popup, created with order 10, then
// covers both.
TEST_F(UiTest, TheLaterSiblingAndTheHigherCanvasAreOnTop) {
    int back = 0, front = 0, top = 0;
    AddButton("Back", Vector2(0.5f), Vector2(400.0f, 400.0f), &back);
    Button* frontButton = AddButton("Front", Vector2(0.5f), Vector2(200.0f, 200.0f), &front);
    Run(0.05);
    Click(kCentre);  // both cover the centre: the later sibling is drawn over and takes it
    Click(kCentre + Vector2(150.0f, 0.0f));  // only the back one is there
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(canvas->Raycast(kCentre)->gameObject(), frontButton->gameObject());

    frontButton->transform()->SetAsFirstSibling();
    Run(0.05);
    Click(kCentre);
    EXPECT_EQ(back, 2);

    Canvas* popup = UiBuilder::CreateCanvas(engine, "Popup", 10);
    UiBuilder::CreateButton(popup->transform(), "Ok", nullptr, Vector2(0.5f), Vector2(100.0f, 100.0f))
        ->onClick.AddListener([&top] { ++top; });
    Run(0.05);
    Click(kCentre);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(back, 2);
}

// The events are stamped 0, 0.1 and 0.2 seconds from now. Running 0.05 delivers only the press, so
// the button reads as pressed; the next 0.3 brings the move and the release, 400 above the centre
// where the button ends at 60.
TEST_F(UiTest, SlidingOffAButtonBeforeReleasingCancelsTheClick) {
    int clicks = 0;
    Button* button = AddButton("Play", Vector2(0.5f), Vector2(300.0f, 120.0f), &clicks);
    Run(0.05);
    const double now = ScriptedInput::Now();
    script.Press(canvas->CanvasToScreen(kCentre), now);
    script.MoveTo(canvas->CanvasToScreen(kCentre + Vector2(0.0f, 400.0f)), now + 0.1);
    script.Release(canvas->CanvasToScreen(kCentre + Vector2(0.0f, 400.0f)), now + 0.2);
    Run(0.05);
    EXPECT_TRUE(button->isPressed());
    Run(0.3);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, AScrollViewFollowsADragCoastsAfterItAndNeverClicksWhatTheDragStartedOn) {
    RectTransform* viewport = UiBuilder::CreateRect(root, "List", Vector2(0.5f), Vector2(600.0f, 800.0f));
    viewport->gameObject()->AddComponent<Image>();
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = UiBuilder::CreateRect(viewport->transform(), "Content", Vector2(0.5f, 1.0f), Vector2(600.0f, 3000.0f));
    scroll->content = content;
    int clicks = 0;
    AddButton("Row", Vector2(0.5f, 1.0f), Vector2(600.0f, 200.0f), &clicks, content->transform());
    Run(0.05);
    // Starts on the row's button and throws the list upwards.
    const Vector2 start = kCentre + Vector2(0.0f, 240.0f);
    // The viewport spans y 560..1360 and the row its top 200, from 1160. The drag starts at 1200,
    // on the row, and covers 300 units in 0.15 seconds, quick enough to leave speed for the coast.
    script.Drag(canvas->CanvasToScreen(start), canvas->CanvasToScreen(start + Vector2(0.0f, 300.0f)), ScriptedInput::Now(), 0.15, 8);
    Run(0.2);
    const float afterDrag = content->anchoredPosition().y;
    EXPECT_GT(afterDrag, 200.0f);
    Run(1.0);
    EXPECT_GT(content->anchoredPosition().y, afterDrag + 50.0f) << "let go moving, the list coasts";
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

    // Pulled past the top, it springs back.
    content->SetAnchoredPosition(Vector2(content->anchoredPosition().x, -300.0f));
    // Removes what is left of the coast, so the return to 0 comes from the spring alone.
    scroll->velocity = Vector2(0.0f);
    Run(1.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1.0f);
}

// The viewport spans y 760..1160 and the row 610..810. The click at 720 hits the row but lies
// below the viewport, so nothing fires; the one at 780 lies in both.
TEST_F(UiTest, ClippedPartsOfAScrollViewDoNotCatchThePointer) {
    RectTransform* viewport = UiBuilder::CreateRect(root, "List", Vector2(0.5f), Vector2(600.0f, 400.0f));
    viewport->SetClipChildren(true);
    int clicks = 0;
    // The row hangs below the viewport's bottom edge.
    AddButton("Row", Vector2(0.5f, 0.0f), Vector2(600.0f, 200.0f), &clicks, viewport->transform())
        ->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(0.0f, -150.0f));
    Run(0.05);
    Click(kCentre - Vector2(0.0f, 240.0f));
    EXPECT_EQ(clicks, 0);
    Click(kCentre - Vector2(0.0f, 180.0f));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace korvel::testing
