/*
 * Checks the bar of stage markers: their places and colours, the title, and when the world brings
 * the bar up. The first two tests build a bar of their own under the interface and call Show on
 * it; the last loads the game scene from a written save and reads what the world did. Show fixes
 * the markers and the title the first time, so the first two tests build a new bar for each case
 * and destroy it afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/screens/ScreenLayouts.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/EnvironmentProgressionHudUI.h"
#include "ui/EnvironmentProgressionLevel.h"
#include "ui/GameUiFixture.h"
#include "ui/MenuSceneFixture.h"

namespace dashvale::testing {
namespace {

// A bar of n stages has n + 1 markers, 95 apart and centred on zero, so marker i sits at (i - n /
// 2) * 95. With 3 stages the first is at -1.5 * 95 = -142.5 and the end marker at 142.5; with none
// the end marker alone sits at 0.
TEST_F(GameUiTest, TheProgressBarPlacesAndColoursAMarkerPerStageAndOneForTheEnd) {
    const struct {
        int stages;
        int stage;
        std::vector<float> xs;  ///< the last is the end marker
    } cases[] = {
        {3, 0, {-142.5f, -47.5f, 47.5f, 142.5f}},
        {3, 2, {-142.5f, -47.5f, 47.5f, 142.5f}},
        {1, 0, {-47.5f, 47.5f}},
        {5, 3, {-237.5f, -142.5f, -47.5f, 47.5f, 142.5f, 237.5f}},
        {0, 0, {0.0f}},  // no stages: only the end
    };
    for (const auto& c : cases) {
        EnvironmentProgressionHudUI* bar = screens::BuildEnvironmentProgressionHud(gameUI->transform());
        Run(0.05);
        bar->Show(c.stages, c.stage);
        ASSERT_EQ(bar->envProgressionLevels.size(), c.xs.size()) << c.stages;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const EnvironmentProgressionLevel& marker = *bar->envProgressionLevels[i];
            const bool last = i + 1 == c.xs.size();
            EXPECT_EQ(marker.gameObject()->name, last ? "FinalMarker" : "StageMarker");
            EXPECT_FLOAT_EQ(marker.rectTransform->anchoredPosition().x, c.xs[i]) << c.stages << " stages, marker " << i;
            // The current stage counts as complete: at stage 2 of 3, markers 0 to 2 are lit and
            // the end marker is not. With no stages at stage 0 this lights the end marker.
            const bool complete = static_cast<int>(i) <= c.stage;
            EXPECT_EQ(marker.image->color, complete ? marker.completeColor : marker.incompleteColor)
                << c.stages << " stages at " << c.stage << ", marker " << i;
        }
        // If the two colours were equal, the colour checks above would pass whatever the bar did.
        EXPECT_NE(bar->envProgressionLevels.front()->completeColor, bar->envProgressionLevels.front()->incompleteColor);
        EXPECT_FALSE(bar->templatesHolder->activeSelf()) << "the templates never show";

        // Built once: showing it again keeps the markers it has.
        bar->Hide();
        // Asks for two more stages and a later one, so a bar that rebuilt its markers would show a
        // different count.
        bar->Show(c.stages + 2, c.stage + 1);
        EXPECT_EQ(bar->envProgressionLevels.size(), c.xs.size());
        EXPECT_TRUE(bar->gameObject()->activeSelf());
        engine.Destroy(bar->gameObject());
    }
}

// The title counts from 1 while overallLevel counts from 0, so 11 reads LEVEL 12; a bonus level
// has a title without a number.
TEST_F(GameUiTest, TheProgressBarNamesTheLevelOrTheBonusLevel) {
    const struct {
        int overallLevel;
        bool bonus;
        const char* text;
    } cases[] = {{0, false, "LEVEL 1"}, {11, false, "LEVEL 12"}, {2, true, "BONUS LEVEL"}};
    for (const auto& c : cases) {
        Var::gameSaveData.levelPack.overallLevel = c.overallLevel;
        Var::gameSaveData.transitionLevelActive = c.bonus;
        EnvironmentProgressionHudUI* bar = screens::BuildEnvironmentProgressionHud(gameUI->transform());
        bar->Show(3, 0);
        EXPECT_EQ(bar->levelText->text, c.text);
        // The level moves on before the second Show, so a title that was written again would
        // differ from the first.
        Var::gameSaveData.levelPack.overallLevel = c.overallLevel + 1;
        bar->Show();
        EXPECT_EQ(bar->levelText->text, c.text) << "named at the first showing only";
        engine.Destroy(bar->gameObject());
    }
}

/// The world decides when the bar shows: not in the practice race, not on a bonus level.
TEST_F(MenuSceneTest, TheWorldShowsTheProgressBarAfterThePracticeRaceButNotOnABonusLevel) {
    // The first save has no level pack and stands for the practice race. The second is at stage 1,
    // so markers 0 and 1 are complete, two of the four. The third is past practice, but its active
    // transition level keeps the bar away.
    const struct {
        const char* save;
        bool shown;
        int complete;  ///< markers in the complete colour
    } cases[] = {
        {R"({"saveVersion": "0.3", "freshInstall": false})", false, 0},
        {R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 1, "tutorialLevel": 1}, "environmentStageId": 1,
             "freshInstall": false})",
         true, 2},
        {R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 2, "tutorialLevel": 3}, "environmentStageId": 2,
             "transitionLevelActive": true, "freshInstall": false})",
         false, 0},
    };
    for (const auto& c : cases) {
        WriteFile(GameFile(), c.save);
        Var::gameSaveData.Load();
        engine.scenes().LoadScene(kGameScene);
        RunSeconds(0.5);
        const EnvironmentProgressionHudUI& bar = *The::gameUI->environmentProgressionHud;
        // Asks about the whole hierarchy, so a bar under a hidden parent counts as not shown.
        EXPECT_EQ(bar.gameObject()->activeInHierarchy(), c.shown) << c.save;
        // The markers come with the first Show, so a bar that was not shown has none to count.
        if (!c.shown) continue;
        ASSERT_EQ(bar.envProgressionLevels.size(), 4u) << "three stages and the end";
        int complete = 0;
        for (const auto& marker : bar.envProgressionLevels) complete += marker->image->color == marker->completeColor;
        EXPECT_EQ(complete, c.complete);
    }
}

}  // namespace
}  // namespace dashvale::testing
