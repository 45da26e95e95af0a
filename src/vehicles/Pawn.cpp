/*
 * Runs a racer's physics step and holds its set-up, tear-down, lookups and default hooks. In
 * FixedUpdate velocity moves `position` in path coordinates, contacts and profile physics follow,
 * and path tracking comes after them, with the visible pose last. Two flags thin that step: `dead`
 * stops integration and contacts, while `cheapMode` drops contacts, profile physics and graphics
 * but keeps position, progress and track pieces up to date.
 */
#include "vehicles/Pawn.h"

#include <limits>

#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/PowerUp.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/PoseSmoothing.h"
#include "korvel/ui/UiAnimator.h"
#include "racers/RaceLogic.h"
#include "track/JumpRamp.h"
#include "track/PathNode.h"
#include "track/Surface.h"
#include "track/TrackPiece.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/RewardObject.h"
#include "vehicles/RiderAnimator.h"
#include "vehicles/Wheel.h"
#include "world/World.h"

namespace dashvale {

// These ids are hashed once at static initialisation, so the strings must match the animator's
// parameter names exactly.
const int Pawn::ENABLE_TRIGGER = korvel::UiAnimator::StringToHash("Enable");
const int Pawn::DISABLE_TRIGGER = korvel::UiAnimator::StringToHash("Disable");
const int Pawn::POSTURE_ID = korvel::UiAnimator::StringToHash("PostureId");
const int Pawn::TURN_AMOUNT_FLOAT = korvel::UiAnimator::StringToHash("TurnAmount");
const int Pawn::CYCLE_OFFSET_FLOAT = korvel::UiAnimator::StringToHash("CycleOffset");
const int Pawn::SPEEDZ_FLOAT = korvel::UiAnimator::StringToHash("SpeedZ");
const int Pawn::ATTACK_LEFT_TRIGGER = korvel::UiAnimator::StringToHash("AttackLeft");
const int Pawn::ATTACK_RIGHT_TRIGGER = korvel::UiAnimator::StringToHash("AttackRight");
const int Pawn::FLAILING_BOOL = korvel::UiAnimator::StringToHash("Flailing");
const int Pawn::WIN_TRIGGER = korvel::UiAnimator::StringToHash("Win");
const int Pawn::LOSE_TRIGGER = korvel::UiAnimator::StringToHash("Lose");
const int Pawn::LANDING_TRIGGER = korvel::UiAnimator::StringToHash("Landing");
const int Pawn::EMOTE_ID_INTEGER = korvel::UiAnimator::StringToHash("EmoteId");
const int Pawn::FLIPPING_BOOL = korvel::UiAnimator::StringToHash("Flipping");
const int Pawn::START_MOVING_TRIGGER = korvel::UiAnimator::StringToHash("StartMoving");

// Lists every `Ref` field of the class, with `charSkins` passed as a whole vector. `teamSkin` is
// absent because it is a plain pointer to a shared asset.
void Pawn::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(body);
    visit(collider);
    visit(infoPoint);
    visit(vehicleSkin);
    visit(charSkins);
    visit(graphicsHolder);
    visit(effects);
    visit(pathSpace);
    visit(previousTrackPiece);
    visit(currentTrackPiece);
    visit(nextTrackPiece);
    visit(rewardObject);
    visit(powerUp);
    visit(floorObject);
    visit(previousPathNode);
    visit(nextPathNode);
    visit(liquidSurface);
    visit(groundSurface);
    visit(currentRamp);
    visit(currentRampSurface);
}

korvel::AnimationCurve Pawn::SmoothStepCurve() { return korvel::AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}); }

void Pawn::Awake() {
    // The path frame is a scene object of its own, so destroying the pawn does not cover it and
    // OnDestroy has to.
    pathSpace = engine().CreateGameObject("PathSpace")->transform();
    GenerateRewardObject();
}

void Pawn::OnDestroy() {
    if (korvel::Transform* frame = pathSpace.Get()) engine().Destroy(frame->gameObject());
}

