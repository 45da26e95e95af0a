/*
 * Checks single rays and ray fans against a fixed row of shapes, and against shapes that are
 * added, moved, switched off or put on another layer. RaycastCases runs each table entry twice:
 * once against a known answer, and once as part of a fan whose rays must match the same rays cast
 * alone. The later tests alternate changes, steps and rays, because a ray must not miss a shape
 * whichever broadphase tree holds it. Some of them cast without a step in between on purpose.
 */
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "korvel/physics/CapsuleCollider.h"
#include "korvel/physics/MeshCollider.h"

namespace korvel::testing {
namespace {

// These are layer numbers, not masks; LayerBit turns them into bits for a query.
constexpr int kWalls = 3;
constexpr int kPickups = 5;

/// Along +z from the origin: a trigger at 3, a box wall at 5 (layer 3), a ball at 10 (layer 0), a capsule on a
/// moving body at 15 (layer 0) and a floor quad (mesh) facing up at y = -1.
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Near faces along the z axis, which the expected distances rely on: the pickup at 3 - 0.5
        // = 2.5, the wall at 5 - 0.5 = 4.5, the ball at 10 - 1 = 9 and the capsule at 15 - 0.5 =
        // 14.5.
        Box("pickup", Vector3(0, 0, 3), Vector3(1), kPickups, true);
        Box("wall", Vector3(0, 0, 5), Vector3(2, 2, 1), kWalls);
        Ball("ball", Vector3(0, 0, 10), 1.0f);
        GameObject* rider = engine.CreateGameObject("rider");
        rider->transform()->SetPosition(Vector3(0, 0, 15));
        // Kinematic, so gravity does not carry the capsule out of the row in tests that step.
        AddBody(rider, 1.0f, true);
        // The shape sits on a child of the body's object, so a hit has a collider and a rigidbody
        // on different objects.
        GameObject* capsule = engine.CreateGameObject("capsule", rider->transform());
        capsule->AddComponent<CapsuleCollider>()->SetRadius(0.5f);

        GameObject* floor = engine.CreateGameObject("floor");
        floor->transform()->SetPosition(Vector3(0, -1, 0));
        auto* mesh = floor->AddComponent<MeshCollider>();
        // (v1 − v0) × (v2 − v0) points up: the quad's front faces the sky.
        mesh->SetSharedMesh(PhysicsMesh::Create({{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}},
                                                {0, 1, 2, 0, 2, 3}));
    }
};

// One ray and its answer. When no hit is expected, the distance is not looked at.
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected;  ///< object name, or null for no hit
    float distance;
};

class RaycastCases : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, HitsTheNearestShapeThatPassesTheFilters) {
    const RayCase& c = GetParam();
    // No step has run since SetUp, so the new shapes must already be visible to queries.
    const std::optional<RaycastHit> hit = physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
        // The message is built only if the check fails, that is when there is a hit to read the
        // name from.
        EXPECT_FALSE(hit.has_value()) << "hit " << hit->collider->gameObject()->name;
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->name, c.expected);
    // Bullet's casts against curved shapes are a few millimetres short.
    EXPECT_NEAR(hit->distance, c.distance, 5e-3f);
    // The direction is normalized here because the table holds other lengths too. The zero
    // direction never gets this far, as it expects no hit.
    EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 5e-3f);
}

