/*
 * Turns the speed of an impact into sound, a pooled effect and vibration. `OnCollisionEnter`
 * measures the relative speed, lets `FindFeedback` choose one set, and passes that set to
 * `Feedback` with the first contact point. The three kinds of feedback are independent there, so a
 * set without sounds can still spawn an effect or vibrate.
 */
#include "vehicles/ExtendedRigidbody.h"

#include <algorithm>

#include "korvel/audio/AudioSource.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/Collision.h"
#include "korvel/physics/Rigidbody.h"
#include "services/Audio.h"
#include "services/GameEffect.h"
#include "services/GameEffectPooledObject.h"
#include "services/GameSound.h"
#include "services/ObjectPooling.h"
#include "services/Vibration.h"

namespace dashvale {

bool ExtendedRigidbody::ImpactForceWithinRange(const CollisionFeedback& set, float force) {
    // Two limits at or below zero mean no limits at all, so such a set answers every impact.
    // Otherwise both ends are excluded: with 0 and 5, a force of 4.9 matches but 5 does not.
    if (set.minImpact <= 0.0f && set.maxImpact <= 0.0f) return true;
    return set.minImpact < force && force < set.maxImpact;
}

// Order decides between overlapping sets, so a set without limits hides those after it. The result
// points into `collisionSets` and is valid only while that vector is unchanged.
const ExtendedRigidbody::CollisionFeedback* ExtendedRigidbody::FindFeedback(float force) const {
    for (const CollisionFeedback& set : collisionSets) {
        if (ImpactForceWithinRange(set, force)) return &set;
    }
    return nullptr;
}

void ExtendedRigidbody::Awake() {
    body = GetComponent<korvel::Rigidbody>();
    coll = GetComponent<korvel::Collider>();
    if (korvel::Rigidbody* own = body.Get()) {
        own->SetMaxAngularVelocity(maxAngularVelocity);
        if (sleeping) own->Sleep();
    }
}

void ExtendedRigidbody::OnCollisionEnter(const korvel::Collision& collision) {
    // `GetContact(0)` below needs at least one contact.
    if (collision.contacts.empty()) return;
    const float force = korvel::math::Magnitude(collision.relativeVelocity);
    if (const CollisionFeedback* set = FindFeedback(force)) {
        const korvel::ContactPoint& first = collision.GetContact(0);
        Feedback(*set, force, first.point, first.normal);
    }
}

void ExtendedRigidbody::Feedback(const CollisionFeedback& set, float force, const korvel::Vector3& point,
                                 const korvel::Vector3& normal) {
    if (!set.sounds.empty()) {
        // The size is passed as an upper bound that `Range` must leave out, or the pick would run
        // past the last clip.
        const int pick = korvel::Random::Range(0, static_cast<int>(set.sounds.size()));
        if (GameSound* sound = Audio::PlayClipAt(set.sounds[static_cast<std::size_t>(pick)], point, nullptr);
            sound && sound->source) {
            korvel::AudioSource* emitter = sound->source.Get();
            // Loudness grows with speed up to full volume: at 0.1 per unit, a force of 6 gives 0.6
            // and anything from 10 up gives 1.
            emitter->volume = std::clamp(force * set.volume, 0.0f, 1.0f);
            // Spreads the pitch evenly around 1: a `randomPitch` of 0.1 gives 0.9 to 1.1.
            emitter->pitch = 1.0f + set.randomPitch * (2.0f * korvel::Random::value() - 1.0f);
            emitter->minDistance = SOUND_MIN_DISTANCE;
        }
    }
    if (!set.effectTemplates.empty()) {
        const int pick = korvel::Random::Range(0, static_cast<int>(set.effectTemplates.size()));
        const GameEffect* effect = set.effectTemplates[static_cast<std::size_t>(pick)].Get();
        ObjectPooling* pool = ObjectPooling::Instance.Get();
        GameEffectPooledObject* made = effect && pool ? pool->GetEffectObject(effect, point) : nullptr;
        if (made && set.alignEffectToSurface) {
            korvel::Transform* placed = made->transform();
            const korvel::Vector3 forward = placed->forward();
            // Removes the part of the forward axis that points along the normal. Forward (0, -0.6,
            // 0.8) on a floor facing (0, 1, 0) becomes (0, 0, 0.8). An effect facing straight into
            // the surface leaves almost nothing, which gives no direction to turn to, hence the
            // length test.
            const korvel::Vector3 along = forward - korvel::math::Dot(forward, normal) * normal;
            if (korvel::math::Magnitude(along) > MIN_SURFACE_ALIGN) {
                placed->SetRotation(korvel::math::LookRotation(along, normal));
            }
        }
    }
    switch (set.vibrationType) {
        case ImpactVibration::Small: Vibration::Impact(0); break;
        case ImpactVibration::Medium: Vibration::Impact(1); break;
        case ImpactVibration::Large: Vibration::Impact(2); break;
        case ImpactVibration::None: break;
    }
}

void ExtendedRigidbody::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(body);
    visit(coll);
    for (CollisionFeedback& set : collisionSets) visit(set.effectTemplates);
}

}  // namespace dashvale
