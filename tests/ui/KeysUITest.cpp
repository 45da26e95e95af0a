/*
 * Checks the race's key counter on the game's interface: which of its three slots show a key, how
 * a key flies into its slot and what a hidden counter does with one. The tests write the held
 * count into the global save, call the counter and run frames up to the moment to be checked. The
 * save comes first because the slots are filled from it.
 */
#include <gtest/gtest.h>

#include "catalogue/ResourceManager.h"
#include "content/items/ItemTemplates.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiAnimator.h"
#include "services/GameEffect.h"
#include "ui/GameUiFixture.h"
#include "ui/KeyIndicator.h"

namespace dashvale::testing {
namespace {

/// The race's key counter as the game lays it out, shown, with the catalogue's flying key.
class KeysUITest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        content::items::ItemTemplates::For(engine).AddTo(*resources);
        keys().Show();
        Run(0.1);
    }
    void TearDown() override {
        // The global would otherwise go on pointing at this test's manager after the base has torn
        // the game down.
        The::resources = nullptr;
        GameUiTest::TearDown();
    }

    KeysUI& keys() { return *gameUI->keys; }
    KeyIndicator& slot(int index) { return *keys().keyIndicators[static_cast<std::size_t>(index)]; }
    bool Filled(int index) { return slot(index).active->activeInHierarchy(); }
    /// The key flying to the counter, if one is under way.
    GameEffect* Flyer() { return keys().GetComponentInChildren<GameEffect>(); }
    /// A point of the flight, about the canvas centre.
    korvel::Vector2 Where(const korvel::Component& element) {
        // Taking off half the canvas size gives an offset from the centre, so the viewport point
        // (0.2, 0.3) is expected at (-0.3 * width, -0.2 * height).
        return element.GetComponent<korvel::RectTransform>()->rect().center() - gameUI->canvas->size() * 0.5f;
    }

    ResourceManager* resources = nullptr;
};

TEST_F(KeysUITest, EachSlotShowsItsKeyExactlyWhileTheSaveHoldsMoreKeysThanItsPlace) {
    ASSERT_EQ(keys().keyIndicators.size(), 3u);
    // Slot i is filled while held > i: with 1 key only slot 0 passes. Counts beyond the slots fill
    // all three, and negative ones fill none.
    const struct {
        int held;
        bool filled[3];
    } cases[] = {
        {0, {false, false, false}}, {1, {true, false, false}}, {3, {true, true, true}},
        {7, {true, true, true}},    {-2, {false, false, false}},
    };
    for (const auto& c : cases) {
        Var::gameSaveData.keyCount = c.held;
        keys().RefreshKeys();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Filled(i), c.filled[i]) << c.held << " keys held, slot " << i;
            EXPECT_TRUE(slot(i).inActive->activeInHierarchy()) << "the empty slot is always there";
        }
    }
}

TEST_F(KeysUITest, AKeyFliesOnABowIntoItsSlotWhichThenBounces) {
    const struct {
        korvel::Vector2 from;  ///< viewport point
        int keyID;
        int lands;
        bool warned;
    } cases[] = {
        {{0.2f, 0.3f}, 0, 0, false},
        {{0.8f, 0.6f}, 2, 2, false},
        {{0.5f, 0.5f}, 5, 2, true},  // no such slot: the last one
        {{0.3f, 0.2f}, -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyID);
        log.Clear();
        // The smallest count that fills the landing slot: key 5 lands in slot 2, so 3 keys are
        // held.
        Var::gameSaveData.keyCount = c.lands + 1;
        keys().KeyAddAnimation(korvel::Vector3(c.from.x, c.from.y, 0.0f), c.keyID, false);
        ASSERT_NE(Flyer(), nullptr);
        // Shorter than the flight's delay, so the key still stands where it set out.
        Run(0.05);
        const korvel::Vector2 start = Where(*Flyer());
        const korvel::Vector2 size = gameUI->canvas->size();
        EXPECT_NEAR(start.x, (c.from.x - 0.5f) * size.x, 1.0f);
        EXPECT_NEAR(start.y, (c.from.y - 0.5f) * size.y, 1.0f);
        Run(KeysUI::FLIGHT_DELAY + 0.3);  // about half way
        const korvel::Vector2 target = Where(slot(c.lands));
        const korvel::Vector2 now = Where(*Flyer());
        // The bow is sideways only: where the straight line would be at this height, and how far off it is.
        const float onLine = start.x + (now.y - start.y) / (target.y - start.y) * (target.x - start.x);
        const float outwards = start.x <= 0.0f ? 1.0f : -1.0f;  // to the right from the left half, and back
        EXPECT_GT((now.x - onLine) * outwards, 100.0f) << "bowed out to the side, by " << now.x - onLine;
        Run(0.5);
        EXPECT_EQ(Flyer(), nullptr) << "landed and gone";
        EXPECT_TRUE(Filled(c.lands));
        EXPECT_TRUE(slot(c.lands).animator->IsInState("Collect"));
        EXPECT_EQ(log.Contains(korvel::LogLevel::Warning, "does not exist"), c.warned);
        // Lets the bounce end, since the next case may land in the same slot.
        Run(0.5);
    }
}

TEST_F(KeysUITest, AHiddenCounterTakesTheKeyWithoutAFlight) {
    keys().Hide(true);
    Run(KeysUI::HIDE_TIME + 0.05);
    ASSERT_FALSE(keys().gameObject()->activeSelf());
    Var::gameSaveData.keyCount = 1;
    keys().KeyAddAnimation(korvel::Vector3(0.5f, 0.5f, 0.0f), 0, false);
    EXPECT_EQ(Flyer(), nullptr);
    EXPECT_FALSE(log.Contains(korvel::LogLevel::Warning, "Coroutine couldn't be started"));
    // Filled needs the whole hierarchy active, so the slot can be checked only once the counter
    // shows again.
    keys().Show();
    EXPECT_TRUE(Filled(0));
}

}  // namespace
}  // namespace dashvale::testing
