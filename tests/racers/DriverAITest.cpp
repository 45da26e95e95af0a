/*
 * Checks the driver's static rules as plain functions, without a running opponent. The first test
 * covers the distances at which cheap mode and throttle switch. The others place obstacles around
 * a driver at the origin and read the heading that AvoidanceDirection returns, in degrees, with
 * negative values to the left. An empty result means that no obstacle is in range, which is
 * different from a heading of zero.
 */
#include "racers/DriverAI.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "track/Surface.h"

namespace dashvale::testing {
namespace {

using korvel::Vector3;

TEST(DriverAIRules, CheapModeAndThrottleSwitchAtTheirDistances) {
    struct Case {
        float playerLead;  ///< how far the player is ahead of the driver
        bool farBehind;
        bool withinAttention;
    };
    // Both limits are exclusive: a lead of exactly 20 is not yet far behind, and exactly -300 is
    // already out of attention.
    const std::vector<Case> cases = {
        {21.0f, true, true},     {20.0f, false, true},     {19.0f, false, true},  {0.0f, false, true},
        {-299.0f, false, true},  {-300.0f, false, false},  {-400.0f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DriverAI::FarBehindPlayer(c.playerLead), c.farBehind) << c.playerLead;
        EXPECT_EQ(DriverAI::WithinAttention(c.playerLead), c.withinAttention) << c.playerLead;
    }
}

class DriverAIAvoidance : public ::testing::Test {
protected:
    // The centre and the preferred side are in the obstacle's own frame, so yaw turns both of them
    // along with the object.
    struct Blocker {
        Vector3 position{0.0f};
        float yaw = 0.0f;  ///< degrees
        Vector3 centre{0.0f};     ///< local
        Vector3 preferred{0.0f};  ///< local
        float radius = 10.0f;
    };

    korvel::Ref<Obstacle> Make(const Blocker& b) {
        korvel::GameObject* object = engine.CreateGameObject("Obstacle");
        object->transform()->SetPositionAndRotation(b.position, korvel::math::Euler(0.0f, b.yaw, 0.0f));
        auto* obstacle = object->AddComponent<Obstacle>();
        obstacle->avoidanceCenter = b.centre;
        obstacle->preferredAvoidanceDirection = b.preferred;
        obstacle->avoidanceRadius = b.radius;
        return obstacle;
    }

    korvel::Engine engine;
};

// The expected numbers fit 60 * (1 - |x| / distance), where x is the sideways offset. For (2, 0,
// 8) the distance is 8.246, so the turn is 60 * (1 - 0.2425) = 45.4477, away from the blocker.
// Dead ahead x is 0 and the full 60 remains; level with the driver x equals the distance and
// nothing is left. The offset centre gives the same figure, as 20 - 12 = 8 ahead and 2 to the
// right.
TEST_F(DriverAIAvoidance, TheDriverTurnsAwayHardestFromWhatIsDeadAhead) {
    struct Case {
        std::string label;
        std::vector<Blocker> blockers;
        std::optional<float> heading;
    };
    // The driver sits at the origin facing +z with +x to its right.
    const std::vector<Case> cases = {
        {"nothing near", {{Vector3(0.0f, 0.0f, 30.0f)}}, std::nullopt},
        {"dead ahead: full turn, to the right", {{Vector3(0.0f, 0.0f, 8.0f)}}, 60.0f},
        {"ahead to the right: turn left", {{Vector3(2.0f, 0.0f, 8.0f)}}, -45.4477f},
        {"ahead to the left: turn right", {{Vector3(-2.0f, 0.0f, 8.0f)}}, 45.4477f},
        {"level with it: barely a turn", {{Vector3(5.0f, 0.0f, 0.0f)}}, -0.0f},
        {"on the edge of its radius", {{Vector3(0.0f, 0.0f, 10.0f)}}, 60.0f},
        {"passed on its preferred side",
         {{Vector3(0.0f, 0.0f, 8.0f), 0.0f, Vector3(0.0f), Vector3(-2.0f, 0.0f, 0.0f)}}, -45.4477f},
        {"its avoidance centre is offset in its own frame",
         {{Vector3(0.0f, 0.0f, 20.0f), 0.0f, Vector3(2.0f, 0.0f, -12.0f)}}, -45.4477f},
        {"its preferred side turns with it",
         {{Vector3(0.0f, 0.0f, 8.0f), 180.0f, Vector3(0.0f), Vector3(2.0f, 0.0f, 0.0f)}}, -45.4477f},
        {"the last one in range decides",
         {{Vector3(2.0f, 0.0f, 8.0f)}, {Vector3(0.0f, 0.0f, 40.0f)}, {Vector3(-2.0f, 0.0f, 8.0f)}}, 45.4477f},
    };
    for (const Case& c : cases) {
        std::vector<korvel::Ref<Obstacle>> obstacles;
        for (const Blocker& b : c.blockers) obstacles.push_back(Make(b));
        const std::optional<float> heading =
            DriverAI::AvoidanceDirection(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), obstacles);
        // Compared first, so that the values are read only when both sides have one.
        ASSERT_EQ(heading.has_value(), c.heading.has_value()) << c.label;
        if (heading) {
            EXPECT_NEAR(*heading, *c.heading, 1e-3f) << c.label;
        }
        // Each case needs its own obstacles gone before the next set is made, and the frame lets
        // the removal take effect.
        for (korvel::Ref<Obstacle>& obstacle : obstacles) engine.Destroy(obstacle->gameObject());
        engine.Frame(0.02);
    }
}

TEST_F(DriverAIAvoidance, AnObstacleGoneFromTheSceneIsSkipped) {
    korvel::Ref<Obstacle> gone = Make({Vector3(2.0f, 0.0f, 8.0f)});
    korvel::Ref<Obstacle> kept = Make({Vector3(0.0f, 0.0f, 8.0f)});
    engine.Destroy(gone->gameObject());
    engine.Frame(0.02);
    // The removed obstacle is put last on purpose. The last one in range decides, so if it still
    // counted the result would be -45.4477 and not 60.
    const std::vector<korvel::Ref<Obstacle>> obstacles = {kept, gone};
    EXPECT_EQ(DriverAI::AvoidanceDirection(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), obstacles), 60.0f);
}

}  // namespace
}  // namespace dashvale::testing
