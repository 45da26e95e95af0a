/*
 * Checks which content set is chosen for a player's overall level: the set with the highest start
 * level reached, or, past the last set, the front of a randomized queue. The fixture writes the
 * level into the global save data, calls the chooser and then inspects the queue that the call may
 * have filled, pruned or saved. Level and queue both live in that global, so consecutive calls
 * within one test build on each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "save/SaveFixture.h"

namespace dashvale::testing {
namespace {

// The set has no contents, since the choice depends on its start level, its key and whether it may
// be randomized.
ContentSetPtr SetFrom(int level, bool randomized = true) {
    auto set = std::make_shared<ContentSet>();
    set->Initialize(level, randomized, {});
    return set;
}

class ContentSetChoiceTest : public SaveTest {
protected:
    // GetContentSet takes no level argument, so the level has to be in the save data before the
    // call. It stays there afterwards.
    ContentSetPtr At(int level, const std::vector<ContentSetPtr>& list, bool finishLine = false) {
        Var::gameSaveData.levelPack.overallLevel = level;
        return ResourceManager::GetContentSet(list, finishLine);
    }

    // A reference to the live queue, so a test can seed it before a choice as well as read it.
    std::vector<std::string>& queue() { return Var::gameSaveData.randomizedContentSets; }

    // Deliberately out of order: the choice sorts them.
    std::vector<ContentSetPtr> sets = {SetFrom(10), SetFrom(0), SetFrom(20)};
};

struct LevelCase {
    int level;
    int expectedFrom;  ///< start level of the chosen set; -1 for none
    bool rotation;     ///< the level is past the last set, so the rotation applies
};

class ContentSetByLevelTest : public ContentSetChoiceTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ContentSetByLevelTest, UsesTheMostAdvancedSetReached) {
    const LevelCase& c = GetParam();
    const ContentSetPtr chosen = At(c.level, sets);
    ASSERT_TRUE(chosen);
    // The queue's order decides which set a rotation gives, so for those rows expectedFrom is not
    // compared.
    if (!c.rotation) {
        EXPECT_EQ(chosen->availableFromLevel, c.expectedFrom);
    }
    EXPECT_EQ(queue().empty(), !c.rotation);
}

// The rows sit on the edges: 9 is the last level before the set from 10, and with the highest
// start level at 20, level 22 still gets that set while 23 begins the rotation.
INSTANTIATE_TEST_SUITE_P(Levels, ContentSetByLevelTest,
                         ::testing::Values(LevelCase{0, 0, false}, LevelCase{9, 0, false}, LevelCase{15, 10, false},
                                           LevelCase{22, 20, false}, LevelCase{23, 0, true},
                                           LevelCase{90, 0, true}));

TEST_F(ContentSetChoiceTest, NoSetBeforeTheLowestStartLevel) {
    EXPECT_FALSE(At(3, {SetFrom(5), SetFrom(8)}));
}

// Sets built separately from the same level share a key, so a saved key can still find its set in
// a list built later.
TEST_F(ContentSetChoiceTest, KeysFollowTheStartLevel) {
    EXPECT_EQ(SetFrom(7)->key, "ContentSet7");
    EXPECT_EQ(SetFrom(7)->key, SetFrom(7)->key);
}

TEST_F(ContentSetChoiceTest, RotationQueuesEverySetOnceAndUsesTheFirst) {
    const ContentSetPtr chosen = At(23, sets);
    ASSERT_EQ(queue().size(), 3u);
    // Sorting a copy leaves the real queue untouched, because its front is compared with the
    // chosen set below.
    std::vector<std::string> keys = queue();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"ContentSet0", "ContentSet10", "ContentSet20"}));
    EXPECT_EQ(chosen->key, queue().front());
    // The queue only moves when a level is completed, so the next builds use the same set.
    EXPECT_EQ(At(24, sets), chosen);
}

// ContentSet7 matches no set in the list and is dropped, which moves ContentSet10 to the front.
TEST_F(ContentSetChoiceTest, RotationPrunesKeysOfSetsThatAreGone) {
    queue() = {"ContentSet7", "ContentSet10"};
    const ContentSetPtr chosen = At(30, sets);
    EXPECT_EQ(queue(), (std::vector<std::string>{"ContentSet10"}));
    EXPECT_EQ(chosen->availableFromLevel, 10);
}

// Level 40 is far past the last start level, but with nothing to rotate the queue is not even
// pruned: the unmatched ContentSet99 stays.
TEST_F(ContentSetChoiceTest, WithoutRandomizableSetsTheHighestServesAndTheQueueStays) {
    queue() = {"ContentSet99"};
    const std::vector<ContentSetPtr> fixed = {SetFrom(0, false), SetFrom(20, false)};
    EXPECT_EQ(At(40, fixed)->availableFromLevel, 20);
    EXPECT_EQ(queue(), (std::vector<std::string>{"ContentSet99"}));
}

TEST_F(ContentSetChoiceTest, FinishLineSetsNeverRotate) {
    EXPECT_EQ(At(60, sets, true)->availableFromLevel, 20);
    EXPECT_TRUE(queue().empty());
}

// The test makes no save call of its own, so the choice itself must have written the new queue to
// disk.
TEST_F(ContentSetChoiceTest, RotationQueueIsSaved) {
    At(23, sets);
    const std::optional<std::string> saved = korvel::AtomicFile::Read(folder / "SaveData.json");
    ASSERT_TRUE(saved);
    const nlohmann::json written = nlohmann::json::parse(*saved);
    EXPECT_EQ(written.at("randomizedContentSets").get<std::vector<std::string>>(), queue());
}

TEST_F(ContentSetChoiceTest, StartLevelsAtTheEndsOfTheIntRangeNeitherOverflowNorStopTheChoice) {
    korvel::Engine engine;
    korvel::GameObject* flow = engine.CreateGameObject("GameLogic");
    flow->SetActive(false);  // only its state is needed
    GameLogic* logic = flow->AddComponent<GameLogic>();
    The::gameLogic = logic;
    constexpr int kHighest = std::numeric_limits<int>::max();
    constexpr int kLowest = std::numeric_limits<int>::lowest();
    const std::vector<ContentSetPtr> extremes = {SetFrom(kLowest), SetFrom(kHighest)};

    const ContentSetPtr early = At(0, extremes);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->availableFromLevel, kLowest);
    EXPECT_TRUE(At(kHighest, extremes));
    EXPECT_EQ(logic->randomizedContentLevel, 1);
    // 5 minus the lowest int is 2147483653, more than an int can hold, so the distance past the
    // set has to stop at 2147483647.
    EXPECT_TRUE(At(5, {SetFrom(kLowest)}));
    EXPECT_EQ(logic->randomizedContentLevel, kHighest) << "held at the top rather than wrapped";
    // The component came from the local engine while this pointer is global, so it is cleared
    // before the engine goes out of scope.
    The::gameLogic = nullptr;
}

}  // namespace
}  // namespace dashvale::testing
