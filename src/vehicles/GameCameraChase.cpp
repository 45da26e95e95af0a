// The chase of the player: the look-at point rides the player's path frame, the view turns with the track
// ahead, and in a race the pitch, field of view and speed streaks follow the pawn.
#include "accessibility/AccessibilityOptions.h"
#include "game/The.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Color.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/RenderSystem.h"
#include "racers/Player.h"
#include "track/Track.h"
#include "vehicles/GameCamera.h"
#include "track/Surface.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

using korvel::Quaternion;
using korvel::Vector3;
namespace math = korvel::math;

namespace {

/// Height of the first seat on its vehicle: the camera rides higher on tall vehicles.
float SeatHeight(const Player& player) {
    const PawnSkin* vehicle = player.vehicleSkin.Get();
    if (!vehicle || vehicle->charSkinHolders.empty()) return 0.0f;
    const korvel::Transform* seat = vehicle->charSkinHolders.front().transform.Get();
    return seat ? seat->localPosition().y : 0.0f;
}

/// On a floor object (or flying off one) the pawn is level in the path frame whatever its height, so the
/// camera reads its tilt instead of its height.
bool OnFloor(const Player& player) {
    if (player.physicsMode != Pawn::PhysicsMode::Normal) return false;
    return player.grounded ? static_cast<bool>(player.floorObject) : player.fallenFromFloorObject;
}

}  // namespace

void GameCamera::Chase(const Player& player, const Track& track, float dt) {
    const korvel::Transform* frame = player.pathSpace.Get();
    if (!frame) return;
    const Quaternion ahead = track.GetPointAtPosition(player.position.z + LOOK_AHEAD).second;
    const float speedFraction =
        math::InverseLerp(player.baseMaxSpeed, player.GetAbsoluteMaxSpeed(), player.velocity.z);

    const float seat = SeatHeight(player);
    charHeightOffset = math::Lerp(charHeightOffset, state == GameState::Shop ? seat + 1.0f : seat * 0.25f, 4.0f * dt);
    charHeightOffset = math::Lerp(charHeightOffset, seat * 0.25f, 4.0f * dt);
    playerPosition.x = math::Lerp(playerPosition.x, player.pathLocalPosition.x, 25.0f * dt);
    playerPosition.y = math::Lerp(playerPosition.y, player.pathLocalPosition.y, 10.0f * dt);
    targetPosition = frame->position() +
                     frame->rotation() * Vector3(0.9f * playerPosition.x, playerPosition.y + charHeightOffset + 4.0f, 0.0f);

    const CameraOrientation* orientation = currentOrientation.get();
    targetRotation = orientation ? math::Euler(orientation->rotation) : math::Identity();
    resetYOffset = true;
    pathRotation = math::Lerp(pathRotation, ahead, 5.0f * dt);

    if (Racing()) AdjustForRace(player, speedFraction, dt);
    DriveSpeedParticles(speedFraction);

    if (resetYOffset) yOffset = math::Lerp(yOffset, 0.0f, 5.0f * dt);
    targetPosition.y += yOffset;
}

void GameCamera::AdjustForRace(const Player& player, float speedFraction, float dt) {
    float k = 0.0f;
    if (OnFloor(player)) {
        k = (player.pathLocalRotation * Vector3(0.0f, 1.0f, 0.0f)).y;
    } else {
        k = PipeHeightFactor(player.pathLocalPosition.y);
        // Near the ceiling the pawn hangs below the look-at point: drop it so the pawn stays in view.
        yOffset = math::Lerp(yOffset, k > 0.0f ? 0.0f : 5.0f * k, 15.0f * dt);
        resetYOffset = false;
    }
    if (CameraOrientation* orientation = currentOrientation.get()) {
        // With reduced motion the view keeps its width: the widening with speed is what unsettles.
        const bool reducedMotion = AccessibilityOptions::ReducedMotion(engine());
        orientation->fieldOfView = reducedMotion ? DEFAULT_FOV : FieldOfViewAt(speedFraction);
        orientation->offset = player.transform()->rotation() * Vector3(0.0f, 2.0f, -1.0f);
    }
    targetRotation = math::Euler(20.0f * k, 0.0f, 0.0f);
}

void GameCamera::DriveSpeedParticles(float speedFraction) {
    korvel::ParticleSystem* streaks = speedParticles.Get();
    // Stopped streaks keep their last look while the remaining ones fade.
    if (!streaks || !streaks->isEmitting()) return;
    if (!streakBase_.cached) CacheStreakBase();
    const float size = math::Lerp(0.1f, 1.0f, speedFraction);
    streaks->main.startSize = korvel::MinMaxCurve(streakBase_.minSize * size, streakBase_.maxSize * size);
    streaks->main.startColor =
        korvel::MinMaxGradient(korvel::Color::Lerp(trailClearColor, korvel::Color::white(), 2.0f * speedFraction));
    streaks->trails.lifetime = math::Lerp(0.0f, 0.3f, speedFraction);
    streaks->emission.rateOverTime = math::Lerp(5.0f, 130.0f, speedFraction);
}

void GameCamera::CacheStreakBase() {
    const korvel::ParticleSystem* streaks = speedParticles.Get();
    if (!streaks) return;
    streakBase_.minSize = streaks->main.startSize.constantMin;
    streakBase_.maxSize = streaks->main.startSize.constantMax;
    streakBase_.cached = true;
}

void GameCamera::PlaceSpeedParticles(const Player& player, const Track& track) {
    korvel::ParticleSystem* streaks = speedParticles.Get();
    if (!streaks) return;
    // Where the streaks fly is only ever seen: a render system without a window never draws them.
    const korvel::RenderSystem* drawing = korvel::RenderSystem::Of(engine());
    if (drawing && !drawing->hasGraphics()) return;
    const auto [point, pointRotation] = track.GetPointAtPosition(player.position.z);
    const Vector3 up = pointRotation * Vector3(0.0f, 1.0f, 0.0f);
    streaks->transform()->SetPositionAndRotation(point + up * STREAKS_HEIGHT, pathRotation);
}

}  // namespace dashvale
