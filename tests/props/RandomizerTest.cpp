/*
 * Checks how a content template with several alternative children ends up showing just some of
 * them once it is copied. The tests build a template, put a randomizing component on its root,
 * list the root's children in it, and then look at the copy made by Instantiate. The copy has
 * children of its own, so the results also depend on the copied list pointing at those and not at
 * the template's. Depending on the component and its setting, the choice falls during Instantiate,
 * on the first frame or at an explicit call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/math/Random.h"
#include "props/ObjectRandomizer.h"
#include "props/SpawnRandomObjects.h"

namespace dashvale {
namespace {

/// A template with `count` alternatives (some of them missing) under one randomizer-carrying root.
class RandomizerTest : public ::testing::Test {
protected:
    // The children must exist before Children() can list them, so tests call this first and fill
    // the component afterwards. A count of 0 gives a bare root, which is how the empty list is
    // made.
    korvel::GameObject* Alternatives(int count) {
        korvel::GameObject* root = engine.CreateTemplate("Content");
        for (int i = 0; i < count; ++i) engine.CreateGameObject("Alternative" + std::to_string(i), root->transform());
        return root;
    }

    // Serves both to fill a list on the template and to read a copy back. The order is child
    // order, so two results can be compared index by index.
    static std::vector<korvel::Ref<korvel::GameObject>> Children(const korvel::GameObject& root) {
        std::vector<korvel::Ref<korvel::GameObject>> children;
        for (int i = 0; i < root.transform()->childCount(); ++i)
            children.push_back(root.transform()->GetChild(i)->gameObject());
        return children;
    }

    // Adds up activeSelf as 0 or 1, so each child's own flag counts, whatever the state of its
    // parents.
    static int ActiveChildren(const korvel::GameObject& root) {
        int active = 0;
        for (int i = 0; i < root.transform()->childCount(); ++i)
            active += root.transform()->GetChild(i)->gameObject()->activeSelf();
        return active;
    }

    korvel::Engine engine;
};

struct CountCase {
    int objects;
    int activeObjectCount;
    int expectedActive;
};

class RandomizerCountTest : public RandomizerTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RandomizerCountTest, ShowsAsManyAsAskedAndTheListHas) {
    const CountCase& c = GetParam();
    korvel::GameObject* original = Alternatives(c.objects);
    auto* randomizer = original->AddComponent<ObjectRandomizer>();
    // Manually keeps Instantiate from choosing, so the explicit call on the copy is what gets
    // measured.
    randomizer->randomizeOn = ObjectRandomizer::RandomizeOnType::Manually;
    randomizer->objects = Children(*original);
    randomizer->activeObjectCount = c.activeObjectCount;
    korvel::GameObject* copy = engine.Instantiate(original);
    copy->GetComponent<ObjectRandomizer>()->Randomize();
    EXPECT_EQ(ActiveChildren(*copy), c.expectedActive);
}

// Asking for 3 of 2 shows both, so the count is capped by the list; 0 hides all three, and an
// empty list is accepted and shows nothing.
INSTANTIATE_TEST_SUITE_P(Counts, RandomizerCountTest,
                         ::testing::Values(CountCase{2, 3, 2}, CountCase{3, 0, 0}, CountCase{4, 2, 2},
                                           CountCase{5, 1, 1}, CountCase{0, 2, 0}));

TEST_F(RandomizerTest, RandomizesOnlyOnce) {
    korvel::GameObject* original = Alternatives(6);
    auto* randomizer = original->AddComponent<ObjectRandomizer>();
    randomizer->randomizeOn = ObjectRandomizer::RandomizeOnType::Manually;
    randomizer->objects = Children(*original);
    randomizer->activeObjectCount = 1;
    korvel::GameObject* copy = engine.Instantiate(original);
    auto* instance = copy->GetComponent<ObjectRandomizer>();
    instance->Randomize();
    std::vector<bool> first;
    for (const auto& child : Children(*copy)) first.push_back(child->activeSelf());
    // With one of six shown, a fresh draw would most likely move the choice, so five more calls
    // leaving the same pattern means they were ignored.
    for (int again = 0; again < 5; ++again) instance->Randomize();
    std::vector<bool> later;
    for (const auto& child : Children(*copy)) later.push_back(child->activeSelf());
    EXPECT_EQ(first, later);
}

struct MomentCase {
    ObjectRandomizer::RandomizeOnType randomizeOn;
    bool randomizedWhenCreated;
    bool randomizedAfterFirstFrame;
};

class RandomizerMomentTest : public RandomizerTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(RandomizerMomentTest, RandomizesAtItsOwnMoment) {
    const MomentCase& c = GetParam();
    korvel::GameObject* original = Alternatives(3);
    auto* randomizer = original->AddComponent<ObjectRandomizer>();
    randomizer->randomizeOn = c.randomizeOn;
    randomizer->objects = Children(*original);
    korvel::GameObject* copy = engine.Instantiate(original);
    auto* instance = copy->GetComponent<ObjectRandomizer>();
    // Read before the frame runs, because this is what separates WhenCreated from FirstFrame;
    // after the frame both report true.
    EXPECT_EQ(instance->isRandomized(), c.randomizedWhenCreated);
    engine.Frame(0.02);
    EXPECT_EQ(instance->isRandomized(), c.randomizedAfterFirstFrame);
}

INSTANTIATE_TEST_SUITE_P(Moments, RandomizerMomentTest,
                         ::testing::Values(MomentCase{ObjectRandomizer::RandomizeOnType::WhenCreated, true, true},
                                           MomentCase{ObjectRandomizer::RandomizeOnType::FirstFrame, false, true},
                                           MomentCase{ObjectRandomizer::RandomizeOnType::Manually, false, false}));

TEST_F(RandomizerTest, SameSeedSameChoice) {
    korvel::GameObject* original = Alternatives(8);
    auto* randomizer = original->AddComponent<ObjectRandomizer>();
    randomizer->objects = Children(*original);
    randomizer->activeObjectCount = 3;
    std::vector<bool> runs[2];
    for (auto& run : runs) {
        // The generator's state is shared, so it is set again before each copy; otherwise the
        // second copy would start from wherever the first left it.
        korvel::Random::InitState(42);
        korvel::GameObject* copy = engine.Instantiate(original);
        for (const auto& child : Children(*copy)) run.push_back(child->activeSelf());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(RandomizerTest, RandomAlternativeShowsOneSetEntry) {
    korvel::GameObject* original = Alternatives(3);
    auto* spawner = original->AddComponent<SpawnRandomObjects>();
    spawner->objectList = Children(*original);
    // No call and no frame follow, so the single choice has to be made while the copy is being
    // created.
    korvel::GameObject* copy = engine.Instantiate(original);
    EXPECT_EQ(ActiveChildren(*copy), 1);
}

TEST_F(RandomizerTest, RandomAlternativeOfOnlyEmptyEntriesGivesUp) {
    korvel::GameObject* original = Alternatives(2);
    auto* spawner = original->AddComponent<SpawnRandomObjects>();
    // With nothing but nulls to draw, the search for a usable entry has to end by itself.
    spawner->objectList = {nullptr, nullptr, nullptr};
    korvel::GameObject* copy = engine.Instantiate(original);
    EXPECT_EQ(ActiveChildren(*copy), 2);  // entries that are not in the list are left alone
}

}  // namespace
}  // namespace dashvale
