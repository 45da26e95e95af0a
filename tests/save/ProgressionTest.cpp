/*
 * Checks what wins, losses and upgrades do to the shared save record and to the file written from
 * it. A test sets the tuning values and the links that stand for the game's catalogues, fills the
 * record, calls one of the progression functions and compares the record with a table. Functions
 * that change progress also save it, so many tests read the JSON file back as well. Because the
 * record and the links outlive a single case, the loops set again whatever the next case depends
 * on, and some cases deliberately build on the wins before them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "save/SaveFixture.h"

namespace dashvale {
namespace {

class ProgressionTest : public testing::SaveTest {};
using Strings = std::vector<std::string>;

/// Where a run of wins has got to.
struct Stage {
    int overallLevel;
    int environmentStageId;
    bool transitionLevelActive;
    int environmentId;
    // Lets whole runs of stages be compared as vectors in one expectation.
    friend bool operator==(const Stage&, const Stage&) = default;
    // Makes a failed comparison print readable stages instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Stage& s) {
        return out << "{level " << s.overallLevel << ", stage " << s.environmentStageId
                   << (s.transitionLevelActive ? ", bonus" : "") << ", environment " << s.environmentId << "}";
    }
};

// Copies the four values out of the record, so a stage already collected does not change with the
// next win.
Stage Current() {
    const Var::GameSaveData& save = Var::gameSaveData;
    return {save.levelPack.overallLevel, save.environmentStageId, save.transitionLevelActive, save.environmentId};
}

TEST_F(ProgressionTest, ProgressionCycles) {
    struct Case {
        int stageCount;
        int environmentCount;
        std::vector<Stage> afterEachWin;
    };
    // Each row lists the state after every win. With 3 stages and 2 environments, the wins on
    // stages 0 and 1 move on one stage, and the win on stage 2 only switches the bonus level on.
    // Winning the bonus level raises the overall level to 3, returns to stage 0 and enters
    // environment 1. The next bonus win wraps from environment 1 back to 0. With a single stage
    // each ordinary win leads straight to the bonus level, and with no environments at all the id
    // stays 0.
    const Case cases[] = {
        {3, 2, {{1, 1, false, 0}, {2, 2, false, 0}, {2, 2, true, 0}, {3, 0, false, 1}, {4, 1, false, 1},
                {5, 2, false, 1}, {5, 2, true, 1}, {6, 0, false, 0}}},
        {3, 1, {{1, 1, false, 0}, {2, 2, false, 0}, {2, 2, true, 0}, {3, 0, false, 0}}},
        {1, 3, {{0, 0, true, 0}, {1, 0, false, 1}, {1, 0, true, 1}, {2, 0, false, 2}, {2, 0, true, 2},
                {3, 0, false, 0}}},
        {2, 0, {{1, 1, false, 0}, {1, 1, true, 0}, {2, 0, false, 0}}},
    };
    for (const Case& c : cases) {
        tuning.config.environmentStageCount = c.stageCount;
        Var::links.catalogueEnvironmentCount = [&] { return c.environmentCount; };
        Var::gameSaveData = Var::GameSaveData();
        // Until the tutorials are finished a win counts towards them instead of towards the basic
        // level, which would upset the count checked below.
        Var::gameSaveData.levelPack.allTutorialsFinished = true;
        std::vector<Stage> reached;
        int stagesWon = 0;
        for (std::size_t win = 0; win < c.afterEachWin.size(); ++win) {
            // Has to be read before AdvanceLevel, which may flip the flag: the level just won is
            // what counts, not the one that comes next.
            stagesWon += Var::gameSaveData.transitionLevelActive ? 0 : 1;
            Var::AdvanceLevel();
            reached.push_back(Current());
        }
        EXPECT_EQ(reached, c.afterEachWin) << c.stageCount << " stages, " << c.environmentCount << " environments";
        EXPECT_EQ(Var::gameSaveData.levelPack.basicLevel, stagesWon) << "bonus levels are not basic levels";
        // The file must agree with the last stage reached, which shows that AdvanceLevel saves by
        // itself.
        EXPECT_EQ(ReadJson(GameFile())["levelPack"]["overallLevel"], reached.back().overallLevel);
    }
}

TEST_F(ProgressionTest, TutorialsCountWonStagesAndPayCoins) {
    Var::links.tutorialLevelCount = [] { return 3; };
    Var::links.catalogueEnvironmentCount = [] { return 2; };
    struct Step {
        int tutorialLevel;
        bool allTutorialsFinished;
        int basicLevel;
        double coins;
    };
    // With three stages per environment the third win leads to the bonus level, which tutorials ignore.
    const Step expected[] = {{1, false, 0, 150}, {2, false, 0, 300}, {3, true, 0, 450}, {3, true, 0, 450},
                             {3, true, 1, 450}};
    for (const Step& step : expected) {
        Var::AdvanceLevel();
        const Var::LevelPack& pack = Var::gameSaveData.levelPack;
        EXPECT_EQ(pack.tutorialLevel, step.tutorialLevel);
        EXPECT_EQ(pack.allTutorialsFinished, step.allTutorialsFinished);
        EXPECT_EQ(pack.basicLevel, step.basicLevel);
        EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), step.coins);
    }
}

TEST_F(ProgressionTest, TutorialCoinsAndAnEmptyTutorialList) {
    tuning.config.tutorialCoins = 12.5f;
    Var::gameSaveData.levelPack.lostInARow = 4;
    Var::AdvanceLevel();
    EXPECT_TRUE(Var::gameSaveData.levelPack.allTutorialsFinished) << "no tutorial levels: the first win ends them";
    EXPECT_EQ(Var::gameSaveData.levelPack.tutorialLevel, 1);
    // Read from the list directly, because GetCurrency rounds down and would show 12.
    EXPECT_EQ(Var::gameSaveData.currency[0].amount, 12.5);
    EXPECT_EQ(Var::gameSaveData.levelPack.lostInARow, 0);
    EXPECT_EQ(ReadJson(GameFile())["currency"][0]["amount"], 12.5);
}

TEST_F(ProgressionTest, RandomizedContentSetQueue) {
    struct Case {
        int randomizedContentLevel;
        Strings queue;
        Strings after;
    };
    // The front entry is dropped only when the level is a positive multiple of three: 3, 6 and 9
    // remove ContentSet0, while 0, 1, 4 and -3 leave the queue as it was. An empty queue at level
    // 3 stays empty.
    const Case cases[] = {
        {3, {"ContentSet0", "ContentSet10"}, {"ContentSet10"}},
        {6, {"ContentSet0", "ContentSet10"}, {"ContentSet10"}},
        {9, {"ContentSet0"}, {}},
        {0, {"ContentSet0", "ContentSet10"}, {"ContentSet0", "ContentSet10"}},
        {4, {"ContentSet0", "ContentSet10"}, {"ContentSet0", "ContentSet10"}},
        {1, {"ContentSet0"}, {"ContentSet0"}},
        {-3, {"ContentSet0"}, {"ContentSet0"}},
        {3, {}, {}},
    };
    for (const Case& c : cases) {
        Var::links.randomizedContentLevel = [&] { return c.randomizedContentLevel; };
        Var::gameSaveData.randomizedContentSets = c.queue;
        Var::AdvanceLevel();
        EXPECT_EQ(Var::gameSaveData.randomizedContentSets, c.after) << c.randomizedContentLevel;
        EXPECT_EQ(ReadJson(GameFile())["randomizedContentSets"], c.after) << c.randomizedContentLevel;
    }
}

TEST_F(ProgressionTest, CountersAtTheTopOfTheRangeStayThere) {
    constexpr int top = std::numeric_limits<int>::max();
    Var::gameSaveData.levelPack.overallLevel = top;
    Var::gameSaveData.levelPack.basicLevel = top;
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    Var::gameSaveData.environmentStageId = 0;
    // With the lowest int as the stage count, stage 0 already counts as the last one, so the first
    // win leads to the bonus level. Subtracting one from this count would not fit in an int.
    tuning.config.environmentStageCount = std::numeric_limits<int>::lowest();
    Var::AdvanceLevel();
    EXPECT_TRUE(Var::gameSaveData.transitionLevelActive);
    // This win is the bonus level, the one that would raise the overall level; the win before it
    // was the one that would raise the basic level. Both stay at the top instead of wrapping round
    // to a negative number.
    Var::AdvanceLevel();
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, top);
    EXPECT_EQ(Var::gameSaveData.levelPack.basicLevel, top);
}

TEST_F(ProgressionTest, SkillSteps) {
    struct Case {
        float start;
        const char* races;  ///< W won, L lost
        float skill;
    };
    // A loss takes 0.05 and a win gives 0.025, and the result is held between 0.5 and 1. Ten
    // losses bring 1.0 down to 0.5 and the eleventh changes nothing. The limit applies at each
    // step, not at the end: from 0.5, "LW" gives 0.525 because the loss had no effect, while from
    // 1.0 it gives 0.975.
    const Case cases[] = {
        {1.0f, "L", 0.95f},  {1.0f, "LLLLLLLLLLL", 0.5f}, {0.5f, "WW", 0.55f}, {1.0f, "W", 1.0f},
        {0.99f, "W", 1.0f},  {0.52f, "L", 0.5f},          {0.5f, "LW", 0.525f}, {1.0f, "LW", 0.975f},
    };
    for (const Case& c : cases) {
        Var::gameSaveData.playerSkill = c.start;
        for (const char* race = c.races; *race; ++race) {
            if (*race == 'W') {
                Var::IncreasePlayerSkill();
            } else {
                Var::DecreasePlayerSkill();
            }
        }
        EXPECT_FLOAT_EQ(Var::gameSaveData.playerSkill, c.skill) << c.start << " " << c.races;
        EXPECT_FLOAT_EQ(ReadJson(GameFile())["playerSkill"].get<float>(), c.skill) << c.start << " " << c.races;
    }
}

TEST_F(ProgressionTest, RewardLevels) {
    struct Case {
        const char* name;
        Strings adSkins;
        Strings vehicles;
        Strings charSkins;
        Strings expectedAdSkins;
        int expectedXpLevel;
    };
    // The reward is the first catalogue item, in the order Bus, Robot, Cape, that is not yet a
    // vehicle, a rider or a pending reward. It joins the pending list and the level rises by one.
    // When nothing is left the level stays at 0, yet the experience is still spent.
    const Case cases[] = {
        {"first reward", {}, {"Skateboard"}, {"Stickman"}, {"Bus"}, 1},
        {"owned vehicles are skipped", {}, {"Bus"}, {}, {"Robot"}, 1},
        {"owned riders and pending rewards are skipped", {"Bus"}, {}, {"Robot"}, {"Bus", "Cape"}, 1},
        {"everything owned or pending", {"Cape"}, {"Bus"}, {"Robot"}, {"Cape"}, 0},
    };
    for (const Case& c : cases) {
        Var::links.catalogueRewardItems = [] { return Strings{"Bus", "Robot", "Cape"}; };
        Var::gameSaveData = Var::GameSaveData();
        Var::gameSaveData.unlockedAdSkins = c.adSkins;
        Var::gameSaveData.unlockedVehicles = c.vehicles;
        Var::gameSaveData.unlockedCharSkins = c.charSkins;
        Var::gameSaveData.experience = 120;

        Var::AdvanceRewardLevel();

        EXPECT_EQ(Var::gameSaveData.unlockedAdSkins, c.expectedAdSkins) << c.name;
        EXPECT_EQ(Var::gameSaveData.xpLevel, c.expectedXpLevel) << c.name;
        EXPECT_EQ(Var::gameSaveData.experience, 0) << c.name;
        EXPECT_EQ(ReadJson(GameFile())["experience"], 0) << c.name;
    }
}

TEST_F(ProgressionTest, GemRewardPerPlace) {
    struct Case {
        int reward3rdPlace;
        int place;
        int gems;
    };
    constexpr int top = std::numeric_limits<int>::max();
    // First and second place pay a fixed 20 and 15, whatever the third-place reward is. From third
    // place down the reward drops by one per place but never under 2: with 10 for third, place 10
    // pays 10 - 7 = 3 and place 11 pays 2. Places below 1 pay as fourth place does, so 0 and -5
    // give 9. The rows with the largest int check that no step overflows.
    const Case cases[] = {
        {10, 1, 20}, {10, 2, 15}, {10, 3, 10}, {10, 4, 9},  {10, 5, 8},         {10, 10, 3},
        {10, 11, 2}, {10, 50, 2}, {10, 0, 9},  {10, -5, 9}, {10, top, 2},       {2, 4, 2},
        {2, 2, 15},  {1, 4, 2},   {top, 4, top - 1},        {top, -top, top - 1},
    };
    for (const Case& c : cases) {
        tuning.config.reward3rdPlace = c.reward3rdPlace;
        EXPECT_EQ(Var::GetRaceGemReward(c.place), c.gems) << "3rd place " << c.reward3rdPlace << ", place " << c.place;
    }
}

TEST_F(ProgressionTest, UpgradePrices) {
    // The price is 200 per level with no lower limit, so level -1 costs -200. The last row is too
    // large for an int, so the product has to be formed as a double.
    const std::pair<int, double> cases[] = {{1, 200}, {2, 400}, {3, 600}, {10, 2000}, {0, 0}, {-1, -200},
                                            {std::numeric_limits<int>::max(), 429496729400.0}};
    for (const auto& [level, price] : cases) EXPECT_EQ(Var::GetUpgradePrice(level), price) << level;
}

TEST_F(ProgressionTest, UpgradeValues) {
    struct Case {
        UpgradeType type;
        int level;
        float value;
    };
    // With n as the level minus one, Speed follows 20n / (n + 10) and StartBoost 10n / (n + 7):
    // Speed at level 11 gives 200 / 20 = 10, and StartBoost at level 8 gives 70 / 14 = 5. Both
    // start at 0 and flatten out as levels rise. CoinBonus is a factor that starts at 1 and grows
    // by 0.1 a level. An unknown type gives the neutral factor 1.
    const Case cases[] = {
        {UpgradeType::Speed, 1, 0.0f},       {UpgradeType::Speed, 2, 20.0f / 11.0f},
        {UpgradeType::Speed, 11, 10.0f},     {UpgradeType::StartBoost, 1, 0.0f},
        {UpgradeType::StartBoost, 8, 5.0f},  {UpgradeType::StartBoost, 15, 6.6666665f},
        {UpgradeType::CoinBonus, 1, 1.0f},   {UpgradeType::CoinBonus, 2, 1.1f},
        {UpgradeType::CoinBonus, 5, 1.4f},   {static_cast<UpgradeType>(7), 3, 1.0f},
    };
    for (const Case& c : cases) {
        // All three levels are set, so whichever one a type reads holds the level of the case.
        Var::gameSaveData.speedUpgradeLevel = c.level;
        Var::gameSaveData.flipRewardUpgradeLevel = c.level;
        Var::gameSaveData.startBoostUpgradeLevel = c.level;
        EXPECT_FLOAT_EQ(Var::GetUpgradeValue(c.type), c.value) << static_cast<int>(c.type) << " at " << c.level;
    }
    EXPECT_EQ(Var::GetUpgradeLevel(static_cast<UpgradeType>(7)), 0);
}

TEST_F(ProgressionTest, AnUpgradeCurveWithoutADenominatorIsWorthNothing) {
    // The multiplier is the number added to n in the denominator. Speed at level 1 gives 0 + 0 and
    // StartBoost at level 3 gives 2 - 2, so both would divide by zero and must return 0 instead.
    tuning.config.playerSpeedUpgradeMultiplier = 0.0f;
    tuning.config.playerSpeedStartBoostMultiplier = -2.0f;
    Var::gameSaveData.speedUpgradeLevel = 1;
    Var::gameSaveData.startBoostUpgradeLevel = 3;
    EXPECT_EQ(Var::GetUpgradeValue(UpgradeType::Speed), 0.0f);
    EXPECT_EQ(Var::GetUpgradeValue(UpgradeType::StartBoost), 0.0f);
    Var::gameSaveData.speedUpgradeLevel = 2;
    // One level on, the denominator is 1 + 0, and the curve gives 20 / 1.
    EXPECT_FLOAT_EQ(Var::GetUpgradeValue(UpgradeType::Speed), 20.0f);
}

TEST_F(ProgressionTest, RateUs) {
    struct Case {
        bool showed;
        int overallLevel;
        int afterLevel;
        bool show;
    };
    // The prompt shows once the overall level has reached the configured level, equality included,
    // and only if it was not shown before. With a configured level of 0 it shows even before the
    // first win.
    const Case cases[] = {{false, 0, 1, false}, {false, 1, 1, true}, {false, 5, 1, true},
                          {true, 5, 1, false},  {false, 0, 0, true}, {false, 3, 4, false}};
    for (const Case& c : cases) {
        Var::gameSaveData.showedRateUs = c.showed;
        Var::gameSaveData.levelPack.overallLevel = c.overallLevel;
        tuning.config.rate_us_after_level = c.afterLevel;
        EXPECT_EQ(Var::ShouldShowRateUs(), c.show) << c.showed << " " << c.overallLevel << " " << c.afterLevel;
    }
}

}  // namespace
}  // namespace dashvale
