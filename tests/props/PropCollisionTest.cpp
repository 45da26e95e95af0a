#include <gtest/gtest.h>

#include <memory>

#include "content/world/PropShapes.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/Collision.h"
#include "korvel/physics/PhysicsSettings.h"
#include "korvel/physics/PhysicsWorld.h"
#include "props/Prop.h"
#include "track/JumpRamp.h"
#include "track/Surface.h"
#include "track/TrackPiece.h"
#include "track/TrackTestContext.h"

namespace dashvale::testing {
namespace {

/// Built levels with physics: the racers find props only through ray casts on the props' layer.
class PropCollisionTest : public TrackTest {
protected:
    /// What a ray on the props' layer meets first, as the prop it belongs to.
    const Prop* PropHit(const korvel::Vector3& from, const korvel::Vector3& along, float reach) const {
        const auto hit = physics->Raycast(from, along, reach, korvel::LayerBit(Prop::LAYER));
        if (!hit || !hit->collider) return nullptr;
        return hit->collider->gameObject()->GetComponentInParent<Prop>();
    }

    std::unique_ptr<korvel::PhysicsWorld> physics = std::make_unique<korvel::PhysicsWorld>(engine);
};

// Levels of the first environments and a later one, so obstacles, blocks and ramps of several contents turn up.
TEST_F(PropCollisionTest, RacersHitObstaclesFromTheFrontAndRideUpRamps) {
    int obstacles = 0;
    int ramps = 0;
    int flipped = 0;
    for (int level : {0, 7, 20}) {
        Build(level);
        engine.Frame(0.02);
        physics->SyncTransforms();
        for (const auto& prop : track->props) {
            if (!prop || !prop->gameObject()->activeInHierarchy() || prop->type == Prop::PropType::Unique) continue;
            // The prop's axes as drawn, read from its full world matrix: on a mirrored content the composed
            // rotation alone would aim the rays off a rolled prop.
            const korvel::Transform& at = *prop->transform();
            const korvel::Vector3 up = glm::normalize(at.TransformVector(korvel::Vector3(0.0f, 1.0f, 0.0f)));
            const korvel::Vector3 ahead = glm::normalize(at.TransformVector(korvel::Vector3(0.0f, 0.0f, 1.0f)));
            const TrackPiece* piece = prop->GetComponentInParent<TrackPiece>();
            if (piece && piece->flipped) ++flipped;
            if (dynamic_cast<const JumpRamp*>(prop.Get())) {
                // Straight down onto the middle of the slope.
                const Prop* hit = PropHit(at.position() + up * 10.0f, -up, 20.0f);
                EXPECT_EQ(hit, prop.Get()) << prop->gameObject()->name << " on level " << level;
                const Surface* surface = prop->GetComponent<Surface>();
                ASSERT_TRUE(surface);
                EXPECT_TRUE(surface->IsFloor());
                ++ramps;
            } else if (prop->GetComponent<Obstacle>()) {
                // Driving at it along the track, a little above the ground, from just before its front face.
                const world::PropShape* shape = world::PropShapes::Find(prop->type);
                ASSERT_TRUE(shape);
                const float front = shape->size.z * 0.5f * glm::length(at.TransformVector(korvel::Vector3(0, 0, 1))) + 1.5f;
                const Prop* hit = PropHit(at.position() + up * 0.5f - ahead * front, ahead, front + 1.0f);
                EXPECT_EQ(hit, prop.Get()) << prop->gameObject()->name << " on level " << level;
                ++obstacles;
            }
        }
    }
    EXPECT_GT(obstacles, 0);
    EXPECT_GT(ramps, 0);
    EXPECT_GT(flipped, 0) << "no mirrored content came up; pick levels that have some";
}

}  // namespace
}  // namespace dashvale::testing
