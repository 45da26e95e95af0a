// The game's own camera over the catalogue's ramps, on tracks built the way the game builds them and with the
// physics world running: whichever ramp the pawn drives over, the view never ends up inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/camera/CameraSetup.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/MeshCollider.h"
#include "korvel/physics/PhysicsMesh.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/render/Camera.h"
#include "props/Prop.h"
#include "racers/Player.h"
#include "startup/GameInitializer.h"
#include "track/JumpRamp.h"
#include "track/StartTrackPiece.h"
#include "track/Surface.h"
#include "track/TrackTestContext.h"
#include "vehicles/GameCamera.h"
#include "world/World.h"

namespace dashvale::testing {
namespace {

using korvel::Vector3;
namespace math = korvel::math;

/// Whether a world point is inside a convex mesh collider: behind the plane of every one of its faces.
bool Inside(const korvel::MeshCollider& collider, const Vector3& world) {
    const korvel::PhysicsMesh* mesh = collider.sharedMesh().get();
    if (!mesh || mesh->vertices().empty()) return false;
    const Vector3 local = collider.transform()->InverseTransformPoint(world);
    const std::vector<Vector3>& v = mesh->vertices();
    const std::vector<std::uint32_t>& index = mesh->indices();
    Vector3 middle(0.0f);
    for (const Vector3& p : v) middle += p;
    middle /= static_cast<float>(v.size());
    for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
        const Vector3 a = v[index[i]];
        Vector3 outward = math::Cross(v[index[i + 1]] - a, v[index[i + 2]] - a);
        if (math::Dot(outward, middle - a) > 0.0f) outward = -outward;
        if (math::Dot(outward, local - a) > 0.0f) return false;
    }
    return true;
}

/// Drives at the nearest ramp ahead and straight on over it, holes or not: a ramp over a hole is only crossed
/// that way. After the pawn's own step, as every driver does.
class RampDriver : public korvel::Component {
public:
    static constexpr float SIGHT = 200.0f;  ///< units ahead a ramp is aimed at

    korvel::Ref<Pawn> pawn;
    std::vector<korvel::Ref<korvel::Transform>> ramps;

    void FixedUpdate() override {
        Pawn* driven = pawn.Get();
        const korvel::Transform* frame = driven ? driven->pathSpace.Get() : nullptr;
        if (!frame || driven->dead || driven->raceFinished) return;
        float ahead = SIGHT;
        float across = 0.0f;
        for (const korvel::Ref<korvel::Transform>& ramp : ramps) {
            if (!ramp) continue;
            // Until the pawn is off its top edge, half a ramp's length past its middle.
            const Vector3 local = frame->InverseTransformPoint(ramp->position());
            if (local.z > -5.0f && local.z < ahead) {
                ahead = local.z;
                across = local.x;
            }
        }
        const float heading = std::atan2(across - driven->pathLocalPosition.x, std::max(ahead, 10.0f)) * math::Rad2Deg;
        driven->directionTarget = std::clamp(heading * 2.0f, -Pawn::MAX_TURN_ANGLE, Pawn::MAX_TURN_ANGLE);
        driven->Accelerate(korvel::Time::fixedDeltaTime, 1.0f, false);
        driven->LimitVelocity();
    }

