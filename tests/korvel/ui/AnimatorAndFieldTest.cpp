/*
 * Plays animation clips on a panel and types into an input field, letting frames run between the
 * steps. A trigger or a scripted key takes effect only while frames run, so each test sets it,
 * calls `Run` for long enough, and then reads the pose or the text. The animator's results are
 * read from the panel's transform and its CanvasGroup.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/InputField.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"

namespace korvel::testing {
namespace {

class AnimatorTest : public UiTest {
protected:
    AnimatorTest() {
        panel = UiBuilder::CreateImage(root, "Panel", nullptr, Vector2(0.5f), Vector2(400.0f, 400.0f));
        animator = panel->gameObject()->AddComponent<UiAnimator>();
        Run(0.05);
    }
    // A panel without a CanvasGroup counts as fully opaque.
    float Alpha() const {
        const auto* group = panel->GetComponent<CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }
    float Scale() const { return panel->transform()->localScale().x; }
    Image* panel = nullptr;
    UiAnimator* animator = nullptr;
};

TEST_F(AnimatorTest, EachTriggerPlaysItsClipToItsRestingPose) {
    // All rows play on the same panel, so each clip starts from the pose the one before left.
    // `Show`, for example, must end at scale 1 and offset 0 although `Disappear` left 0.92 and
    // -90. Reordering the rows changes what is tested.
    const struct {
        const char* trigger;
        float alphaAtStart, alphaAtEnd, scaleAtEnd, offsetAtEnd;
    } cases[] = {
        {"Open", 0.0f, 1.0f, 1.0f, 0.0f},       {"Close", 1.0f, 0.0f, 0.75f, 0.0f},
        {"Appear", 0.0f, 1.0f, 1.0f, 0.0f},     {"Disappear", 1.0f, 0.0f, 0.92f, -90.0f},
        {"Show", 0.0f, 1.0f, 1.0f, 0.0f},       {"Hide", 1.0f, 0.0f, 1.0f, 0.0f},
        {"Pop", 1.0f, 1.0f, 1.0f, 0.0f},        {"Select", 1.0f, 1.0f, 1.12f, 0.0f},
    };
    for (const auto& c : cases) {
        animator->SetTrigger(c.trigger);
        Run(1.0 / 60.0);
        EXPECT_TRUE(animator->IsInState(c.trigger)) << c.trigger;
        EXPECT_TRUE(animator->isPlaying()) << c.trigger;
        // The tolerance is wide because the clip has already moved on by a frame.
        EXPECT_NEAR(Alpha(), c.alphaAtStart, 0.15f) << c.trigger;
        Run(0.6);
        EXPECT_FALSE(animator->isPlaying()) << c.trigger << " has ended";
        EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
        EXPECT_NEAR(Alpha(), c.alphaAtEnd, 1e-4f) << c.trigger;
        EXPECT_NEAR(Scale(), c.scaleAtEnd, 1e-4f) << c.trigger;
        EXPECT_NEAR(panel->transform()->localPosition().y, c.offsetAtEnd, 1e-3f) << c.trigger;
    }
}

TEST_F(AnimatorTest, LoopingClipsKeepPlayingAndHashedTriggersWorkLikeNames) {
    static const int PULSATE_TRIGGER = UiAnimator::StringToHash("Pulsate");
    animator->SetTrigger(PULSATE_TRIGGER);
    Run(0.55);
    EXPECT_GT(Scale(), 1.03f);
    Run(3.0);
    EXPECT_TRUE(animator->isPlaying());
    // For a looping clip the value goes on past 1 with each round, whereas a clip that has ended
    // stays at exactly 1.
    EXPECT_GT(animator->normalizedTime(), 3.0f);
}

TEST_F(AnimatorTest, ResetPoseBringsAClosedPanelBackAndKeepsItThere) {
    animator->SetTrigger("Close");
    Run(0.5);
    ASSERT_FLOAT_EQ(Alpha(), 0.0f);
    animator->SetTrigger("Pop");  // pending: a reset drops it too
    animator->ResetPose();
    // These frames show that the ended `Close` clip does not write its alpha of 0 over the reset
    // pose.
    Run(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, AnUnknownTriggerWaitsAndParametersReadBack) {
    static const int WIN = UiAnimator::StringToHash("Win");
    animator->SetTrigger(WIN);
    Run(0.1);
    EXPECT_TRUE(animator->GetTrigger(WIN)) << "no clip consumed it";
    animator->ResetTrigger(WIN);
    EXPECT_FALSE(animator->GetTrigger(WIN));
    animator->SetBool(UiAnimator::StringToHash("Locked"), true);
    animator->SetInteger(UiAnimator::StringToHash("Stars"), 3);
    animator->SetFloat(UiAnimator::StringToHash("Fill"), 0.25f);
    EXPECT_TRUE(animator->GetBool(UiAnimator::StringToHash("Locked")));
    EXPECT_EQ(animator->GetInteger(UiAnimator::StringToHash("Stars")), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat(UiAnimator::StringToHash("Fill")), 0.25f);
    EXPECT_FALSE(animator->GetBool(UiAnimator::StringToHash("Unset")));
}

TEST_F(UiTest, AnInputFieldTakesTypedChineseAndBackspaceRemovesWholeCharacters) {
    Image* box = UiBuilder::CreateImage(root, "Name", nullptr, Vector2(0.5f), Vector2(600.0f, 100.0f));
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = UiBuilder::CreateText(box->transform(), "Text", "", 40.0f, Vector2(0.5f), Vector2(580.0f, 90.0f));
    std::string ended;
    field->onEndEdit.AddListener([&ended](const std::string& text) { ended = text; });
    Run(0.05);
    script.TypeText("ignored", ScriptedInput::Now());
    Run(0.05);
    EXPECT_EQ(field->text, "") << "typing reaches only a focused field";

    // The canvas is 1080 by 1920 units, so this is its middle, where the box is centred.
    Click(Vector2(540.0f, 960.0f));
    ASSERT_TRUE(field->isFocused());
    const double now = ScriptedInput::Now();
    script.TypeText("你好", now);
    script.TypeText("ab", now + 0.05);
    // The keys are down from 0.1 to 0.15 and from 0.2 to 0.25 seconds. The gap makes them two
    // presses, which remove `b` and then `a`, and the run of 0.3 seconds covers both.
    script.HoldKey(KeyCode::Backspace, now + 0.1, 0.05);
    script.HoldKey(KeyCode::Backspace, now + 0.2, 0.05);
    Run(0.3);
    EXPECT_EQ(field->text, "你好");
    // Each of these characters takes three bytes in UTF-8, so removing a single byte would leave a
    // broken string instead of `你`.
    script.HoldKey(KeyCode::Backspace, ScriptedInput::Now(), 0.05);
    Run(0.1);
    EXPECT_EQ(field->text, "你");
    script.HoldKey(KeyCode::Return, ScriptedInput::Now(), 0.05);
    Run(0.1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "你");
}

}  // namespace
}  // namespace korvel::testing
