/*
 * Builds the loading screen and checks how it behaves over time and in windows of different
 * shapes. The first test runs it from a registered scene until the game scene takes over, taking a
 * sample after each frame and judging the whole series at the end. The second builds it directly
 * for each window size and measures the layout without running a frame. Each test keeps a
 * ScopedGameConfig alive around the engine, so the tuning is in place while the screen exists.
 */
#include "content/LoadingScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ScopedGameConfig.h"
#include "content/RoundedBarFill.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/input/Input.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiAnimator.h"
#include "startup/GameInitializer.h"
#include "startup/LoadingUI.h"

namespace dashvale {
namespace {

/// One frame of the loading screen as the player saw it.
struct Sample {
    float fill;
    float barWidth;
    float barHeight;
    bool opening;
    bool closing;
};

TEST(LoadingScreenTest, TheBarGrowsRoundToFullAndTheFadeOpensThenClosesBeforeTheGame) {
    korvel::LogCapture log;
    testing::ScopedGameConfig config;
    // The flag is static, so it is cleared here in case an earlier test set it, and again at the
    // end for the tests that follow.
    GameInitializer::initialized = false;
    korvel::Engine engine;
    korvel::Ref<LoadingUI> screen;
    // The builder runs when the scene loads and hands its screen out through the captured
    // reference, which is why the variable is declared outside it.
    engine.scenes().Register("Loading", [&screen](korvel::Engine& e) { screen = BuildLoadingScreen(e); });
    engine.scenes().Register("Game", [](korvel::Engine& e) { e.CreateGameObject("Game root"); });
    engine.scenes().LoadScene("Loading");

    std::vector<Sample> samples;
    // Capped at 600 frames, ten simulated seconds, so a bar that gets stuck fails the scene check
    // below instead of looping forever.
    for (int frame = 0; frame < 600 && engine.scenes().activeScene() != "Game"; ++frame) {
        engine.Frame(1.0 / 60.0);
        // There is no screen to read once the game scene has replaced it, so the last sample is
        // from the last frame on which it still existed.
        if (!screen) continue;
        const korvel::Image& bar = *screen->loadingBar;
        const korvel::Vector2 size = bar.GetComponent<korvel::RectTransform>()->sizeDelta();
        samples.push_back(Sample{bar.fillAmount, size.x, size.y,
                                 screen->fadeAnimator->IsInState(LoadingUI::OPEN_TRIGGER),
                                 screen->fadeAnimator->IsInState(LoadingUI::CLOSE_TRIGGER)});
    }
    ASSERT_EQ(engine.scenes().activeScene(), "Game");
    ASSERT_GT(samples.size(), 10u);

    EXPECT_TRUE(samples.front().opening);
    EXPECT_TRUE(samples.back().closing) << "the fade is closed when the game scene comes in";
    EXPECT_EQ(samples.back().fill, 1.0f);
    // Equal neighbours count as sorted, so the bar may pause but must not fall back.
    EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end(),
                               [](const Sample& a, const Sample& b) { return a.fill < b.fill; }));
    // Never narrower than tall, so a nearly empty bar is a round dot rather than a sliver.
    const float fullWidth = samples.back().barWidth;
    for (const Sample& sample : samples) {
        // With a full width of 400 and a height of 40, a fill of 0.05 would give 20 and is held at
        // 40, while a fill of 0.5 gives 200.
        EXPECT_NEAR(sample.barWidth, std::max(sample.barHeight, sample.fill * fullWidth), 0.01f) << sample.fill;
    }
    GameInitializer::initialized = false;
}

TEST(LoadingScreenTest, InAnyWindowTheWholePortraitLayoutShowsAtTheSizeOfTheGamesScreens) {
    const struct {
        int width, height;
    } windows[] = {{540, 960}, {1280, 720}, {2560, 1440}, {720, 1600}, {3000, 600}};
    for (const auto& window : windows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        testing::ScopedGameConfig config;
        korvel::Engine engine;
        korvel::Input input(engine);
        // The window size is set before the screen is built and laid out, so the first layout
        // already uses it.
        input.SetScreenSize(window.width, window.height);
        LoadingUI* screen = BuildLoadingScreen(engine);
        korvel::Canvas& canvas = *screen->GetComponent<korvel::Canvas>();
        canvas.Layout();
        // The game's screens fit their portrait reference whole, growing only at the sides or the top.
        const float fits = std::min(static_cast<float>(window.width) / canvas.referenceResolution.x,
                                    static_cast<float>(window.height) / canvas.referenceResolution.y);
        // The smaller of the two ratios wins: for a reference of 1080 by 1920, a 1280x720 window
        // gives 1.185 and 0.375, so the scale is 0.375 and the spare room is at the sides. The
        // tolerance is relative, so it is equally strict at each size.
        EXPECT_NEAR(canvas.scale(), fits, fits * 1e-4f);
        // So the title and the bar keep inside the window, at the reference's proportions.
        for (const char* name : {"Title", "LoadingBar"}) {
            const korvel::RectTransform* part = nullptr;
            for (const korvel::RectTransform* rect : canvas.GetComponentsInChildren<korvel::RectTransform>()) {
                if (rect->gameObject()->name == name) part = rect;
            }
            // A part that was renamed or removed stays null and is reported by name here, before
            // its rect is read.
            ASSERT_NE(part, nullptr) << name;
            // The rect is in canvas units, so its far edges are compared with the canvas size and
            // not with the window's pixels.
            const korvel::UiRect& at = part->rect();
            EXPECT_GE(at.x, 0.0f) << name;
            EXPECT_GE(at.y, 0.0f) << name;
            EXPECT_LE(at.x + at.width, canvas.size().x) << name;
            EXPECT_LE(at.y + at.height, canvas.size().y) << name;
        }
    }
}

}  // namespace
}  // namespace dashvale
