/*
 * Runs the worn coin magnet from its appearance to its removal. `Setup` shows the model and may
 * start a timed routine that plays the farewell and then asks the owner to remove the magnet.
 * Independently of that, each `LateUpdate` makes one pass over the track's coins, which both
 * starts the pull on those in range and finds the nearest one, and hands that coin to `Swivel` to
 * aim the model. Coins are still pulled during the farewell, since nothing in the routine stops
 * that pass.
 */
#include "items/MagnetPowerUp.h"

#include <limits>

#include "config/GameConfigSource.h"
#include "game/The.h"
#include "items/Coin.h"
#include "items/ItemAnimator.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "track/Track.h"
#include "vehicles/Pawn.h"
#include "world/World.h"

namespace dashvale {

const int MagnetPowerUp::APPEAR_TRIGGER = ItemAnimator::APPEAR_STATE;
const int MagnetPowerUp::DISAPPEAR_TRIGGER = ItemAnimator::DISAPPEAR_STATE;
const korvel::Vector3 MagnetPowerUp::AIM_OFFSET{0.0f, 2.5f, 1.2f};
const korvel::Vector3 MagnetPowerUp::REST_OFFSET{1.0f, 2.5f, 1.0f};

MagnetPowerUp::MagnetPowerUp() { type = PowerUpType::Magnet; }

void MagnetPowerUp::Setup(Pawn& owner) {
    PowerUp::Setup(owner);
    Appear();
    const float duration = GameConfigSource::Current().magnetDuration;
    // A duration of zero or less starts no countdown, so the magnet stays on until something else
    // removes it.
    if (duration > 0.0f) magnetDurationSequence = StartCoroutine(MagnetDurationSequence(duration));
}

korvel::Routine MagnetPowerUp::MagnetDurationSequence(float duration) {
    co_await korvel::WaitForSeconds{duration};
    Disappear();
    co_await korvel::WaitForSeconds{FAREWELL_TIME};
    // Only while it is still the one worn: a replacement given this very frame stays.
    Pawn* owner = ownerPawn.Get();
    if (owner && owner->powerUp.Get() == this) owner->RemoveMagnet();
}

void MagnetPowerUp::Appear() {
    if (korvel::Transform* holder = graphicsHolder.Get()) holder->gameObject()->SetActive(true);
    if (ItemAnimator* anim = animator.Get()) anim->SetTrigger(APPEAR_TRIGGER);
}

void MagnetPowerUp::Disappear() {
    if (ItemAnimator* anim = animator.Get()) anim->SetTrigger(DISAPPEAR_TRIGGER);
}

void MagnetPowerUp::Hide() {
    if (korvel::Transform* holder = graphicsHolder.Get()) holder->gameObject()->SetActive(false);
}

Coin* MagnetPowerUp::CollectNearestCoins() {
    const Pawn* owner = ownerPawn.Get();
    const korvel::Transform* frame = owner ? owner->pathSpace.Get() : nullptr;
    const World* world = The::world.Get();
    const Track* track = world ? world->track.Get() : nullptr;
    if (!frame || !track) return nullptr;
    const korvel::Vector3 forward = frame->forward();
    // `reach` marks a plane across the path, not the centre of a sphere. With a range of 20, a
    // coin 15 units ahead gives a dot product of -5 and is pulled, and one 25 ahead gives 5 and is
    // left; sideways distance plays no part.
    const korvel::Vector3 reach = frame->position() + forward * GameConfigSource::Current().magnetRange;
    const korvel::Transform* pivot = pivotTransform ? pivotTransform.Get() : transform();
    const korvel::Vector3 from = pivot->position();
    Coin* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const korvel::Ref<Coin>& ref : track->coins) {
        Coin* coin = ref.Get();
        if (!coin || !coin->gameObject()->activeInHierarchy()) continue;
        const korvel::Vector3 at = coin->transform()->position();
        // The flag test keeps a coin already on its way from being started again on each following
        // frame.
        if (korvel::math::Dot(at - reach, forward) <= 0.0f && !coin->distanceCollecting) coin->DistanceCollect();
        const float distance = korvel::math::Distance(at, from);
        if (distance < MAX_MAGNET_VIEWDISTNCE && distance < nearestDistance) {
            nearest = coin;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void MagnetPowerUp::LateUpdate() { Swivel(CollectNearestCoins(), korvel::Time::deltaTime); }

void MagnetPowerUp::Swivel(const Coin* aim, float dt) {
    korvel::Transform* pivot = pivotTransform.Get();
    if (!pivot) return;
    const Pawn* owner = ownerPawn.Get();
    if (aim) {
        const korvel::Vector3 towards = aim->transform()->position() - pivot->position();
        // A coin practically on the pivot, within 0.0001 units, gives no usable direction, so the
        // previous target rotation is kept.
        if (korvel::math::Dot(towards, towards) > 1.0e-8f) targetRotation = korvel::math::LookRotation(towards);
        const float heading = korvel::math::ToEuler(targetRotation).y;
        // Only the heading turns the offset, so aiming up or down at a coin does not swing the
        // model off its height of 2.5.
        targetPosition = korvel::math::Euler(0.0f, heading, 0.0f) * AIM_OFFSET;
    } else {
        const korvel::Transform* frame = owner ? owner->pathSpace.Get() : nullptr;
        const korvel::Quaternion along = frame ? frame->rotation() : korvel::math::Identity();
        targetRotation = owner ? along * owner->pathLocalRotation : along;
        targetPosition = REST_OFFSET;
    }
    // The place is eased in the parent's space but the rotation in world space, because the aim
    // was computed from world positions. Each step covers a share of what is left: with a `dt` of
    // 0.02, a fifth of the distance and a tenth of the turn.
    pivot->SetLocalPosition(korvel::math::Lerp(pivot->localPosition(), targetPosition, POSITION_RATE * dt));
    pivot->SetRotation(korvel::math::Slerp(pivot->rotation(), targetRotation, ROTATION_RATE * dt));
}

korvel::Vector3 MagnetPowerUp::CenterPosition() const {
    const korvel::Transform* centre = centerPoint ? centerPoint.Get() : transform();
    return centre->position();
}

MagnetPowerUp* MagnetPowerUp::HeldBy(const Pawn& pawn) {
    if (!pawn.powerUpActive) return nullptr;
    PowerUp* held = pawn.powerUp.Get();
    // The type tag rules out other power-ups before the cast, and the cast still yields null if a
    // tagged object is of another class.
    if (!held || held->type != PowerUpType::Magnet) return nullptr;
    return dynamic_cast<MagnetPowerUp*>(held);
}

void MagnetPowerUp::VisitReferences(korvel::ReferenceVisitor& visit) {
    PowerUp::VisitReferences(visit);
    visit(centerPoint);
    visit(pivotTransform);
    visit(graphicsHolder);
    visit(animator);
}

}  // namespace dashvale
