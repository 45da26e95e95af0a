/*
 * Checks the arithmetic of UI rectangles at three levels: one RectTransform placed in a given
 * parent, the scale a canvas picks for a screen, and nested elements under a scaled parent. The
 * first two work through tables on objects made fresh for each case, so no case inherits another's
 * settings. The last uses the fixture's canvas and has to call `Layout` again after each change
 * before reading rectangles.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/RectTransform.h"

namespace korvel::testing {
namespace {

// Inputs of one placement and the rectangle expected, given as x, y, width and height with y
// growing upwards.
struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected;
};

TEST(RectTransformLayout, AnchorsPivotAndSizeWithinAParent) {
    const UiRect parent{100.0f, 200.0f, 400.0f, 600.0f};
    // The size is the anchors' span plus `sizeDelta`, and the pivot point of the result lands at
    // the anchor plus the position. For the top-left case the anchor is (100, 800), moved by (10,
    // -20) to (110, 780); the pivot is the top edge, so y is 780 - 40 = 740. With a -40 delta on
    // full stretch, 400x600 becomes 360x560, 20 in from each side.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 475, 100, 50}},
        {"top-left corner, pivot at its own top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {80, 40}, {110, 740, 80, 40}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {445, 205, 50, 50}},
        {"stretched fully", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 600}},
        {"stretched with a 20-unit margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {120, 220, 360, 560}},
        {"a top strip, 150 tall", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {100, 650, 400, 150}},
        {"offset pivot moves the rectangle, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {300, 500, 100, 100}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform rect;
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        const UiRect got = rect.LayoutIn(parent);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(got.height, c.expected.height) << c.what;
    }
}

// The arguments run left, bottom, right, top: the width is 1000 - 10 - 30 = 960 and the height 500
// - 20 - 40 = 440. Four different margins make a swapped pair show.
TEST(RectTransformLayout, StretchKeepsItsMarginsOnEverySide) {
    RectTransform rect;
    rect.Stretch(10.0f, 20.0f, 30.0f, 40.0f);
    const UiRect got = rect.LayoutIn(UiRect{0.0f, 0.0f, 1000.0f, 500.0f});
    EXPECT_FLOAT_EQ(got.x, 10.0f);
    EXPECT_FLOAT_EQ(got.y, 20.0f);
    EXPECT_FLOAT_EQ(got.width, 960.0f);
    EXPECT_FLOAT_EQ(got.height, 440.0f);
}

// A screen size and the scale expected for it; `match` runs from 0 for the width to 1 for the
// height, and rows that leave `mode` out use the blend.
struct ScaleCase {
    int width, height;
    float match;
    float scale;
    Canvas::ScaleMode mode = Canvas::ScaleMode::MatchWidthOrHeight;
};

TEST(CanvasScaling, ScreensOfEveryShapeKeepTheReferenceProportions) {
    // Matching gives (width / 1080)^(1 - match) * (height / 1920)^match. For 1920x1080 at 0.5 that
    // is the root of 1.7778 * 0.5625, which is 1. Expand takes the smaller ratio, 0.5625, instead.
    const ScaleCase cases[] = {
        {1080, 1920, 0.5f, 1.0f},      // the reference itself
        {540, 960, 0.5f, 0.5f},        // same aspect, half size
        {1080, 2400, 0.0f, 1.0f},      // a tall phone following the width
        {1080, 2400, 1.0f, 1.25f},     // ... following the height
        {1920, 1080, 0.5f, 1.0f},      // landscape: the geometric blend of 16/9 and 9/16
        // Expanding: the whole reference fits, following the smaller ratio whatever the match says.
        {1920, 1080, 0.5f, 0.5625f, Canvas::ScaleMode::Expand},
        {1080, 2400, 1.0f, 1.0f, Canvas::ScaleMode::Expand},
        {540, 960, 0.5f, 0.5f, Canvas::ScaleMode::Expand},
    };
    for (const ScaleCase& c : cases) {
        Engine engine;
        auto* canvas = engine.CreateGameObject("Canvas")->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        canvas->scaleMode = c.mode;
        canvas->Layout(c.width, c.height);
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
        // The canvas size is in its own units, so multiplied by the scale it must give back the
        // screen: 540 pixels at 0.5 are 1080 units.
        EXPECT_NEAR(canvas->size().x * canvas->scale(), static_cast<float>(c.width), 0.01f);
    }
}

// `rect()` is in canvas units with the parents' scaling applied. Halving the panel about (540,
// 960) takes the child's x from 640 to 540 + 100 * 0.5 = 590 and its y from 1010 to 985, and
// `drawScale` carries the parent's 0.5 down to it.
TEST_F(UiTest, NestedRectanglesFollowTheirParentsAndItsScaleAboutThePivot) {
    RectTransform* panel = UiBuilder::CreateRect(root, "Panel", Vector2(0.5f), Vector2(400.0f, 200.0f));
    RectTransform* child = UiBuilder::CreateRect(panel->transform(), "Child", Vector2(1.0f, 1.0f), Vector2(100.0f, 50.0f));
    canvas->Layout(1080, 1920);
    EXPECT_FLOAT_EQ(child->rect().x, 640.0f);   // its top-right corner sits on the panel's (740, 1060)
    EXPECT_FLOAT_EQ(child->rect().y, 1010.0f);
    panel->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    canvas->Layout(1080, 1920);
    // Halved about the panel's centre (540, 960): the child's corner moves to (640, 1010).
    EXPECT_FLOAT_EQ(child->rect().x, 590.0f);
    EXPECT_FLOAT_EQ(child->rect().y, 985.0f);
    EXPECT_FLOAT_EQ(child->rect().width, 50.0f);
    EXPECT_FLOAT_EQ(child->drawScale().x, 0.5f);
}

}  // namespace
}  // namespace korvel::testing
