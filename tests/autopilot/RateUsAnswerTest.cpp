/*
 * Lets the autopilot handle the rating screen for up to ten seconds and checks that it gives five
 * stars, closes the screen, opens no link and has the answer saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "ui/MenuSceneFixture.h"
#include "ui/RateUsScreen.h"

namespace dashvale::testing {
namespace {

TEST_F(MenuSceneTest, TheAutopilotGivesStarsThenSaysNoThanksAndNeverOpensTheStore) {
    StartGame(R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 1, "tutorialLevel": 1}, "freshInstall": false})");
    RateUsScreen& screen = Screen<RateUsScreen>();
    std::vector<std::string> opened;
    // Records each link instead of opening it, so an attempt shows up in the list and no browser
    // starts.
    screen.openURL = [&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    MenuScreen::Open(&screen, true);
    ASSERT_TRUE(screen.open);
    autopilot::Autopilot pilot(engine, input, 1);
    int stars = 0;
    for (int second = 0; second < 10 && screen.open; ++second) {
        RunSeconds(1.0);
        stars = std::max(stars, screen.starCount);
    }
    EXPECT_FALSE(screen.open) << "passed on";
    EXPECT_EQ(stars, 5);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(ReadJson(GameFile())["showedRateUs"]);
}

}  // namespace
}  // namespace dashvale::testing
