/*
 * Checks that each win emote moves the rider in a way of its own and that emote ids outside the
 * range wrap around. Every dance is recorded as a flat list of bone rotations, and two dances are
 * compared by adding up the angles between matching entries. The animator is sampled at fixed
 * times instead of running frames, so a recording depends on the emote id alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/vehicles/PawnLooks.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/RiderAnimator.h"
#include "vehicles/RiderEmote.h"

namespace dashvale::testing {
namespace {

/// A catalogue rider celebrating, its bones sampled over one riding cycle.
class RiderEmoteTest : public ::testing::Test {
protected:
    /// The local rotations of chest, head and both arms at a few moments of the cycle, one after another.
    std::vector<korvel::Quaternion> Dance(int emoteId) {
        // The catalogue rider is only read; each dance is played on a fresh copy, so no trigger or
        // pose carries over.
        const CharSkin* rider = content::PawnLooks::For(engine).riders.front().get();
        CharSkin* dancer = engine.Instantiate(rider);
        RiderAnimator& animator = *dancer->skeleton->animator;
        // The id is set before the trigger, so it is in place when the win starts.
        animator.SetInteger(Pawn::EMOTE_ID_INTEGER, emoteId);
        animator.SetTrigger(Pawn::WIN_TRIGGER);
        std::vector<korvel::Quaternion> bones;
        const PawnSkeleton::Bones& rig = dancer->skeleton->bones;
        // Ten moments of four bones give 40 rotations, always in the same order, which lets
        // Difference pair them by index.
        for (float t = 0.0f; t < 1.0f; t += 0.1f) {
            animator.Sample(t);
            for (const korvel::Transform* bone : {rig.chest.Get(), rig.head.Get(), rig.handL.Get(), rig.handR.Get()}) {
                bones.push_back(bone->localRotation());
            }
        }
        engine.Destroy(dancer->gameObject());
        return bones;
    }
    static float Difference(const std::vector<korvel::Quaternion>& a, const std::vector<korvel::Quaternion>& b) {
        float degrees = 0.0f;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) degrees += korvel::math::Angle(a[i], b[i]);
        return degrees;
    }

    korvel::Engine engine;
};

TEST_F(RiderEmoteTest, EveryEmoteIsADanceOfItsOwnAndIdsWrapAround) {
    std::vector<std::vector<korvel::Quaternion>> dances;
    for (int id = 0; id < RiderEmote::COUNT; ++id) dances.push_back(Dance(id));
    for (int a = 0; a < RiderEmote::COUNT; ++a) {
        for (int b = a + 1; b < RiderEmote::COUNT; ++b) {
            // The angles of all 40 rotations add up to this, so it asks for an average of just 2.5
            // degrees per rotation.
            EXPECT_GT(Difference(dances[a], dances[b]), 100.0f)
                << RiderEmote::Name(a) << " and " << RiderEmote::Name(b) << " look alike";
        }
    }
    // One past the end is the first emote again and -1 is the last, which a plain remainder would
    // not give, as it stays negative. The third case needs more than three emotes to exist.
    const struct {
        int id, same;
    } wraps[] = {{RiderEmote::COUNT, 0}, {-1, RiderEmote::COUNT - 1}, {2 * RiderEmote::COUNT + 3, 3}};
    for (const auto& w : wraps) {
        EXPECT_LT(Difference(Dance(w.id), dances[static_cast<std::size_t>(w.same)]), 0.01f) << "emote id " << w.id;
    }
}

}  // namespace
}  // namespace dashvale::testing