void Pawn::Start() {
    if (PawnEffects* own = effects.Get()) own->HideTrail();
    grounded = true;
    // Placed once per physics step: drawn between steps so it glides at any frame rate.
    if (korvel::PoseSmoothing* smoothing = korvel::PoseSmoothing::Of(engine())) smoothing->Track(*transform());
}

// The whole step of one racer: integrate, probe and collide, move over the profile, follow the path, place.
// Drivers run this first in their own step, then steer, throttle and limit the velocity.
void Pawn::FixedUpdate() {
    const float dt = korvel::Time::fixedDeltaTime;
    if (dead) {
        // A dead pawn skips integration and contacts, so `velocity` no longer advances `position`
        // here.
        if (!cheapMode) PawnPhysics();
    } else {
        baseMaxSpeed = GetBaseMaxSpeed();
        // Integration comes before the contact steps so they test the new place: at 100 units/s
        // and a step of 0.02 s the pawn is already 2 units further on.
        position += velocity * dt;
        if (!cheapMode) {
            CollisionDetection();
            PawnPhysics();
        }
    }
    UpdatePositions();
    RefreshRaceProgress();
    FindNearbyTrackPieces();
    if (!cheapMode && !dead) {
        RefreshTransforms();
        UpdateGraphics();
        UpdateWheels(dt);
    }
}

void Pawn::CollisionDetection() {
    GroundStateChecks();
    GroundProbe();
    // `grounded` is read only after both ground steps, so a change they make counts within this
    // same step.
    if (grounded) GroundedFloorTransitions();
    // FixedUpdate comes here only with a living pawn, so this catches a death during the ground
    // steps and spares the wall and pawn contacts.
    if (dead) return;
    WallCollisions();
    PawnCollisions();
}

float Pawn::Clock() { return korvel::Time::time; }

bool Pawn::InGameplay() const {
    const GameLogic* gameLogic = The::gameLogic.Get();
    return gameLogic && gameLogic->CurrentGameState() == GameLogic::GameState::Gameplay;
}

// Signed vertical acceleration, negative when gravity points down. Without a physics world the
// engine's default settings supply it.
float Pawn::Gravity() const {
    if (const korvel::PhysicsWorld* world = korvel::PhysicsWorld::Of(engine())) return world->gravity().y;
    return korvel::PhysicsSettings{}.gravity.y;
}

const Track* Pawn::RaceTrack() const {
    const World* world = The::world.Get();
    return world ? world->track.Get() : nullptr;
}

Surface* Pawn::GetSurfaceComponent(const korvel::Collider* surfaceCollider) {
    if (!surfaceCollider) return nullptr;
    // With a rigid body, only the body's own object is searched; without one, the search climbs
    // from the collider through its parents. Either way the result can be null.
    if (const korvel::Rigidbody* attached = surfaceCollider->attachedRigidbody()) {
        return attached->gameObject()->GetComponent<Surface>();
    }
    return surfaceCollider->gameObject()->GetComponentInParent<Surface>();
}

Pawn* Pawn::GetNearestPawn() const {
    const RaceLogic* race = The::raceLogic.Get();
    if (!race) return nullptr;
    Pawn* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const korvel::Vector3 here = transform()->position();
    for (const korvel::Ref<Pawn>& ref : race->pawns) {
        Pawn* other = ref.Get();
        // An empty reference, this pawn itself, the dead and the inactive are passed over, so the
        // result is null when nobody else is left.
        if (!other || other == this || other->dead || !other->gameObject()->activeInHierarchy()) continue;
        const float distance = korvel::math::Distance(here, other->transform()->position());
        // The strict comparison keeps the earlier entry on a tie: distances 12, 7, 7 give the
        // second pawn.
        if (distance < best) {
            best = distance;
            nearest = other;
        }
    }
    return nearest;
}

void Pawn::OnPathNodeEnter(PathNode&) {}

void Pawn::OnContactWithProp(Prop&, const korvel::RaycastHit&) {}

void Pawn::SetPawnName(const std::string& newName) { pawnName = newName; }

float Pawn::GetBaseAcceleration() const { return BASE_ACCELERATION; }

// The amount is added unclamped, so a negative one lowers the total.
void Pawn::AddCoins(float amount) { coins += amount; }

}  // namespace dashvale
