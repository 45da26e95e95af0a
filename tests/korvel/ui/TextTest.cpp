/*
 * Tests text layout, from tags, wrapping, icons and damaged input to the search for a font file.
 * The layout tests go through `Lay`, which fills in common settings and calls `TextLayout::Build`
 * on the default font; they look at the returned quads, line count and glyph counts. The font
 * search tests stand outside that fixture, since they work on the search list and on loading
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "korvel/ui/FontLibrary.h"
#include "korvel/ui/TextLayout.h"
#include "korvel/ui/UiSprites.h"

namespace korvel::testing {
namespace {

// Holds the font and the icon table that the layouts point at, so both outlive each `Lay` call.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = FontLibrary::Default();
        // Skipping in `SetUp` keeps the test body from running, so the tests can use `font`
        // without checking it.
        if (!font) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    }
    // A width of 0 means no wrapping. The defaults of 40 for the size and 200 for the height are
    // what the expected numbers below are based on.
    TextLayout::Result Lay(std::string_view text, float width = 0.0f, float size = 40.0f) {
        TextLayout::Settings settings;
        settings.fontSize = size;
        settings.width = width;
        settings.height = 200.0f;
        settings.icons = &icons;
        settings.iconWords = true;
        return TextLayout::Build(text, font.get(), settings);
    }
    static float Height(const TextLayout::Quad& q) { return q.high.y - q.low.y; }
    FontPtr font;
    // `std::less<>` allows lookups by string view without building a string first.
    std::map<std::string, SpritePtr, std::less<>> icons{{"Coins", UiSprites::Builtin().Get("coin")}};
};

// Quads 0 and 1 are small, 2 and 3 big, 4 and 5 small again. At 80 against 40 the big pair counts
// double, so the line is about 8 letter widths against 6, a ratio of 1.33 that has to exceed 1.3.
TEST_F(TextTest, ASizeTagLaysItsPartOutAtItsOwnSize) {
    const TextLayout::Result result = Lay("HH<size=80>HH</size>HH");
    ASSERT_EQ(result.quads.size(), 6u);
    const float small = Height(result.quads[0]);
    const float big = Height(result.quads[2]);
    EXPECT_NEAR(big / small, 2.0f, 0.15f);
    EXPECT_NEAR(Height(result.quads[4]), small, 0.5f) << "the closing tag restores the size";
    // One line, on one baseline: the letters' bottoms line up.
    EXPECT_NEAR(result.quads[0].low.y, result.quads[2].low.y, 1.0f);
    const float plainWidth = Lay("HHHHHH").width;
    EXPECT_GT(result.width, plainWidth * 1.3f);
}

// Chinese text has no spaces to break at. At size 40 two characters take about 80 of the 100 units
// and a third would not fit, so eight characters make four lines.
TEST_F(TextTest, LinesWrapAtSpacesAndBetweenChineseCharacters) {
    const struct {
        const char* text;
        float width;
        int lines;
    } cases[] = {
        {"one two three four", 0.0f, 1},
        {"one two three four", 150.0f, 3},
        {"first\nsecond", 0.0f, 2},
        {"练习关卡练习关卡", 100.0f, 4},
    };
    for (const auto& c : cases) {
        const TextLayout::Result result = Lay(c.text, c.width);
        EXPECT_EQ(result.lines, c.lines) << c.text << " in " << c.width;
        if (c.width > 0.0f) {
            EXPECT_LE(result.width, c.width + 0.5f) << c.text;
        }
    }
}

TEST_F(TextTest, ChineseCharactersAreRealGlyphsNotMissingBoxes) {
    const TextLayout::Result result = Lay("练习关卡", 0.0f, 60.0f);
    EXPECT_EQ(result.glyphs, 4);
    EXPECT_EQ(result.missing, 0);
    // A "missing" box would be the same picture four times; real characters differ.
    std::set<std::vector<std::uint8_t>> pictures;
    for (const char32_t c : std::u32string(U"练习关卡")) {
        // Uses the same size, 60, as the layout above and cuts the glyph's rectangle out of the
        // shared atlas row by row, keeping only the alpha.
        const Font::Glyph& g = font->GetGlyph(c, 60);
        ASSERT_GT(g.width, 20);
        std::vector<std::uint8_t> alpha;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                alpha.push_back(font->atlas()->pixels()[static_cast<std::size_t>((g.y + y) * font->atlas()->width() + g.x + x)].a);
            }
        }
        // An empty picture would also differ from the others, so each must have more than 50
        // fairly opaque pixels.
        EXPECT_GT(std::count_if(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a > 128; }), 50);
        pictures.insert(alpha);
    }
    EXPECT_EQ(pictures.size(), 4u);
}

// An icon adds a quad but is not counted as a glyph: "250 Coins" gives 3 glyphs and one icon.
// "Coinsy" stays six letters because the name has to end where the word does.
TEST_F(TextTest, AWordThatNamesAnIconIsDrawnAsTheIcon) {
    const TextLayout::Result words = Lay("250 Coins");
    const auto drawnIcons = std::count_if(words.quads.begin(), words.quads.end(), [](const TextLayout::Quad& q) { return q.icon; });
    EXPECT_EQ(drawnIcons, 1);
    EXPECT_EQ(words.glyphs, 3);
    EXPECT_EQ(Lay("<sprite=Coins>").quads.size(), 1u);
    EXPECT_EQ(Lay("Coinsy").glyphs, 6) << "only whole words";
    const TextLayout::Result price = Lay("250Coins");
    EXPECT_EQ(std::count_if(price.quads.begin(), price.quads.end(), [](const TextLayout::Quad& q) { return q.icon; }), 1)
        << "a number runs straight into the icon's name";
    EXPECT_EQ(price.glyphs, 3);
}

TEST_F(TextTest, BrokenInputShowsLessButNeverFails) {
    // The first row counts the ten characters of the tag plus the x. The literal with the bad
    // bytes is split because the b after \xfe would otherwise be read as another hex digit.
    const struct {
        const char* text;
        int glyphs;
    } cases[] = {
        {"<size=abc>x", 11},        // a tag that does not parse is shown as text
        {"<size=20>unclosed", 8},
        {"</size></color>x", 1},    // closing tags without opening ones
        {"a\xff\xfe" "b", 2},       // not UTF-8
        {"\xe7\xbb", 0},            // a character cut short
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Lay(c.text).glyphs, c.glyphs) << c.text;
}

// Needs one loadable font on the machine and skips otherwise.
TEST(FontSearch, TheFirstReadableCandidateWinsAndNoneFoundIsAClearError) {
    const std::vector<std::string> defaults = FontLibrary::SearchList();
    const auto found = std::find_if(defaults.begin(), defaults.end(), [](const std::string& path) { return Font::Load(path) != nullptr; });
    if (found == defaults.end()) GTEST_SKIP() << "no system font installed";

    // Puts a missing path and a file that is no font in front, so the loader has to pass over both
    // kinds of failure to reach the good one.
    FontPtr font = FontLibrary::LoadFirst({"/nonexistent/font.ttf", "/etc/hostname", *found});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->path(), *found);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(FontLibrary::LoadFirst({"/nonexistent/a.ttc", "/etc/hostname"}), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No UI font found"), std::string::npos) << log;
    EXPECT_NE(log.find("/nonexistent/a.ttc"), std::string::npos) << "the error names what was tried";

    // Laying out without a font gives nothing, not a crash.
    EXPECT_TRUE(TextLayout::Build("练习", nullptr, TextLayout::Settings{}).quads.empty());
}

// The list is taken and the variable removed before the first ASSERT, because a failing ASSERT
// leaves the test at once and would let the variable reach later tests.
TEST(FontSearch, TheOverrideAndTheEnvironmentComeFirst) {
    FontLibrary::SetOverride("/tmp/chosen.ttf");
    setenv("DASHVALE_FONT", "/tmp/from-env.ttf", 1);
    const std::vector<std::string> list = FontLibrary::SearchList();
    unsetenv("DASHVALE_FONT");
    FontLibrary::SetOverride("");
    // Guards the indexing below: the two chosen paths plus at least one built-in candidate.
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0], "/tmp/chosen.ttf");
    EXPECT_EQ(list[1], "/tmp/from-env.ttf");
    EXPECT_NE(std::find(list.begin(), list.end(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"), list.end());
}

}  // namespace
}  // namespace korvel::testing
