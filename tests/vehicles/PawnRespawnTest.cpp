/*
 * Checks how a pawn dies, which piece it comes back on and how it jumps, on straight chains of
 * pipe pieces 40 units long. The chain has to be built before a pawn is spawned, because spawning
 * looks up the nearby pieces and takes its first path nodes from the track. Two tests call the
 * pawn's methods directly and read the result at once, the others also step the engine in frames
 * of 0.02 s to follow what happens over time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/physics/Rigidbody.h"
#include "vehicles/PawnTestContext.h"

namespace dashvale::testing {
namespace {

using Death = Pawn::DeathType;

TEST_F(PawnTest, EachDeathTypeKicksTheRagdollItsOwnWay) {
    BuildChain(2);
    struct Case {
        Death type;
        float kickY;
    };
    const std::vector<Case> cases = {
        {Death::Fallout, 0.0f}, {Death::BruhGrab, 25.0f}, {Death::Explosion, 14.0f},
        {Death::None, 0.0f},    {Death::WallSplat, 0.0f},
    };
    for (const Case& c : cases) {
        Pawn& pawn = Spawn(5.0f);
        pawn.body = pawn.gameObject()->AddComponent<korvel::Rigidbody>();
        // Starts kinematic and without the pawn's control over gravity checked, so the
        // expectations below show what Death itself switches on.
        pawn.body->SetKinematic(true);
        // The body must carry on with the pawn's speed: a BruhGrab with a force of (1, 0, 0) ends
        // at (1, 25, 40), while the pawn's own velocity drops to zero.
        pawn.worldSpaceVelocity = korvel::Vector3(0.0f, 0.0f, 40.0f);
        pawn.velocity = korvel::Vector3(0.0f, 0.0f, 40.0f);
        pawn.Death(korvel::Vector3(1.0f, 0.0f, 0.0f), c.type);
        const std::string label = std::to_string(static_cast<int>(c.type));
        EXPECT_TRUE(pawn.dead) << label;
        EXPECT_EQ(pawn.velocity, korvel::Vector3(0.0f)) << label;
        EXPECT_FALSE(pawn.body->isKinematic()) << label;
        EXPECT_TRUE(pawn.body->useGravity()) << label;
        EXPECT_EQ(pawn.body->velocity(), korvel::Vector3(1.0f, c.kickY, 40.0f)) << label;
        // A second cause in the same step kills only once.
        pawn.Death(korvel::Vector3(0.0f, 100.0f, 0.0f), Death::Explosion);
        EXPECT_EQ(pawn.body->velocity(), korvel::Vector3(1.0f, c.kickY, 40.0f)) << label;
        engine.Destroy(pawn.gameObject());
        Step();
    }
}

TEST_F(PawnTest, RespawnPieceIsTheOneBehindOrTwoBackWhenThatForbidsIt) {
    BuildChain(4);
    struct Case {
        int current;
        int forbidden;  ///< piece with canRespawnOn off, or -1
        int expected;
    };
    // On piece 2 the pawn returns to 1, or to 0 if 1 is forbidden. On piece 1 there is nothing two
    // back, so 0 is used even though it is forbidden, and on piece 0 the pawn stays there. On
    // piece 3 a ban on 1 changes nothing, since 2 is asked first.
    const std::vector<Case> cases = {
        {2, -1, 1}, {2, 1, 0}, {1, 0, 0}, {0, -1, 0}, {3, 1, 2},
    };
    for (const Case& c : cases) {
        // The pieces are shared by all cases, so a ban from the case before has to be lifted.
        for (const auto& piece : track->allTrackPieces) piece->canRespawnOn = true;
        if (c.forbidden >= 0) Piece(c.forbidden).canRespawnOn = false;
        Pawn& pawn = Spawn(static_cast<float>(c.current) * 40.0f + 5.0f);
        pawn.FindNearbyTrackPieces();
        EXPECT_EQ(pawn.RespawnTrackPiece(), &Piece(c.expected)) << "on " << c.current << " forbidden " << c.forbidden;
        engine.Destroy(pawn.gameObject());
    }
}

TEST_F(PawnTest, ADeadPawnTumblesGlidesBackOntoTheFloorAndReappears) {
    tuning.config.opponentRespawnTime = 0.2f;
    BuildChain(4);
    Pawn& pawn = Spawn(95.0f);
    Step(5);
    // The later check for piece 1 only makes sense if the pawn died on piece 2, which covers 80 to
    // 120.
    ASSERT_EQ(pawn.currentTrackPiece.Get(), &Piece(2));
    pawn.Death(korvel::Vector3(0.0f), Death::Fallout);
    // Five steps are 0.1 s, half of the tumble time set above.
    Step(5);
    EXPECT_TRUE(pawn.dead);
    EXPECT_FLOAT_EQ(pawn.position.z, 95.0f);  // still tumbling where it died
    Step(50);  // 0.2 s tumble, 0.5 s glide, 0.1 s wait, with room to spare
    EXPECT_FALSE(pawn.dead);
    EXPECT_EQ(pawn.physicsMode, Pawn::PhysicsMode::HalfPipe);
    // Piece 1 starts at 40, so the pawn reappears at z = 44.
    EXPECT_NEAR(pawn.position.z, Piece(1).startTrackPosition + 4.0f, 1e-3f);
    EXPECT_LE(std::abs(pawn.position.x), 5.0f);
    EXPECT_TRUE(pawn.grounded);  // it fell back onto the profile by itself
}

TEST_F(PawnTest, JumpsCannotStackAndLandingClearsTheJump) {
    BuildChain(2);
    Pawn& pawn = Spawn(5.0f);
    Step();
    pawn.Jump(12.0f, Pawn::PhysicsMode::Normal);
    EXPECT_FALSE(pawn.grounded);
    EXPECT_FLOAT_EQ(pawn.velocity.y, 12.0f);
    // A speed that neither jump would give, so a second jump that took effect would show.
    pawn.velocity.y = 3.0f;
    pawn.Jump(30.0f, Pawn::PhysicsMode::Normal);
    EXPECT_FLOAT_EQ(pawn.velocity.y, 3.0f);
    Step(100);
    EXPECT_TRUE(pawn.grounded);
    EXPECT_FALSE(pawn.jump);
    EXPECT_EQ(pawn.physicsMode, Pawn::PhysicsMode::HalfPipe);
}

}  // namespace
}  // namespace dashvale::testing
