// Draws UI in a real window (run under Xvfb) and checks the pixels: the overlay lands where the layout says,
// and Chinese text comes out as distinct characters, not as the font's "missing" boxes.

#include <gtest/gtest.h>

#include <memory>

#include "korvel/app/SdlDevice.h"
#include "korvel/render/SharedWindow.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/FontLibrary.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiBuilder.h"

namespace korvel::testing {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class UiWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SharedWindow::Open(kWidth, kHeight, "ui tests"); }
    static void TearDownTestSuite() { SharedWindow::Close(); }
    void SetUp() override {
        if (!SharedWindow::device) GTEST_SKIP() << "no window (run under xvfb-run)";
        engine = std::make_unique<Engine>();
        renderer = std::make_unique<RenderSystem>(*engine, SharedWindow::device);
        ASSERT_TRUE(renderer->hasGraphics());
        canvas = UiBuilder::CreateCanvas(*engine, "Canvas");
    }
    void TearDown() override {
        renderer.reset();
        engine.reset();
    }
    void Frame() {
        engine->Frame(1.0 / 60.0);
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }
    /// Pixels from the left and from the top.
    const Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
    /// Which pixels of a screen box (from the top-left) are bright: the white letters on black.
    std::vector<bool> Ink(int left, int top, int size) const {
        std::vector<bool> ink;
        for (int y = top; y < top + size; ++y) {
            for (int x = left; x < left + size; ++x) ink.push_back(At(x, y).r > 128);
        }
        return ink;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> renderer;
    Canvas* canvas = nullptr;
    std::vector<Color32> pixels;
};

TEST_F(UiWindowTest, AnImageCoversExactlyItsLaidOutRectangle) {
    // Canvas units are half pixels here: 400 units = 200 pixels, anchored at the top-left corner.
    Image* red = UiBuilder::CreateImage(canvas->transform(), "Red", nullptr, Vector2(0.0f, 1.0f), Vector2(400.0f, 400.0f));
    red->color = Color::red();
    Frame();
    EXPECT_GT(At(100, 100).r, 240);
    EXPECT_LT(At(100, 100).g, 20);
    EXPECT_LT(At(210, 100).r, 20) << "nothing right of the image";
    EXPECT_LT(At(100, 210).r, 20) << "nothing below it";
}

TEST_F(UiWindowTest, ChineseTextDrawsEachCharacterAsItsOwnGlyph) {
    if (!FontLibrary::Default()) GTEST_SKIP() << "no CJK font installed";
    // Two characters in two boxes, 200 pixels each, on the black background.
    const char* characters[] = {"练", "卡"};
    for (int i = 0; i < 2; ++i) {
        Text* text = UiBuilder::CreateText(canvas->transform(), "Text", characters[i], 360.0f, Vector2(0.0f, 1.0f),
                                           Vector2(400.0f, 400.0f), Vector2(500.0f * static_cast<float>(i), 0.0f));
        text->color = Color::white();
    }
    Frame();
    const std::vector<bool> first = Ink(0, 0, 200);
    const std::vector<bool> second = Ink(250, 0, 200);
    const auto count = [](const std::vector<bool>& ink) { return std::count(ink.begin(), ink.end(), true); };
    EXPECT_GT(count(first), 2000) << "the first character left no ink";
    EXPECT_GT(count(second), 2000) << "the second character left no ink";
    std::size_t different = 0;
    for (std::size_t i = 0; i < first.size(); ++i) different += first[i] != second[i] ? 1 : 0;
    // Two missing-glyph boxes would be the same picture; two characters differ over much of their ink.
    EXPECT_GT(different, static_cast<std::size_t>(count(first) / 3));
}

}  // namespace
}  // namespace korvel::testing
