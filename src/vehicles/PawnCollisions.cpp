#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/physics/Rigidbody.h"
#include "props/Prop.h"
#include "props/PropSkin.h"
#include "racers/RaceLogic.h"
#include "track/Surface.h"
#include "vehicles/Pawn.h"

namespace dashvale {
namespace {

constexpr float WALL_RAY_LENGTH = 2.0f;
constexpr int WALL_RAYS_PER_FAN = 16;  ///< rays cast together; a longer fan goes in several
constexpr float WALL_NORMAL_MAX_Y = 0.5f;     ///< steeper normals are floors, not walls
constexpr float WALL_PUSH = 5.0f;             ///< speed units away from a wall on every hit
constexpr float BROKEN_PROP_SLOWDOWN = 0.75f;  ///< share of forward speed a breaking prop takes
constexpr float BLOCKER_PUSH_FORCE = 200.0f;
constexpr float LOOSE_PROP_COOLDOWN = 0.5f;   ///< s between two launches of one loose prop
constexpr float LOOSE_PROP_NUDGE = 40.0f;

}  // namespace

void Pawn::WallCollisions() {
    const korvel::PhysicsWorld* physics = korvel::PhysicsWorld::Of(engine());
    const GameLogic* gameLogic = The::gameLogic.Get();
    const korvel::Transform* frame = pathSpace.Get();
    if (wallHitRayCount < 1 || !physics || !gameLogic || !frame) return;
    const korvel::Transform* node = transform();
    const korvel::Vector3 origin = node->position() + node->rotation() * korvel::Vector3(0.0f, 2.0f, 0.0f);
    const korvel::Quaternion fan = frame->rotation() * wallFanTilt_(pitch, 0.0f, roll);
    const std::vector<korvel::Quaternion>& turns = WallRayTurns();
    // Every ray is cast before any hit is handled: a handled hit may break a prop out of the world.
    std::vector<korvel::RaycastHit> hits;
    std::array<korvel::Vector3, WALL_RAYS_PER_FAN> along;
    std::array<std::optional<korvel::RaycastHit>, WALL_RAYS_PER_FAN> found;
    for (int first = 0; first < wallHitRayCount; first += WALL_RAYS_PER_FAN) {
        const int count = std::min(WALL_RAYS_PER_FAN, wallHitRayCount - first);
        for (int k = 0; k < count; ++k) {
            along[static_cast<std::size_t>(k)] =
                fan * turns[static_cast<std::size_t>(first + k)] * korvel::Vector3(0.0f, 0.0f, 1.0f);
        }
        const auto rays = static_cast<std::size_t>(count);
        physics->RaycastFan(origin, std::span(along.data(), rays), WALL_RAY_LENGTH, gameLogic->groundLayers,
                            std::span(found.data(), rays));
        for (std::size_t k = 0; k < rays; ++k) {
            if (found[k] && found[k]->normal.y < WALL_NORMAL_MAX_Y) hits.push_back(*found[k]);
        }
    }
    for (const korvel::RaycastHit& hit : hits) HitWall(hit);
}

const std::vector<korvel::Quaternion>& Pawn::WallRayTurns() {
    if (wallRayFan_.count != wallHitRayCount) {
        wallRayFan_.count = wallHitRayCount;
        wallRayFan_.turns.clear();
        for (int i = 0; i < wallHitRayCount; ++i) {
            const float angle = korvel::math::Lerp(-90.0f, 90.0f,
                korvel::math::InverseLerp(0.0f, static_cast<float>(wallHitRayCount - 1), static_cast<float>(i)));
            wallRayFan_.turns.push_back(korvel::math::Euler(0.0f, angle, 0.0f));
        }
    }
    return wallRayFan_.turns;
}

void Pawn::HitWall(const korvel::RaycastHit& hit) {
    Surface* surface = GetSurfaceComponent(hit.collider);
    if (!surface || dynamic_cast<Liquid*>(surface)) return;
    Prop* prop = surface->gameObject()->GetComponent<Prop>();
    if (!prop || !surface->wallCollisions) return;
    const korvel::Vector3 n =
        heading_(0.0f, direction, 0.0f) * transform()->InverseTransformDirection(hit.normal);
    korvel::Rigidbody* propBody = prop->body.Get();
    const bool dynamicBody = propBody && !propBody->isKinematic();
    if (dynamicBody && !prop->pawnBlocker) {
        HitLooseProp(*prop, n);
        return;
    }
    OnContactWithProp(*prop, hit);
    bool broken = prop->broken;
    if (prop->pawnBlocker && dynamicBody) {
        const korvel::Vector3 at = hit.point + transform()->rotation() * korvel::Vector3(0.0f, 0.5f, 0.0f);
        propBody->AddForceAtPosition(worldSpaceVelocity * BLOCKER_PUSH_FORCE, at);
        if (PropSkin* skin = prop->skin.Get()) skin->Impact();
        broken = true;
    }
    // Slide along the wall: keep the tangential speed, bounce a little away from it.
    const korvel::Vector3 v = velocity;
    const korvel::Vector3 tangent = v - n * korvel::math::Dot(n, v);
    velocity.x = WALL_PUSH * n.x + tangent.x;
    velocity.z = WALL_PUSH * n.z + tangent.z - (broken ? BROKEN_PROP_SLOWDOWN * v.z : 0.0f);
    if (const auto* obstacle = dynamic_cast<const Obstacle*>(surface)) {
        velocity.x += obstacle->addedBounceVelocity.x * obstacle->transform()->lossyScale().x;
        velocity.z += obstacle->addedBounceVelocity.z;
    }
}

void Pawn::HitLooseProp(Prop& prop, const korvel::Vector3& normal) {
    if (Clock() < prop.timeSinceHitByPawn + LOOSE_PROP_COOLDOWN && prop.timeSinceHitByPawn > 0.0f) return;
    korvel::Rigidbody* propBody = prop.body.Get();
    const float lift = korvel::Random::Range(10.0f, 20.0f);
    const korvel::Vector3 scatter = korvel::Random::onUnitSphere();
    const float scatterSpeed = korvel::Random::Range(2.0f, 4.0f);
    propBody->SetVelocity(worldSpaceVelocity + korvel::Vector3(0.0f, lift, 0.0f) + scatter * scatterSpeed);
    const korvel::Vector3 spinAxis = korvel::Random::onUnitSphere();
    const float spin = korvel::Random::Range(10.0f, 15.0f);
    propBody->SetAngularVelocity(spinAxis * spin);
    if (PropSkin* skin = prop.skin.Get()) skin->Impact();
    velocity += normal * LOOSE_PROP_NUDGE * korvel::Time::fixedDeltaTime;
    prop.timeSinceHitByPawn = Clock();
}

void Pawn::PawnCollisions() {
    const RaceLogic* race = The::raceLogic.Get();
    if (!race) return;
    // By index, the size read anew each time: a contact hook may change the list and nothing dangles. The
    // distance goes first, as most of the field is never near.
    for (std::size_t i = 0; i < race->pawns.size(); ++i) {
        Pawn* other = race->pawns[i].Get();
        if (!other || other == this || korvel::math::Distance(position, other->position) >= RADIUS) continue;
        if (!other->dead && other->gameObject()->activeInHierarchy()) OnContactWithPawn(*other);
    }
}

void Pawn::OnContactWithPawn(Pawn& pawn) {
    korvel::Vector3 away(position.x - pawn.position.x, 0.0f, position.z - pawn.position.z);
    // Two pawns on the very same spot still part: this one steps back along the track.
    if (korvel::math::SqrMagnitude(away) <= 0.0f) away = korvel::Vector3(0.0f, 0.0f, -1.0f);
    const korvel::Vector3 offset = korvel::math::Normalized(away) * RADIUS;
    position.x = pawn.position.x + offset.x;
    position.z = pawn.position.z + offset.z;
}

}  // namespace dashvale
