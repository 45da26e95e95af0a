#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "UiFixture.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/ui/FontLibrary.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiSettings.h"

namespace korvel::testing {
namespace {

/// Larger text: every canvas of the engine follows the reader's text scale, each label only as far as its
/// box has room.
class TextScaleTest : public UiTest {
protected:
    void SetUp() override {
        if (!FontLibrary::Default()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    }
    /// How wide the letters of the canvas (one label at a time here) are drawn, in pixels, at the given scale.
    float DrawnWidth(float scale) {
        settings.textScale = scale;
        OverlayList list;
        canvas->BuildOverlay(list, 540, 960);
        float low = 1e9f, high = -1e9f;
        for (const OverlayVertex& v : list.vertices) {
            low = std::min(low, v.position.x);
            high = std::max(high, v.position.x);
        }
        return high > low ? high - low : 0.0f;
    }
    Text* Label(const std::string& text, Vector2 box, bool wrap) {
        Text* label = UiBuilder::CreateText(root, "Label", text, 60.0f, Vector2(0.5f), box);
        label->wrap = wrap;
        return label;
    }

    UiSettings settings{engine};
};

TEST_F(TextScaleTest, LettersGrowByTheScaleWhereTheBoxHasRoomAndNeverLeaveIt) {
    struct Case {
        const char* what;
        std::string text;
        Vector2 box;
        bool wrap;
        float scaleAtLeast, scaleAtMost;
    };
    const Case cases[] = {
        {"a short caption in a wide box", "PLAY", Vector2(900.0f, 300.0f), false, 1.29f, 1.31f},
        {"a caption with a little room", "CONTINUE", Vector2(300.0f, 300.0f), false, 1.0f, 1.2f},
        {"a caption that already fills its box", "A LONG CAPTION THAT FILLS IT", Vector2(200.0f, 300.0f), false, 1.0f,
         1.0f},
        {"wrapped text with lines to spare", "Holes striped, speed lanes marked", Vector2(900.0f, 600.0f), true, 1.29f,
         1.31f},
        {"wrapped text in a tight box", "Holes striped, speed lanes marked", Vector2(420.0f, 160.0f), true, 1.0f,
         1.15f},
    };
    for (const Case& c : cases) {
        Text* label = Label(c.text, c.box, c.wrap);
        Run(0.05);
        const float authored = DrawnWidth(1.0f);
        const float larger = DrawnWidth(1.3f);
        const float applied = label->appliedScale();
        EXPECT_GE(applied, c.scaleAtLeast) << c.what;
        EXPECT_LE(applied, c.scaleAtMost) << c.what;
        if (!c.wrap) {
            EXPECT_NEAR(larger / authored, applied, 0.03f) << c.what;
        }
        // Laid out in the box shrunk by the scale: it must fit that box, so drawn back it fits the real one.
        const TextLayout::Result& layout = label->layout(c.box.x, c.box.y, canvas->scale(), 1.3f);
        if (applied > 1.0f) {
            EXPECT_LE(layout.width * applied, c.box.x * 1.01f) << c.what;
            EXPECT_LE(layout.height * applied, c.box.y * 1.01f) << c.what;
        }
        label->gameObject()->SetActive(false);
    }
}

TEST_F(TextScaleTest, OutOfRangeScalesAreHeldToTheRange) {
    struct Case {
        float asked;
        float read;
    };
    for (const Case& c : {Case{0.2f, 1.0f}, Case{1.3f, 1.3f}, Case{9.0f, UiSettings::MAX_TEXT_SCALE},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1.0f}}) {
        settings.textScale = c.asked;
        EXPECT_FLOAT_EQ(UiSettings::TextScaleOf(engine), c.read) << c.asked;
    }
    Engine other;
    EXPECT_FLOAT_EQ(UiSettings::TextScaleOf(other), 1.0f);
}

}  // namespace
}  // namespace korvel::testing
