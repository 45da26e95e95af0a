/*
 * Turns the player's contacts into reactions: touching a racer tries to start a grab, while
 * hitting a prop gives sound and sparks and, at high forward speed, breaks it. Effects and
 * breaking are decided separately, so a prop struck during the effect cooldown can still break,
 * only silently.
 */
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Collision.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/ParticleSystem.h"
#include "props/Prop.h"
#include "props/PropSkin.h"
#include "racers/Player.h"
#include "services/Audio.h"
#include "vehicles/PawnEffects.h"

namespace dashvale {
namespace {

constexpr float IMPACT_MIN_SPEED = 4.0f;    ///< speed units: slower bumps make no sound
constexpr float SPARKS_MIN_SPEED = 10.0f;
constexpr float IMPACT_COOLDOWN = 0.1f;     ///< s of game time between two impact effects
constexpr float BREAK_MIN_FORWARD_SPEED = 35.0f;
constexpr float BREAK_FORCE_SCALE = 0.5f;
constexpr float BREAK_LIFT = 5.0f;

}  // namespace

void Player::OnContactWithPawn(Pawn& otherPawn) {
    // GrabThrowObject may still refuse, as it does once the finish window has closed; the touch
    // then has no effect here.
    if (!grabThrowing) {
        GrabThrowObject(otherPawn);
    } else if (otherPawn.beingGrabbed) {
        Pawn::OnContactWithPawn(otherPawn);
    }
}

void Player::OnContactWithProp(Prop& prop, const korvel::RaycastHit& hit) {
    // The prop being held up stays close to the player, so its contacts must not count as crashes.
    if (!prop.pawnBlocker || prop.grabbed) return;
    const float speed = korvel::math::Magnitude(velocity);
    // One stamp serves all props: two hit within 0.1 s give one effect. Speeds above 4 and up to
    // 10 sound without sparks.
    if (speed > IMPACT_MIN_SPEED && Clock() > timeSinceCollisionWithProp + IMPACT_COOLDOWN) {
        PawnEffects* own = effects.Get();
        if (speed > SPARKS_MIN_SPEED && own) {
            PawnEffects::PlayParticleSystemAt(own->collisionSparks.Get(), hit.point, korvel::Random::rotation());
        }
        const PropSkin* skin = prop.skin.Get();
        const ResourceManager* resources = The::resources.Get();
        if (skin && skin->impactSound) {
            Audio::PlayClipAt(skin->impactSound, hit.point);
        } else if (resources) {
            Audio::PlayClipAt(resources->sounds.vehicleCollsion, hit.point);
        }
        timeSinceCollisionWithProp = Clock();
    }
    const korvel::Rigidbody* propBody = prop.body.Get();
    // Speed along the track counts in either direction, sideways speed does not.
    if (std::fabs(velocity.z) > BREAK_MIN_FORWARD_SPEED && propBody && propBody->isKinematic()) {
        const korvel::Transform* frame = pathSpace.Get();
        const korvel::Quaternion along = frame ? frame->rotation() : korvel::math::Identity();
        // Velocity is relative to the track frame, so it is turned into world space first. At 40
        // straight ahead the prop gets 20 along the track and 5 up.
        prop.Break(along * velocity * BREAK_FORCE_SCALE + korvel::Vector3(0.0f, BREAK_LIFT, 0.0f), this);
    }
}

}  // namespace dashvale