    void VisitReferences(korvel::ReferenceVisitor& visit) override {
        Component::VisitReferences(visit);
        visit(pawn);
        for (korvel::Ref<korvel::Transform>& ramp : ramps) visit(ramp);
    }
};

class GameCameraRampTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        korvel::Time::fixedDeltaTime = 0.02f;
        world = AddTrackOnlyWorld();
        // The race flow, live: the pawns find the ramps as floors on the props' layer through it.
        GameInitializer::initialized = true;
        logic = engine.CreateGameObject("GameLogic")->AddComponent<GameLogic>();
        logic->groundLayers = korvel::LayerBit(Prop::LAYER);
        camera = &content::SetUpGameCamera(*engine.CreateGameObject("GameCamera"));
        engine.Frame(0.0);
    }

    void TearDown() override {
        GameInitializer::initialized = false;
        The::gameLogic = nullptr;
        The::camera = nullptr;
        The::world = nullptr;
        TrackTest::TearDown();
    }

    /// The names of the catalogue's contents that hold a ramp.
    std::vector<std::string> RampContents() const {
        std::vector<std::string> names;
        for (const korvel::Ref<TrackPieceContent>& content : resources->allContent->contents) {
            if (content && !content->gameObject()->GetComponentsInChildren<JumpRamp>(true).empty()) {
                names.push_back(content->gameObject()->name);
            }
        }
        return names;
    }

    korvel::Ref<TrackPieceContent> Named(const std::string& name) const {
        for (const korvel::Ref<TrackPieceContent>& content : resources->allContent->contents) {
            if (content && content->gameObject()->name == name) return content;
        }
        ADD_FAILURE() << "no content named " << name;
        return {};
    }

    std::vector<const korvel::MeshCollider*> RampColliders() const {
        std::vector<const korvel::MeshCollider*> colliders;
        for (const korvel::Ref<Prop>& prop : track->props) {
            const auto* ramp = dynamic_cast<const JumpRamp*>(prop.Get());
            if (!ramp) continue;
            if (const auto* collider = ramp->GetComponent<korvel::MeshCollider>()) colliders.push_back(collider);
        }
        return colliders;
    }

    /// The camera's point and the corners of its near plane: what must stay out of a ramp for the view never
    /// to show the ramp's inside.
    std::vector<Vector3> ViewPoints() const {
        std::vector<Vector3> points = {camera->transform()->position()};
        const korvel::Camera* eye = camera->camera.Get();
        for (float x : {0.0f, 1.0f}) {
            for (float y : {0.0f, 1.0f}) points.push_back(eye->ViewportToWorldPoint(Vector3(x, y, eye->nearClipPlane)));
        }
        return points;
    }

    World* world = nullptr;
    GameLogic* logic = nullptr;
    GameCamera* camera = nullptr;
};

TEST_F(GameCameraRampTest, OverEveryRampInTheCatalogueTheViewStaysOutOfIt) {
    const std::vector<std::string> contents = RampContents();
    ASSERT_FALSE(contents.empty());
    for (const std::string& name : contents) {
        SCOPED_TRACE(name);
        auto physics = std::make_unique<korvel::PhysicsWorld>(engine);
        UseOnly({Named(name)});
        world->track = &Build(0);
        logic->currentGameState = GameLogic::GameState::Gameplay;
        camera->GameStateChanged(GameLogic::GameState::Gameplay);
        Player* player = The::player.Get();
        ASSERT_NE(player, nullptr);
        player->AutoSetPositionInTrack(*track->startPiece, player->transform()->position());
        const std::vector<const korvel::MeshCollider*> ramps = RampColliders();
        ASSERT_FALSE(ramps.empty());
        auto* driver = player->gameObject()->AddComponent<RampDriver>();
        driver->pawn = player;
        for (const korvel::MeshCollider* ramp : ramps) driver->ramps.emplace_back(ramp->transform());
        player->driving = true;

        int stepsOnRamps = 0;
        int stepsInside = 0;
        for (int step = 0; step < 4000 && !player->raceFinished; ++step) {
            engine.Frame(korvel::Time::fixedDeltaTime);
            const Surface* floor = player->floorObject.Get();
            if (player->grounded && floor && floor->isJumpRamp) ++stepsOnRamps;
            for (const Vector3& point : ViewPoints()) {
                stepsInside += std::any_of(ramps.begin(), ramps.end(), [&](const korvel::MeshCollider* ramp) {
                    return ramp->gameObject()->activeInHierarchy() && Inside(*ramp, point);
                });
            }
        }
        EXPECT_TRUE(player->raceFinished);
        EXPECT_GT(stepsOnRamps, 0) << "the pawn never drove over a ramp";
        EXPECT_EQ(stepsInside, 0);
    }
}

}  // namespace
}  // namespace dashvale::testing
