/*
 * Places the camera once per physics step from a look-at point, a smoothed rotation and a
 * distance. A change of game state only swaps `currentOrientation`; `Smooth` then glides the field
 * of view, distance and offset toward the new framing over the following steps. The look-at point
 * comes from the framing's own anchor if it has one, otherwise from the chase of the player.
 * `Start` takes the framing's values at once, so the first view does not glide in from the
 * defaults.
 */
#include "vehicles/GameCamera.h"

#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/render/Camera.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/PoseSmoothing.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/Shader.h"
#include "racers/Player.h"
#include "track/Track.h"
#include "world/BackgroundProps.h"
#include "world/World.h"

namespace dashvale {

using korvel::Quaternion;
using korvel::Vector3;
namespace math = korvel::math;

const int GameCamera::CAMERA_ROLL_ID = korvel::Shader::PropertyToID("_CameraRoll");
const int GameCamera::CAMERA_PITCH_ID = korvel::Shader::PropertyToID("_CameraYaw");

namespace {

GameCamera::OrientationPtr CopyOf(const GameCamera::OrientationPtr& source) {
    return source ? std::make_shared<CameraOrientation>(*source) : nullptr;
}

}  // namespace

// Members not listed here keep their defaults, so the copy begins without the source's shake
// offsets, shake or transition.
GameCamera::GameCamera(const GameCamera& other) : korvel::Component(other), streakBase_(other.streakBase_) {
    moveInCurve = other.moveInCurve;
    moveOutCurve = other.moveOutCurve;
    speedParticles = other.speedParticles;
    camera = other.camera;
    targetPosition = other.targetPosition;
    rotation = other.rotation;
    animationOffset = other.animationOffset;
    animationRotation = other.animationRotation;
    distance = other.distance;
    distanceMultiplier = other.distanceMultiplier;
    targetRotation = other.targetRotation;
    offset = other.offset;
    playerPosition = other.playerPosition;
    yOffset = other.yOffset;
    resetYOffset = other.resetYOffset;
    charHeightOffset = other.charHeightOffset;
    pathRotation = other.pathRotation;
    trailClearColor = other.trailClearColor;
    state = other.state;
    // The copy's current framing must be its own copy of whichever framing the source was using.
    auto copy = [&](const OrientationPtr& source) {
        // Each slot gets a separate object, even where two slots of the source shared one.
        OrientationPtr result = CopyOf(source);
        if (source && source == other.currentOrientation) currentOrientation = result;
        return result;
    };
    for (const auto& [key, orientation] : other.cameraOrientations) cameraOrientations[key] = copy(orientation);
    bonusLevelFinishOrientation = copy(other.bonusLevelFinishOrientation);
    skinChangeMainMenuOrientation = copy(other.skinChangeMainMenuOrientation);
    skinChangeLevelCompleteOrientation = copy(other.skinChangeLevelCompleteOrientation);
    shopTabOrientation = copy(other.shopTabOrientation);
    clearance = other.clearance;
    // Reached when the source's framing sits in none of the slots above, or when it has none, in
    // which case this stays null.
    if (!currentOrientation) currentOrientation = CopyOf(other.currentOrientation);
}

void GameCamera::Awake() {
    The::camera = this;
    camera = GetComponent<korvel::Camera>();
}

void GameCamera::Start() {
    // The view moves once per physics step, as the racers do: drawn between steps with them.
    if (korvel::PoseSmoothing* smoothing = korvel::PoseSmoothing::Of(engine())) {
        smoothing->Track(*transform());
        if (BackgroundProps* props = The::backgroundProps.Get()) smoothing->Track(*props->transform());
    }
    // A state announced before `Start` has already chosen the framing, and that choice is kept.
    if (!currentOrientation) currentOrientation = OrientationFor(state);
    distanceMultiplier = 1.0f;
    if (const CameraOrientation* orientation = currentOrientation.get()) {
        if (korvel::Camera* eye = camera.Get()) eye->fieldOfView = orientation->fieldOfView;
        distance = orientation->distance * distanceMultiplier;
        offset = orientation->offset;
        rotation = math::Euler(orientation->rotation);
        targetRotation = rotation;
    }
    if (korvel::ParticleSystem* streaks = speedParticles.Get()) {
        // `DriveSpeedParticles` later overwrites the start size with a scaled one, so the sizes to
        // scale from are noted first.
        CacheStreakBase();
        streaks->Play();
    }
}

void GameCamera::OnEnable() { StartCoroutine(FollowSequence()); }

korvel::Routine GameCamera::FollowSequence() {
    // Waiting for the step rather than taking a `FixedUpdate` puts the camera after the racers' own steps,
    // whatever order the objects were made in, so the view never trails the pawn by a step.
    for (;;) {
        co_await korvel::WaitForFixedUpdate{};
        FollowStep();
    }
}

// The order matters. The chase writes the target rotation and, in a race, the framing's own field
// of view and offset, which `Smooth` then reads. Clearance is measured with the smoothed distance
// and rotation, and the placement needs its result. A framing with an anchor switches the chase
// off even when there is a player.
void GameCamera::FollowStep() {
    const float dt = korvel::Time::fixedDeltaTime;
    const CameraOrientation* orientation = currentOrientation.get();
    const Player* player = The::player.Get();
    const Track* track = RaceTrack();
    if (const korvel::Transform* anchor = orientation ? orientation->transform.Get() : nullptr) {
        FollowAnchor(*anchor, dt);
    } else if (player && track) {
        Chase(*player, *track, dt);
    }
    Smooth(dt);
    clearance.Step(korvel::PhysicsWorld::Of(engine()), LookAtPoint(), ViewRotation(), distance, dt);
    RefreshCameraPosition();
    if (state == GameState::Gameplay && player && track) PlaceSpeedParticles(*player, *track);
}

void GameCamera::FollowAnchor(const korvel::Transform& anchor, float dt) {
    // Covers a fixed share of the remaining gap each step. With a step of 0.02 s that is a tenth:
    // toward a target 10 units away the point moves 1, then 0.9, then 0.81.
    targetPosition = math::Lerp(targetPosition, anchor.position(), 5.0f * dt);
}

// Without a framing there is nothing to glide to, so all values hold still.
void GameCamera::Smooth(float dt) {
    const CameraOrientation* orientation = currentOrientation.get();
    if (!orientation) return;
    const float r = 5.0f * dt;
    if (korvel::Camera* eye = camera.Get()) eye->fieldOfView = math::Lerp(eye->fieldOfView, orientation->fieldOfView, r);
    distance = math::Lerp(distance, orientation->distance * distanceMultiplier, r);
    offset = math::Lerp(offset, orientation->offset, r);
    // The shake's turn is mixed into the target and so arrives softened, whereas `shakeOffset` is
    // added in full by `LookAtPoint`.
    rotation = math::Lerp(rotation, targetRotation * math::Euler(shakeRot), r);
}

// The overlays are added here and not stored in `targetPosition`, because `FollowAnchor` starts
// from its previous value and would carry them into the next step.
Vector3 GameCamera::LookAtPoint() const { return targetPosition + offset + animationOffset + shakeOffset; }

// The framing's rotation is applied within the track's direction, so the same framing keeps its
// angle to the track through a bend.
Quaternion GameCamera::ViewRotation() const { return pathRotation * rotation; }

void GameCamera::RefreshCameraPosition() {
    const Quaternion q = ViewRotation();
    // Backs away from the look-at point along the view axis. With no rotation and 10 units left
    // after clearance, the camera stands at z -10 from that point.
    const Vector3 position = LookAtPoint() + q * Vector3(0.0f, 0.0f, -clearance.Apply(distance));
    korvel::Transform* node = transform();
    node->SetPositionAndRotation(position, q);
    // The distant scenery rides along the track with the camera but keeps its own height and side.
    if (BackgroundProps* props = The::backgroundProps.Get()) {
        korvel::Transform* holder = props->transform();
        const Vector3 at = holder->position();
        holder->SetPosition(Vector3(at.x, at.y, position.z));
    }
    // The sky's shader turns with the view; a render system without a window draws no sky.
    const korvel::RenderSystem* drawing = korvel::RenderSystem::Of(engine());
    if (drawing && !drawing->hasGraphics()) return;
    const Vector3 euler = node->eulerAngles();
    korvel::Shader::SetGlobalFloat(CAMERA_ROLL_ID, euler.z);
    korvel::Shader::SetGlobalFloat(CAMERA_PITCH_ID, euler.y);
}

// The state is stored even when no framing is found; the camera then logs an error and keeps the
// framing it had.
void GameCamera::GameStateChanged(GameState newState) {
    state = newState;
    if (OrientationPtr orientation = OrientationFor(newState)) {
        currentOrientation = std::move(orientation);
        return;
    }
    korvel::Log::Error("No camera orientation for the game state ", GameLogic::GameStateName(newState));
}

// Special framings come before the table. A finished level uses the bonus framing only on a bonus
// track; with another track type, no track or no special framing set, the lookup falls through to
// the table, which may yield null.
GameCamera::OrientationPtr GameCamera::OrientationFor(GameState newState) const {
    if (newState == GameState::LevelComplete && bonusLevelFinishOrientation) {
        const Track* track = RaceTrack();
        if (track && track->type == Track::TrackType::Bonus) return bonusLevelFinishOrientation;
    }
    if (newState == GameState::Shop && shopTabOrientation) return shopTabOrientation;
    const auto found = cameraOrientations.find(newState);
    return found == cameraOrientations.end() ? nullptr : found->second;
}

// Only the look-at point jumps; rotation, distance and offset go on gliding. Clearance is reset
// because it was worked out around the old point.
void GameCamera::SnapTargetPosition(const Vector3& pos) {
    targetPosition = pos;
    clearance.Reset();
}

void GameCamera::StopSpeedParticles() {
    if (korvel::ParticleSystem* streaks = speedParticles.Get()) streaks->Stop();
}

// Game over counts as racing, so `Chase` goes on adjusting pitch and field of view after the run
// ends, although `FollowStep` moves the streaks only during gameplay.
bool GameCamera::Racing() const { return state == GameState::Gameplay || state == GameState::GameOver; }

const Track* GameCamera::RaceTrack() {
    const World* world = The::world.Get();
    return world ? world->track.Get() : nullptr;
}

// Half way between base and top speed gives 105 degrees.
float GameCamera::FieldOfViewAt(float speedFraction) { return math::Lerp(DEFAULT_FOV, BOOST_FOV, speedFraction); }

// The height becomes a fraction of the pipe's diameter, which is then mapped from 1 down to -1: a
// quarter of the way up gives 0.5, three quarters gives -0.5.
float GameCamera::PipeHeightFactor(float pathHeight) {
    return math::Lerp(1.0f, -1.0f, math::InverseLerp(0.0f, Pawn::SIDE_RAMP_DIAMETER, pathHeight));
}

// Framings are held by shared pointer, not as references, so the anchor inside each one has to be
// visited through its slot. Empty slots are skipped.
void GameCamera::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(speedParticles);
    visit(camera);
    for (auto& [key, orientation] : cameraOrientations) {
        if (orientation) visit(orientation->transform);
    }
    for (OrientationPtr* special : {&bonusLevelFinishOrientation, &skinChangeMainMenuOrientation,
                                    &skinChangeLevelCompleteOrientation, &shopTabOrientation}) {
        if (*special) visit((*special)->transform);
    }
}

}  // namespace dashvale
