/*
 * Checks how EnvironmentChoice picks an environment and one of its variations from a list. Stage
 * takes an environment index and a stage number, Bonus draws at random, and the result carries
 * pointers to both picks. EnvironmentWith builds the input, numbering the variation names so that
 * a pick can be recognised by name.
 */
#include <gtest/gtest.h>

#include <set>

#include "korvel/math/Random.h"
#include "world/EnvironmentChoice.h"

namespace dashvale {
namespace {

// A count of zero leaves the environment with no variations, which is how the empty case is set
// up.
EnvironmentPtr EnvironmentWith(int variations) {
    auto environment = std::make_shared<Environment>();
    for (int i = 0; i < variations; ++i) {
        Environment::EnvironmentVariation variation;
        variation.Name = "Variation" + std::to_string(i);
        environment->environmentVariations.push_back(variation);
    }
    return environment;
}

struct StageCase {
    int stageId;
    const char* expectedVariation;
};

class VariationByStageTest : public ::testing::TestWithParam<StageCase> {};

// The environment at index 1 has three variations, so the stage wraps by three: 7 leaves 1. Stage
// -1 must give 2, which a plain C++ remainder of -1 would not.
TEST_P(VariationByStageTest, StagesCycleThroughTheVariations) {
    const std::vector<EnvironmentPtr> environments{EnvironmentWith(2), EnvironmentWith(3)};
    const EnvironmentChoice choice = EnvironmentChoice::Stage(environments, 1, GetParam().stageId);
    EXPECT_EQ(choice.environment, environments[1]);
    ASSERT_TRUE(choice.variation);
    EXPECT_EQ(choice.variation->Name, GetParam().expectedVariation);
}

INSTANTIATE_TEST_SUITE_P(Stages, VariationByStageTest,
                         ::testing::Values(StageCase{0, "Variation0"}, StageCase{1, "Variation1"},
                                           StageCase{2, "Variation2"}, StageCase{3, "Variation0"},
                                           StageCase{7, "Variation1"}, StageCase{-1, "Variation2"}));

TEST(EnvironmentChoiceTest, AVariationKeepsItsEnvironmentAlive) {
    EnvironmentVariationPtr variation;
    {
        // This list owns the environment and dies with the block, so afterwards the variation
        // pointer alone has to keep it alive.
        std::vector<EnvironmentPtr> environments{EnvironmentWith(2)};
        variation = EnvironmentChoice::Stage(environments, 0, 1).variation;
    }
    ASSERT_TRUE(variation);
    EXPECT_EQ(variation->Name, "Variation1");
}

struct OutOfRangeCase {
    int environmentId;
    int expectedIndex;
};

class EnvironmentOutOfRangeTest : public ::testing::TestWithParam<OutOfRangeCase> {};

// Ids are clamped, not wrapped: in a list of three, 5 gives index 2 and -1 gives index 0.
TEST_P(EnvironmentOutOfRangeTest, AnIdOutsideTheListFallsBackToItsNearestEnd) {
    const std::vector<EnvironmentPtr> environments{EnvironmentWith(1), EnvironmentWith(1), EnvironmentWith(1)};
    EXPECT_EQ(EnvironmentChoice::Stage(environments, GetParam().environmentId, 0).environment,
              environments[static_cast<std::size_t>(GetParam().expectedIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Ids, EnvironmentOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{5, 2}, OutOfRangeCase{-1, 0}, OutOfRangeCase{1, 1}));

TEST(EnvironmentChoiceTest, NothingToChooseFromGivesNothing) {
    EXPECT_FALSE(EnvironmentChoice::Stage({}, 0, 0).environment);
    EXPECT_FALSE(EnvironmentChoice::Bonus({}).environment);
    const std::vector<EnvironmentPtr> bare{EnvironmentWith(0)};
    EXPECT_FALSE(EnvironmentChoice::Stage(bare, 0, 0).variation);
}

TEST(EnvironmentChoiceTest, BonusLevelsDrawEveryBonusEnvironmentAndVariation) {
    const std::vector<EnvironmentPtr> bonus{EnvironmentWith(2), EnvironmentWith(2)};
    // Both environments use the same variation names, so the pointer is part of the key; two
    // environments times two names make the four pairs expected below.
    std::set<std::pair<const Environment*, std::string>> seen;
    // A fixed seed makes the 200 draws repeat from run to run.
    korvel::Random::InitState(3);
    for (int draw = 0; draw < 200; ++draw) {
        const EnvironmentChoice choice = EnvironmentChoice::Bonus(bonus);
        ASSERT_TRUE(choice.variation);
        seen.emplace(choice.environment.get(), choice.variation->Name);
    }
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
}  // namespace dashvale