// A fan is cast as one search for the whole group; every ray of it must still see exactly what it would see
// cast on its own, whatever the filters, including ones that hit nothing.
TEST_P(RaycastCases, AFanFindsWhatEachOfItsRaysFindsAlone) {
    const RayCase& c = GetParam();
    // Mixes the case's own ray with one down to the floor, some that can miss everything, a
    // slanted one and a zero direction, so hits and misses share one search.
    const Vector3 directions[] = {c.direction, {0, -1, 0}, {1, 0, 1}, {0, 0, -1}, {0, 0, 0}, {-0.2f, 0.1f, 1}};
    std::optional<RaycastHit> hits[std::size(directions)];
    physics.RaycastFan(c.origin, directions, c.maxDistance, c.mask, hits, c.triggers);
    for (std::size_t i = 0; i < std::size(directions); ++i) {
        const std::optional<RaycastHit> alone = physics.Raycast(c.origin, directions[i], c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(hits[i].has_value(), alone.has_value()) << "ray " << i;
        // Both are empty here, as the check above has made sure, so there is nothing to compare.
        if (!alone) continue;
        EXPECT_EQ(hits[i]->collider, alone->collider) << "ray " << i;
        EXPECT_EQ(hits[i]->rigidbody, alone->rigidbody) << "ray " << i;
        // Compared exactly, not within a tolerance: being part of a fan must not change the result
        // at all.
        EXPECT_EQ(hits[i]->distance, alone->distance) << "ray " << i;
        EXPECT_EQ(hits[i]->normal, alone->normal) << "ray " << i;
    }
}

const LayerMask kAllButWalls = kAllLayers & ~LayerBit(kWalls);

// The entries differ in one filter or limit at a time. From the origin the wall is at 4.5, so a
// limit of 4.0 misses it; with its layer masked out the ball at 9.0 comes next; asking for
// triggers brings up the pickup at 2.5. The capsule's ray starts at z = 12, past the ball's far
// side at 11, and travels 14.5 - 12 = 2.5. The floor is hit from y = 5 after 6 units, but not from
// below, and a ray starting inside the ball does not hit it.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCases,
    ::testing::Values(
        RayCase{"NearestOfTwo", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::UseGlobal, "wall", 4.5f},
        RayCase{"DirectionNeedNotBeUnit", {0, 0, 0}, {0, 0, 7}, 100, kAllLayers, QueryTriggers::UseGlobal, "wall",
                4.5f},
        RayCase{"MaskedOutLayerIsPassed", {0, 0, 0}, {0, 0, 1}, 100, kAllButWalls, QueryTriggers::UseGlobal, "ball",
                9.0f},
        RayCase{"OnlyTheMaskedLayer", {0, 0, 0}, {0, 0, 1}, 100, LayerBit(kWalls), QueryTriggers::UseGlobal, "wall",
                4.5f},
        RayCase{"TooShort", {0, 0, 0}, {0, 0, 1}, 4.0f, kAllLayers, QueryTriggers::UseGlobal, nullptr, 0},
        RayCase{"TriggersWhenAsked", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide, "pickup", 2.5f},
        RayCase{"TriggerLayerMaskedOut", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers & ~LayerBit(kPickups),
                QueryTriggers::Collide, "wall", 4.5f},
        RayCase{"ChildShapeOfABody", {0, 0, 12}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::UseGlobal, "capsule",
                2.5f},
        RayCase{"MeshFromTheFront", {3, 5, 0}, {0, -1, 0}, 100, kAllLayers, QueryTriggers::UseGlobal, "floor", 6.0f},
        RayCase{"MeshBackFaceIsNotHit", {3, -5, 0}, {0, 1, 0}, 100, kAllLayers, QueryTriggers::UseGlobal, nullptr, 0},
        RayCase{"StartingInsideAConvexShape", {0, 0, 10}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::UseGlobal,
                nullptr, 0},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 100, kAllLayers, QueryTriggers::UseGlobal, nullptr, 0}),
    [](const ::testing::TestParamInfo<RayCase>& param) { return std::string(param.param.name); });

TEST_F(RaycastTest, ReportsTheNormalAndTheBodyOfTheShapeHit) {
    const auto wall = physics.Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1));
    ASSERT_TRUE(wall);
    // The normal points back against the ray, out of the wall's near face.
    EXPECT_NEAR(glm::distance(wall->normal, Vector3(0, 0, -1)), 0.0f, 1e-4f);
    EXPECT_EQ(wall->rigidbody, nullptr);

    const auto capsule = physics.Raycast(Vector3(0, 0, 12), Vector3(0, 0, 1));
    ASSERT_TRUE(capsule);
    ASSERT_NE(capsule->rigidbody, nullptr);
    // The capsule's own object carries no body; the hit must name the one on its parent.
    EXPECT_EQ(capsule->rigidbody->gameObject()->name, "rider");
}

TEST_F(RaycastTest, ShapesThatMovedAreFoundWhereTheyAreAfterTheNextStep) {
    GameObject* wall = engine.Find("wall");
    wall->transform()->SetPosition(Vector3(0, 0, 7));
    // A moved transform is given one step to reach the queries. The near face is then at 7 - 0.5 =
    // 6.5, still in front of the ball.
    Simulate(Time::fixedDeltaTime);
    const auto hit = physics.Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);

    wall->SetActive(false);
    // No step runs after the wall is switched off, so it must drop out of queries at once.
    EXPECT_EQ(physics.Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))->collider->gameObject()->name, "ball");
}

