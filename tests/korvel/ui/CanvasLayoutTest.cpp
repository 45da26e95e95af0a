/*
 * Changes a tree of UI elements in many ways and checks that the rectangles the canvases arrive at
 * match those of a full layout. The fixture builds the tree and lets it settle, so every later
 * change meets a finished layout. One test applies a long chain of changes with a frame after
 * each, while the others call `Layout` directly to see its effect at once. Two canvases take part,
 * because an element may move from one to the other.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FullLayout.h"
#include "UiFixture.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"

namespace korvel::testing {
namespace {

/// A small tree with every kind of node the layout treats differently: a stretched panel under a group, a
/// plain transform holding an element, a clipping viewport with scrolled content, a switched-off subtree and
/// a second canvas.
class CanvasLayoutTest : public UiTest {
protected:
    CanvasLayoutTest() {
        panel = UiBuilder::CreateFill(root, "Panel", 20.0f);
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        header = UiBuilder::CreateRect(panel->transform(), "Header", Vector2(0.5f, 1.0f), Vector2(400.0f, 100.0f));
        label = UiBuilder::CreateRect(header->transform(), "Label", Vector2(0.0f, 0.5f), Vector2(100.0f, 50.0f));
        // Made by the engine and not by UiBuilder, this object has no RectTransform until a test
        // adds one, yet `inHolder` below it still has to be laid out.
        holder = engine.CreateGameObject("Holder", panel->transform());
        inHolder = UiBuilder::CreateRect(holder->transform(), "InHolder", Vector2(1.0f, 0.0f), Vector2(80.0f));
        viewport = UiBuilder::CreateRect(panel->transform(), "Viewport", Vector2(0.5f), Vector2(300.0f));
        viewport->SetClipChildren(true);
        content = UiBuilder::CreateRect(viewport->transform(), "Content", Vector2(0.5f, 1.0f), Vector2(300.0f, 900.0f));
        // The rows sit at 0, -110 and -220. Each is 100 high, which leaves a gap of 10 between
        // them.
        for (int i = 0; i < 3; ++i) {
            rows[i] = UiBuilder::CreateRect(content->transform(), "Row", Vector2(0.5f, 1.0f), Vector2(280.0f, 100.0f),
                                            Vector2(0.0f, -110.0f * static_cast<float>(i)));
        }
        hidden = UiBuilder::CreateRect(panel->transform(), "Hidden", Vector2(0.5f, 0.0f), Vector2(200.0f));
        UiBuilder::CreateRect(hidden->transform(), "HiddenChild", Vector2(0.5f), Vector2(50.0f));
        // Switched off only after its child exists, so the whole subtree is there when a test
        // shows it.
        hidden->gameObject()->SetActive(false);
        side = UiBuilder::CreateRect(root, "Side", Vector2(1.0f, 0.5f), Vector2(100.0f, 300.0f));
        other = UiBuilder::CreateCanvas(engine, "Other", 1);
        // The first layout happens here, so the tests start from settled rectangles and not from a
        // tree that was never laid out.
        Run(0.1);
    }

    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* header = nullptr;
    RectTransform* label = nullptr;
    GameObject* holder = nullptr;
    RectTransform* inHolder = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    RectTransform* rows[3] = {};
    RectTransform* hidden = nullptr;
    RectTransform* side = nullptr;
    Canvas* other = nullptr;
    // Empty until a step of the long test below adds the component; the steps after it use the
    // pointer until one of them destroys what it points to.
    RectTransform* addedRect = nullptr;
    CanvasGroup* addedGroup = nullptr;
};

TEST_F(CanvasLayoutTest, EveryKindOfChangeLeavesTheSameRectanglesAsAFullLayout) {
    // The steps build on each other and are never undone, so their order is part of the test.
    // `moved while off` needs the step before it, `the new element moves` uses the pointer set one
    // step earlier, and `and back` returns what went to the other canvas. A new step must fit the
    // state left by those above it and must not use objects they destroyed.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a new anchored position", [&] { header->SetAnchoredPosition(Vector2(10.0f, -20.0f)); }},
        {"a new size", [&] { header->SetSizeDelta(Vector2(500.0f, 120.0f)); }},
        {"new anchors", [&] { label->SetAnchors(Vector2(0.0f), Vector2(1.0f)); }},
        {"a new pivot", [&] { label->SetPivot(Vector2(0.0f)); }},
        {"stretched with margins", [&] { label->Stretch(5.0f, 6.0f, 7.0f, 8.0f); }},
        {"anchored at a corner", [&] { label->Anchor(Vector2(1.0f), Vector2(30.0f), Vector2(-4.0f)); }},
        {"a press shrinks a button", [&] { header->SetFeedbackScale(0.9f); }},
        {"an animation scales a panel", [&] { panel->transform()->SetLocalScale(Vector3(0.5f, 0.75f, 1.0f)); }},
        {"an animation offsets an element", [&] { header->transform()->SetLocalPosition(Vector3(30.0f, 40.0f, 0.0f)); }},
        {"a plain holder's scale", [&] { holder->transform()->SetLocalScale(Vector3(2.0f)); }},
        {"an element under a plain holder", [&] { inHolder->SetAnchoredPosition(Vector2(-15.0f, 25.0f)); }},
        {"the list scrolls", [&] { content->SetAnchoredPosition(Vector2(0.0f, 200.0f)); }},
        {"clipping switched off", [&] { viewport->SetClipChildren(false); }},
        {"clipping switched on", [&] { viewport->SetClipChildren(true); }},
        {"an element switched off", [&] { header->gameObject()->SetActive(false); }},
        {"moved while off", [&] { header->SetAnchoredPosition(Vector2(-50.0f, -60.0f)); }},
        {"switched back on", [&] { header->gameObject()->SetActive(true); }},
        {"a hidden subtree shown", [&] { hidden->gameObject()->SetActive(true); }},
        {"the plain holder switched off", [&] { holder->SetActive(false); }},
        {"the plain holder switched on", [&] { holder->SetActive(true); }},
        {"siblings reordered", [&] { side->transform()->SetAsFirstSibling(); }},
        {"an element moved to another parent", [&] { label->transform()->SetParent(viewport->transform(), false); }},
        {"a new element", [&] { UiBuilder::CreateRect(panel->transform(), "New", Vector2(0.0f), Vector2(64.0f)); }},
        {"an element destroyed", [&] { engine.Destroy(rows[0]->gameObject()); }},
        {"a plain holder becomes an element", [&] { addedRect = holder->AddComponent<RectTransform>(); }},
        {"the new element moves", [&] { addedRect->SetSizeDelta(Vector2(10.0f, 500.0f)); }},
        {"its RectTransform destroyed", [&] { engine.Destroy(addedRect); }},
        {"a group fades", [&] { group->alpha = 0.5f; }},
        {"a group stops blocking", [&] { group->blocksRaycasts = false; }},
        {"a group added", [&] {
             // Kept in the fixture because the next two steps switch this same group off and then
             // destroy it.
             addedGroup = header->gameObject()->AddComponent<CanvasGroup>();
             addedGroup->alpha = 0.25f;
         }},
        {"a group switched off", [&] { addedGroup->SetEnabled(false); }},
        {"a switched-off group destroyed", [&] { engine.Destroy(addedGroup); }},
        {"the screen turns landscape", [&] { input.SetScreenSize(960, 540); }},
        {"the canvas follows the height", [&] { canvas->matchWidthOrHeight = 1.0f; }},
        {"the canvas object moves", [&] { root->SetLocalPosition(Vector3(100.0f, 0.0f, 0.0f)); }},
        {"an element moved to another canvas", [&] { side->transform()->SetParent(other->transform(), false); }},
        {"and changed there", [&] { side->SetSizeDelta(Vector2(220.0f, 40.0f)); }},
        {"and back", [&] { side->transform()->SetParent(root, false); }},
        {"and changed again", [&] { side->SetAnchoredPosition(Vector2(-30.0f, 0.0f)); }},
    };
    for (const auto& c : cases) {
        c.change();
        Run(kFrame);  // the canvases' own update, then the end of the frame (destruction)
        // Checking after every step ties a mismatch to the change that caused it, and `c.what`
        // puts its name in the report.
        FullLayout::Expect(*canvas, c.what);
        // The second canvas is checked each time too, since a change in one must not disturb the
        // other and `side` spends a few steps there.
        FullLayout::Expect(*other, std::string(c.what) + " (second canvas)");
    }
}

TEST_F(CanvasLayoutTest, AChangeIsSeenByTheNextLayoutWithoutAFrame) {
    // Game code moves an element and reads its rectangle at once (a payout icon's flight, the autopilot's tap).
    const UiRect before = header->rect();
    header->SetAnchoredPosition(header->anchoredPosition() + Vector2(40.0f, 0.0f));
    // No `Run` comes between the change and this call, so `Layout` has to notice the new position
    // by itself.
    canvas->Layout();
    EXPECT_FLOAT_EQ(header->rect().x, before.x + 40.0f);
    // The label is anchored to the header's left edge, so both have the same x before and after
    // the move. A label left behind would give -40.
    EXPECT_FLOAT_EQ(label->rect().x - header->rect().x, 0.0f) << "its children move with it";
    header->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    canvas->Layout();
    // The rectangle includes the element's own scale, so a scale of 2 doubles its width while its
    // size setting stays the same.
    EXPECT_FLOAT_EQ(header->rect().width, 2.0f * before.width);
}

TEST_F(CanvasLayoutTest, ACanvasNestedInAnotherLaysOutAsOften) {
    // Both lay the same elements out in their own spaces, so neither may keep results: the last to lay out wins,
    // as it always did.
    Canvas* inner = UiBuilder::CreateCanvas(engine, "Inner");
    inner->transform()->SetParent(panel->transform(), false);
    RectTransform* innerRect = UiBuilder::CreateRect(inner->transform(), "InInner", Vector2(0.5f), Vector2(90.0f));
    Run(kFrame);
    canvas->Layout();
    // Held as a copy, because the next layout of the inner canvas writes new numbers into the same
    // element.
    const UiRect outerView = innerRect->rect();
    inner->Layout();
    const UiRect innerView = innerRect->rect();
    // Nothing has changed since this canvas last laid out, but the inner one has written its own
    // numbers in between. Skipping the work as already done would leave the inner canvas's x here,
    // and the same goes for the inner layout that follows.
    canvas->Layout();
    EXPECT_FLOAT_EQ(innerRect->rect().x, outerView.x);
    inner->Layout();
    EXPECT_FLOAT_EQ(innerRect->rect().x, innerView.x);
}

}  // namespace
}  // namespace korvel::testing
