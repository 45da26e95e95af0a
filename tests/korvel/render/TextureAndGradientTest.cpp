/*
 * Checks gradients, generated textures and CPU-side texture sampling by reading colours back and
 * comparing them with values worked out by hand. Gradients are evaluated directly first, then
 * painted into textures, so a failure in the first tests explains one in the later ones. Colours
 * are compared with a tolerance because pixels are stored as Color32, which rounds each channel.
 * Pixel row 0 is the bottom of a texture throughout.
 */
#include <gtest/gtest.h>

#include "korvel/render/Gradient.h"
#include "korvel/render/TextureKit.h"

namespace korvel {
namespace {

void ExpectColorNear(const Color& expected, const Color& actual, float tolerance = 0.01f) {
    EXPECT_NEAR(expected.r, actual.r, tolerance);
    EXPECT_NEAR(expected.g, actual.g, tolerance);
    EXPECT_NEAR(expected.b, actual.b, tolerance);
    EXPECT_NEAR(expected.a, actual.a, tolerance);
}

TEST(Gradient, BlendsColourAndAlphaKeysIndependently) {
    // The colour and alpha keys span different ranges, which shows that each list is blended on
    // its own. At 0.25 the colour is a quarter of the way to blue, while alpha is already halfway
    // from 1 at time 0 to 0 at time 0.5.
    const Gradient g({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, Color(1, 0, 0, 1)},     // clamped below
        {0.25f, Color(0.75f, 0, 0.25f, 0.5f)},
        {0.5f, Color(0.5f, 0, 0.5f, 0)},
        {0.9f, Color(0.1f, 0, 0.9f, 0)},  // past the last alpha key: held
        {2.0f, Color(0, 0, 1, 0)},
    };
    for (const Case& c : cases) ExpectColorNear(c.expected, g.Evaluate(c.t));
}

TEST(Gradient, KeysInAnyOrderOrSharingATimeStillEvaluate) {
    // A fade rewrites the alpha keys with fresh ones that may all sit at time 0.
    Gradient g;
    // Blue at time 1 is listed before red at time 0, yet 0.5 must still give the even mix. The two
    // alpha keys leave no time span to divide by, and the first one listed, 0.25, is the value
    // expected.
    g.colorKeys = {{Color::blue(), 1.0f}, {Color::red(), 0.0f}};
    g.alphaKeys = {{0.25f, 0.0f}, {0.75f, 0.0f}};
    ExpectColorNear(Color(0.5f, 0, 0.5f, 0.25f), g.Evaluate(0.5f));
    g.alphaKeys.clear();
    EXPECT_FLOAT_EQ(g.Evaluate(0.3f).a, 1.0f);
    // Fixed mode does not blend: 0.3 lies between red at 0 and blue at 1 and takes the later key's
    // colour whole. Alpha stays 1 because the alpha keys are still empty.
    g.mode = Gradient::Mode::Fixed;
    ExpectColorNear(Color(0, 0, 1, 1), g.Evaluate(0.3f));
}

TEST(TextureKit, GradientRunsBottomToTop) {
    const Gradient g({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}});
    const TexturePtr sky = TextureKit::VerticalGradient(g, 64, 2);
    ExpectColorNear(Color::red(), sky->GetPixel(0, 0));
    ExpectColorNear(Color::blue(), sky->GetPixel(1, 63));
    // Half height falls between rows 31 and 32, so the sample is the mean of two rows on either
    // side of the gradient's middle.
    ExpectColorNear(Color(0.5f, 0, 0.5f), sky->GetPixelBilinear(0.5f, 0.5f), 0.02f);
    EXPECT_EQ(sky->wrapMode, Texture2D::WrapMode::Clamp);  // the top must not bleed into the bottom
}

TEST(TextureKit, PatternsAlternateAndNoiseRepeatsBySeedAndTiles) {
    // Four squares across 64 pixels are 16 pixels each, so pixel 16 is the first of the next
    // square. Stepping over in both x and y flips the colour twice and gives black again.
    const TexturePtr checker = TextureKit::Checker(Color::black(), Color::white(), 4, 64);
    ExpectColorNear(Color::black(), checker->GetPixel(0, 0));
    ExpectColorNear(Color::white(), checker->GetPixel(16, 0));
    ExpectColorNear(Color::white(), checker->GetPixel(0, 16));
    ExpectColorNear(Color::black(), checker->GetPixel(16, 16));

    // Two red and green pairs over 64 pixels make bands 16 wide: x 0 is red, 20 green and 40 red
    // again. The row does not matter.
    const TexturePtr stripes = TextureKit::Stripes(Color::red(), Color::green(), 2, 64, true);
    ExpectColorNear(Color::red(), stripes->GetPixel(0, 40));
    ExpectColorNear(Color::green(), stripes->GetPixel(20, 40));
    ExpectColorNear(Color::red(), stripes->GetPixel(40, 0));

    const TexturePtr arrows = TextureKit::Arrows(Color::black(), Color::white(), 1, 64);
    int lit = 0;
    // The bounds are loose so that the arrow's exact shape stays free: from 205 to 2047 of the
    // 4096 pixels may be bright, which rules out a blank or a flooded texture.
    for (const Color32& p : arrows->pixels()) lit += p.r > 128;
    EXPECT_GT(lit, 64 * 64 / 20);
    EXPECT_LT(lit, 64 * 64 / 2);

    const TexturePtr a = TextureKit::Noise(Color::black(), Color::white(), 32, 4, 7);
    const TexturePtr b = TextureKit::Noise(Color::black(), Color::white(), 32, 4, 7);
    const TexturePtr c = TextureKit::Noise(Color::black(), Color::white(), 32, 4, 8);
    EXPECT_EQ(a->pixels(), b->pixels());
    EXPECT_NE(a->pixels(), c->pixels());
    // Seamless: the last column continues into the first as smoothly as neighbours inside do.
    float seam = 0.0f, inside = 0.0f;
    // The largest jump across the wrap is measured against the largest between two middle columns.
    // The slack of 0.15 is there because one inner pair need not show the steepest step.
    for (int y = 0; y < 32; ++y) {
        seam = std::max(seam, std::fabs(a->GetPixel(31, y).r - a->GetPixel(0, y).r));
        inside = std::max(inside, std::fabs(a->GetPixel(15, y).r - a->GetPixel(16, y).r));
    }
    EXPECT_LT(seam, inside + 0.15f);

    const TexturePtr spot = TextureKit::SoftCircle(32);
    EXPECT_GT(spot->GetPixel(16, 16).a, 0.95f);
    EXPECT_LT(spot->GetPixel(0, 0).a, 0.05f);
}

TEST(Texture2D, BilinearSamplingWrapsOrClamps) {
    Texture2D texture(2, 1);
    texture.SetPixel(0, 0, Color::black());
    texture.SetPixel(1, 0, Color::white());
    texture.wrapMode = Texture2D::WrapMode::Repeat;
    // Texel centres sit at half steps, so u = 0 on two texels lands at 0 * 2 - 0.5 = -0.5, midway
    // between texel -1 and texel 0. Repeat reads texel -1 as the white one and gives 0.5; Clamp
    // reads it as the black one and gives 0.
    EXPECT_NEAR(texture.GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 0.01f);  // halfway across the wrap
    texture.wrapMode = Texture2D::WrapMode::Clamp;
    EXPECT_NEAR(texture.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 0.01f);
    EXPECT_NEAR(texture.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 0.01f);
    const auto version = texture.version();
    texture.Apply();
    EXPECT_NE(texture.version(), version);
}

TEST(Texture2D, KeepingTheBottomRowsLeavesThemWhereTheyWere) {
    struct Case {
        int keep;
        int height;  ///< what is left
    };
    // Asking for more rows than there are keeps all four, and zero or a negative count still
    // leaves one row.
    for (const Case c : {Case{2, 2}, Case{4, 4}, Case{9, 4}, Case{0, 1}, Case{-3, 1}}) {
        SCOPED_TRACE(c.keep);
        Texture2D texture(3, 4, Color::clear());
        // Rows get red 0, 0.25, 0.5 and 0.75, steps far wider than the tolerance, so a row that
        // moved would be noticed.
        for (int y = 0; y < 4; ++y) texture.SetPixel(1, y, Color(0.25f * static_cast<float>(y), 0.0f, 0.0f, 1.0f));
        const auto version = texture.version();
        texture.KeepBottomRows(c.keep);
        EXPECT_EQ(texture.width(), 3);
        EXPECT_EQ(texture.height(), c.height);
        EXPECT_EQ(texture.pixels().size(), static_cast<std::size_t>(3 * c.height));
        for (int y = 0; y < c.height; ++y) EXPECT_NEAR(texture.GetPixel(1, y).r, 0.25f * static_cast<float>(y), 0.01f);
        EXPECT_NE(texture.version(), version) << "the GPU copy is made again";
    }
}

}  // namespace
}  // namespace korvel