TEST_F(RaycastTest, RaysFindEveryShapeOfAGrowingAndShrinkingFieldOfProps) {
    // The broadphase's tree of shapes that stay put is built again whenever it has grown a lot: whatever
    // was added, settled or removed before or after a build, a ray straight down onto a prop finds it.
    constexpr int kSide = 7;
    constexpr float kSpacing = 3.0f;
    std::vector<GameObject*> props;
    // Adds 49 unit boxes in a 7 by 7 grid, where i % 7 picks the column and i / 7 the row. Columns
    // run from x = -10 to 8, and straight down each of them a ray passes clear of the fixture's
    // wall, ball and capsule.
    const auto addRow = [&](float height, const char* prefix) {
        for (int i = 0; i < kSide * kSide; ++i) {
            const Vector3 at(static_cast<float>(i % kSide) * kSpacing - 10.0f, height,
                             static_cast<float>(i / kSide) * kSpacing);
            props.push_back(Box(std::string(prefix) + std::to_string(i), at, Vector3(1.0f)));
        }
    };
    // Casts down from 20 above each prop's centre, so a live unit box is met at 20 - 0.5 = 19.5.
    // This holds only while nothing live stands over a live prop.
    const auto expectHits = [&](const char* when) {
        for (const GameObject* prop : props) {
            const bool live = prop->activeInHierarchy();
            const Vector3 top = prop->transform()->position() + Vector3(0, 20, 0);
            const auto hit = physics.Raycast(top, Vector3(0, -1, 0), 100.0f);
            ASSERT_TRUE(hit) << when << ": " << prop->name << " (the floor is under every prop)";
            if (live) {
                EXPECT_EQ(hit->collider->gameObject(), prop) << when;
                EXPECT_NEAR(hit->distance, 19.5f, 1e-3f) << when << ": " << prop->name;
            } else {
                EXPECT_NE(hit->collider->gameObject(), prop) << when << ": " << prop->name << " was switched off";
            }
        }
    };
    addRow(0.0f, "low ");
    expectHits("before the first step");
    Simulate(0.2f);
    expectHits("once the props have settled");
    // Switches off the even ones, 25 of 49, so the shrunken field has gaps all over.
    for (std::size_t i = 0; i < props.size(); i += 2) props[i]->SetActive(false);
    Simulate(0.1f);
    expectHits("with every other prop switched off");
    addRow(6.0f, "high ");  // on top of the first field, where the rays now meet these first
    // The first half of the list is now the low field. Its remaining props go off too, because
    // expectHits would otherwise find the high boxes above them.
    for (std::size_t i = 0; i < props.size() / 2; ++i) {
        if (props[i]->activeInHierarchy()) props[i]->SetActive(false);
    }
    Simulate(0.2f);
    expectHits("after a second field was added over the first");
    // Brings back the 25 low props that went off first; the even ones in the high half are on
    // already. The odd low props stay off.
    for (std::size_t i = 0; i < props.size(); i += 2) props[i]->SetActive(true);
    Simulate(0.1f);
    for (std::size_t i = props.size() / 2; i < props.size(); ++i) {
        // A high prop covers the low one under it: only the high one is where a ray from above meets first.
        const auto hit = physics.Raycast(props[i]->transform()->position() + Vector3(0, 20, 0), Vector3(0, -1, 0));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject(), props[i]);
    }
}

