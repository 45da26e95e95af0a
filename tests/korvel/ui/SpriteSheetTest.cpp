/*
 * Checks that sprites packed into one sheet survive `Apply`, which cuts the texture down to the
 * rows in use, and that the sheet takes no late sprite afterwards. Sprites are flat squares of one
 * colour, so a single texel read back identifies its owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "korvel/ui/SpriteSheet.h"

namespace korvel::testing {
namespace {

std::vector<Color32> Filled(int size, Color color) {
    return std::vector<Color32>(static_cast<std::size_t>(size * size), Color32::From(color));
}

// A sheet trimmed to what it holds must still show every sprite where it was painted: the sprite's texture
// coordinates follow the shorter texture, and a pixel read through them is the one painted.
TEST(SpriteSheetTest, ApplyKeepsOnlyTheRowsItsSpritesUseAndEverySpriteStillReadsItsOwnPixels) {
    // The first four are 316 pixels wide together, more than the sheet's 256, so they cannot all
    // share a row.
    SpriteSheet sheet("test", 256);
    const struct {
        const char* name;
        int size;
        Color color;
    } cases[] = {{"red", 64, Color::red()}, {"green", 32, Color::green()}, {"blue", 100, Color::blue()},
                 {"tall_shelf", 120, Color::white()}, {"second_shelf", 16, Color::black()}};
    for (const auto& c : cases) ASSERT_TRUE(sheet.Add(c.name, c.size, Filled(c.size, c.color), 0.0f)) << c.name;
    sheet.Apply();
    const TexturePtr& texture = sheet.texture();
    EXPECT_LT(texture->height(), 256);
    for (const auto& c : cases) {
        const SpritePtr sprite = sheet.Find(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_LE(sprite->pixels.y + sprite->pixels.height, static_cast<float>(texture->height())) << c.name;
        // Samples the middle, where bilinear neighbours have the same colour. Row 50 of a sheet
        // cut to 200 rows is v 0.25; dividing by the old 256 would give 0.195 and read another
        // place.
        const Vector2 uv = sprite->UvAt(sprite->pixels.x + sprite->pixels.width / 2.0f,
                                        sprite->pixels.y + sprite->pixels.height / 2.0f);
        const Color read = texture->GetPixelBilinear(uv.x, uv.y);
        EXPECT_NEAR(read.r, c.color.r, 1e-2f) << c.name;
        EXPECT_NEAR(read.g, c.color.g, 1e-2f) << c.name;
        EXPECT_NEAR(read.b, c.color.b, 1e-2f) << c.name;
    }
}

// A refused sprite must not be registered either, so `Find` returns null for it.
TEST(SpriteSheetTest, AnAddAfterApplyFindsNoRoomRatherThanWritingPastThePixels) {
    SpriteSheet sheet("test", 256);
    ASSERT_TRUE(sheet.Add("small", 16, Filled(16, Color::red()), 0.0f));
    sheet.Apply();
    EXPECT_FALSE(sheet.Add("late", 64, Filled(64, Color::blue()), 0.0f));
    EXPECT_EQ(sheet.Find("late"), nullptr);
}

}  // namespace
}  // namespace korvel::testing
