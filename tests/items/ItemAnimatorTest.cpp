/*
 * Checks how an item's pose turns and scales by sampling its animator at chosen clock values
 * instead of running frames. The fixture puts a scaled child under an item and hands it to the
 * animator as the pose. Each case sets an offset or a state, samples once and reads the child's
 * heading or scale.
 */
#include "items/ItemAnimator.h"

#include <gtest/gtest.h>

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/UiAnimator.h"

namespace dashvale {
namespace {

class ItemAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        korvel::GameObject* object = engine.CreateGameObject("Item");
        pose = engine.CreateGameObject("Graphics", object->transform())->transform();
        // A rest scale other than one tells a state that multiplies the rest pose from one that
        // overwrites it.
        pose->SetLocalScale(korvel::Vector3(2.0f));
        animator = object->AddComponent<ItemAnimator>();
        animator->pose = pose;
        animator->cycleLength = 2.0f;
        animator->turnPerCycle = 360.0f;
        animator->bobHeight = 0.5f;
    }
    // The clock is static, so a value left here would carry over into the next test.
    void TearDown() override { korvel::Time::time = 0.0f; }

    float Heading() const { return korvel::math::ToEuler(pose->localRotation()).y; }

    korvel::Engine engine;
    korvel::Transform* pose = nullptr;
    ItemAnimator* animator = nullptr;
};

TEST_F(ItemAnimatorTest, NeighboursSpinOutOfStepByTheirOffset) {
    const struct {
        float offset;  ///< of a cycle
        float time;    ///< s
        float heading;
    } cases[] = {
        {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 90.0f}, {0.25f, 0.0f, 90.0f}, {0.5f, 0.5f, 270.0f},
    };
    // A 2 s cycle turns 360 degrees, so 0.5 s gives 90; an offset of 0.5 adds half a turn, which
    // makes 270.
    for (const auto& c : cases) {
        animator->SetFloat(ItemAnimator::ANIM_OFFSET_FLOAT, c.offset);
        animator->Sample(c.time);
        EXPECT_NEAR(Heading(), c.heading, 0.01f) << "offset " << c.offset << " at " << c.time << " s";
    }
}

TEST_F(ItemAnimatorTest, OneShotStatesScaleTheRestPoseAndPlayJumpsIntoTheIdleCycle) {
    // Starting at 10 s proves that a state's age counts from its trigger: counted from zero,
    // Appear would be long finished at its first sample.
    korvel::Time::time = 10.0f;
    const struct {
        const char* state;
        float after;  ///< s
        float scale;  ///< of the rest pose
    } cases[] = {
        {"Appear", 0.0f, 0.0f},
        {"Appear", ItemAnimator::APPEAR_TIME, 1.0f},
        {"Disappear", ItemAnimator::DISAPPEAR_TIME, 0.0f},
        {"Disappear", 5.0f, 0.0f},  // gone it stays
        {"Collect", ItemAnimator::COLLECT_TIME, 0.0f},
        {"Idle", 3.0f, 1.0f},
    };
    // The cases share one animator, so Idle must also bring the scale back from the 0 that Collect
    // left.
    for (const auto& c : cases) {
        animator->SetTrigger(korvel::UiAnimator::StringToHash(c.state));
        animator->Sample(korvel::Time::time + c.after);
        EXPECT_NEAR(pose->localScale().x, 2.0f * c.scale, 1e-4f) << c.state << " after " << c.after << " s";
    }
    animator->Play(ItemAnimator::IDLE_STATE, 0.75f);
    animator->Sample(korvel::Time::time);
    EXPECT_NEAR(Heading(), 270.0f, 0.01f) << "three quarters into the cycle";
}

}  // namespace
}  // namespace dashvale
