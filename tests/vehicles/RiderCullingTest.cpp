/*
 * Checks when a rider's bones are moved although nothing is drawn. The pose of an opponent's rider
 * is skipped, while a rider without a racer and the player's rider are posed. With a render system
 * present, the player's rider waits until its pose is asked for. Each test compares local bone
 * rotations before and after a run of frames, and the racer exists only so that the rider has an
 * owner of the right type.
 */
#include <gtest/gtest.h>

#include "content/vehicles/PawnLooks.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/RenderSystem.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/RiderAnimator.h"

namespace dashvale::testing {
namespace {

/// A catalogue rider run through real frames with no window to draw it: alone as the shop shows one, or in
/// the seat of a racer whose own hooks stay silent.
class RiderCullingTest : public ::testing::Test {
protected:
    // The kind of racer set as the rider's owner; None leaves the owner of the catalogue rider's
    // copy untouched.
    enum class Seat { None, Opponent, Player };

    /// How far the rider's chest and arms turned over a second of frames.
    float PoseChange(Seat seat) {
        // The rider is a copy of its own, not a child of the holder, so switching the holder off
        // silences the racer but not the rider.
        CharSkin* rider = engine.Instantiate(content::PawnLooks::For(engine).riders.front().get());
        korvel::GameObject* holder = engine.CreateGameObject("Holder");
        holder->SetActive(false);  // the racer is only an owner here
        if (seat == Seat::Opponent) rider->pawnOwner = engine.CreateGameObject("Racer", holder->transform())->AddComponent<Opponent>();
        if (seat == Seat::Player) rider->pawnOwner = engine.CreateGameObject("Racer", holder->transform())->AddComponent<Player>();
        const PawnSkeleton::Bones& rig = rider->skeleton->bones;
        const korvel::Transform* bones[] = {rig.chest.Get(), rig.handL.Get(), rig.handR.Get()};
        // A few frames to settle, so that the rider's first pose does not count as movement.
        for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
        std::vector<korvel::Quaternion> before;
        for (const korvel::Transform* bone : bones) before.push_back(bone->localRotation());
        for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
        float degrees = 0.0f;
        // Angles are summed over the three bones and never cancel out, so any turn of any bone
        // raises the total.
        for (std::size_t i = 0; i < before.size(); ++i) degrees += korvel::math::Angle(before[i], bones[i]->localRotation());
        engine.Destroy(rider->gameObject());
        engine.Destroy(holder);
        // Gives the engine a frame after the destroy calls before the next case puts its own rider
        // in.
        engine.Frame(1.0 / 60.0);
        return degrees;
    }

    korvel::Engine engine;
};

TEST_F(RiderCullingTest, OnlyAnOpponentsRiderThatNobodySeesStandsStill) {
    const struct {
        const char* what;
        Seat seat;
        bool moves;
    } cases[] = {
        {"a rider outside any racer (the shop, the menus) rides on", Seat::None, true},
        {"the player's rider is posed, for its hands hold what it grabs", Seat::Player, true},
        {"an opponent's rider that no frame draws is not posed", Seat::Opponent, false},
    };
    for (const auto& c : cases) {
        const float change = PoseChange(c.seat);
        if (c.moves) {
            EXPECT_GT(change, 1.0f) << c.what;
        } else {
            // Compared exactly, because a skipped pose leaves the bones untouched; even a slight
            // movement should fail.
            EXPECT_EQ(change, 0.0f) << c.what;
        }
    }
}

TEST_F(RiderCullingTest, WithNothingDrawnThePlayersRiderTakesTheFramesPoseWhenItsBonesAreRead) {
    // The test above has no render system at all, and there the player's rider is posed by the
    // frames themselves. With one present, the pose is left until it is needed.
    korvel::RenderSystem renderer{engine, nullptr};  // a run without a window
    CharSkin* rider = engine.Instantiate(content::PawnLooks::For(engine).riders.front().get());
    korvel::GameObject* holder = engine.CreateGameObject("Holder");
    holder->SetActive(false);
    rider->pawnOwner = engine.CreateGameObject("Racer", holder->transform())->AddComponent<Player>();
    const PawnSkeleton::Bones& rig = rider->skeleton->bones;
    const korvel::Transform* bones[] = {rig.chest.Get(), rig.head.Get(), rig.handL.Get(), rig.handR.Get()};
    // Reads the rotations as they are. Reading them this way does not bring the pose up to date,
    // which is why Pose is called explicitly below.
    auto pose = [&] {
        std::vector<korvel::Quaternion> rotations;
        for (const korvel::Transform* bone : bones) rotations.push_back(bone->localRotation());
        return rotations;
    };
    engine.Frame(1.0 / 60.0);
    const std::vector<korvel::Quaternion> rest = pose();
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(pose(), rest) << "nobody read the bones, so they were not moved";
    RiderAnimator* animator = rider->skeleton->animator.Get();
    animator->Pose();
    const std::vector<korvel::Quaternion> read = pose();
    EXPECT_NE(read, rest);
    // No frame runs between the two, so the time is the same and the rotations have to match
    // exactly: a late pose must not differ from a drawn one.
    animator->Sample(korvel::Time::time);  // what a drawn frame would have given them
    EXPECT_EQ(read, pose());
    engine.Destroy(rider->gameObject());
    engine.Destroy(holder);
    engine.Frame(1.0 / 60.0);
}

}  // namespace
}  // namespace dashvale::testing
