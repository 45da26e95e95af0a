#include "content/LoadingScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ScopedGameConfig.h"
#include "content/RoundedBarFill.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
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
    GameInitializer::initialized = false;
    korvel::Engine engine;
    korvel::Ref<LoadingUI> screen;
    engine.scenes().Register("Loading", [&screen](korvel::Engine& e) { screen = BuildLoadingScreen(e); });
    engine.scenes().Register("Game", [](korvel::Engine& e) { e.CreateGameObject("Game root"); });
    engine.scenes().LoadScene("Loading");

    std::vector<Sample> samples;
    for (int frame = 0; frame < 600 && engine.scenes().activeScene() != "Game"; ++frame) {
        engine.Frame(1.0 / 60.0);
        if (!screen) continue;
        const korvel::Image& bar = *screen->loadingBar;
        const korvel::Vector2 size = bar.GetComponent<korvel::RectTransform>()->sizeDelta;
        samples.push_back(Sample{bar.fillAmount, size.x, size.y,
                                 screen->fadeAnimator->IsInState(LoadingUI::OPEN_TRIGGER),
                                 screen->fadeAnimator->IsInState(LoadingUI::CLOSE_TRIGGER)});
    }
    ASSERT_EQ(engine.scenes().activeScene(), "Game");
    ASSERT_GT(samples.size(), 10u);

    EXPECT_TRUE(samples.front().opening);
    EXPECT_TRUE(samples.back().closing) << "the fade is closed when the game scene comes in";
    EXPECT_EQ(samples.back().fill, 1.0f);
    EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end(),
                               [](const Sample& a, const Sample& b) { return a.fill < b.fill; }));
    // Never narrower than tall, so a nearly empty bar is a round dot rather than a sliver.
    const float fullWidth = samples.back().barWidth;
    for (const Sample& sample : samples) {
        EXPECT_NEAR(sample.barWidth, std::max(sample.barHeight, sample.fill * fullWidth), 0.01f) << sample.fill;
    }
    GameInitializer::initialized = false;
}

}  // namespace
}  // namespace dashvale