// Covers four ways for a shape to get onto a layer that held nothing, each checked with a single
// ray and with a fan.
TEST_F(RaycastTest, ARayOnAMovingObjectsLayerFindsItHoweverItCameToMove) {
    // Rays and fans on layers no moving object is on skip the broadphase's tree of moving objects; each way
    // an object can join that tree must show at once, even right after a ray that found the tree without it.
    constexpr int kLayer = 6;
    const Vector3 spot(30, 0, 30);
    const Vector3 aside(20, 0, 30);
    const auto rayAt = [&](const Vector3& at) {
        // The mask leaves just this layer, which none of the fixture's shapes use, so the floor
        // under the spot does not count as a hit.
        return physics.Raycast(at + Vector3(0, 20, 0), Vector3(0, -1, 0), 100.0f, LayerBit(kLayer));
    };
    enum class Way { AddedAfterTheLastStep, MovedAfterItSettled, RidingAKinematicBody, PutOnTheLayerAfterItSettled };
    const struct {
        const char* name;
        Way way;
    } cases[] = {
        {"added after the last step", Way::AddedAfterTheLastStep},
        {"moved after it settled", Way::MovedAfterItSettled},
        {"riding a kinematic body", Way::RidingAKinematicBody},
        {"put on the layer after it settled", Way::PutOnTheLayerAfterItSettled},
    };
    for (const auto& c : cases) {
        Simulate(0.1f);
        // More than a check: this ray lets the world find the layer empty just before the object
        // arrives.
        EXPECT_FALSE(rayAt(spot)) << c.name << ": nothing on the layer yet";
        GameObject* made = nullptr;
        switch (c.way) {
            case Way::AddedAfterTheLastStep:
                // No step follows, so the ray below must find the box straight after it is added.
                made = Box("prop", spot, Vector3(1), kLayer);
                break;
            case Way::MovedAfterItSettled:
                made = Box("prop", aside, Vector3(1), kLayer);
                // Ten steps at rest, so the later move starts from a shape that has settled.
                Simulate(0.2f);
                EXPECT_FALSE(rayAt(spot)) << c.name;
                made->transform()->SetPosition(spot);
                Simulate(Time::fixedDeltaTime);
                break;
            case Way::RidingAKinematicBody: {
                made = engine.CreateGameObject("carrier");
                made->transform()->SetPosition(aside);
                AddBody(made, 1.0f, true);
                // The prop is placed where the carrier stands and then attached, so moving the
                // carrier to the spot brings it along. Only the prop is put on the layer, not the
                // carrier.
                Box("prop", aside, Vector3(1), kLayer)->transform()->SetParent(made->transform());
                Simulate(0.2f);
                EXPECT_FALSE(rayAt(spot)) << c.name;
                made->transform()->SetPosition(spot);
                Simulate(Time::fixedDeltaTime);
                break;
            }
            case Way::PutOnTheLayerAfterItSettled:
                // Already in place but on layer 0, so the masked ray must pass it until its layer
                // changes.
                made = Box("prop", spot, Vector3(1), 0);
                Simulate(0.2f);
                EXPECT_FALSE(rayAt(spot)) << c.name;
                // Only the layer changes and the transform stays, so the world cannot rely on
                // movement to notice it.
                made->layer = kLayer;
                Simulate(Time::fixedDeltaTime);
                break;
        }
        const auto hit = rayAt(spot);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_NEAR(hit->distance, 19.5f, 1e-3f) << c.name;
        const Vector3 down[] = {{0, -1, 0}};
        std::optional<RaycastHit> fan[1];
        // The fan is checked separately, since a shortcut for empty layers has to be right for
        // both kinds of query.
        physics.RaycastFan(spot + Vector3(0, 20, 0), down, 100.0f, LayerBit(kLayer), fan);
        ASSERT_TRUE(fan[0]) << c.name << ", as a fan";
        EXPECT_NEAR(fan[0]->distance, 19.5f, 1e-3f) << c.name << ", as a fan";
        // In the riding case this is the carrier, and its child has to go with it: the next round
        // expects the spot to be empty.
        engine.Destroy(made);
    }
}

TEST_F(RaycastTest, AFanClearsWhatItWasGivenAndFillsNoMoreThanItsRays) {
    const Vector3 directions[] = {{0, 0, 1}, {0, -1, 0}};
    std::optional<RaycastHit> hits[3];
    // Fills the third slot with a real hit, so that finding it empty later proves the fan cleared
    // it; with two directions, no ray belongs to that slot.
    hits[2] = physics.Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1));
    ASSERT_TRUE(hits[2]);
    physics.RaycastFan(Vector3(0, 0, 0), directions, 100.0f, kAllLayers, hits);
    ASSERT_TRUE(hits[0] && hits[1]);
    EXPECT_EQ(hits[0]->collider->gameObject()->name, "wall");
    EXPECT_EQ(hits[1]->collider->gameObject()->name, "floor");
    EXPECT_FALSE(hits[2]);

    // A mask without layers can hit nothing, so the two hits left by the previous fan must be
    // wiped, not kept.
    physics.RaycastFan(Vector3(0, 0, 0), directions, 100.0f, LayerMask{0}, hits);
    EXPECT_FALSE(hits[0] || hits[1] || hits[2]);
}

}  // namespace
}  // namespace korvel::testing
