#include "items/Item.h"

#include <cmath>

#include "game/The.h"
#include "items/ItemAnimator.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/Collider.h"
#include "racers/Player.h"
#include "services/Vibration.h"
#include "vehicles/GameCamera.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

constexpr int LIGHT_IMPULSE = 0;  ///< index of the light haptic impulse

/// Where a pickup hops to: the middle of the racer's vehicle, or the racer itself while it wears none.
korvel::Vector3 HopTarget(const Pawn& pawn) {
    const PawnSkin* vehicle = pawn.vehicleSkin.Get();
    if (const korvel::Transform* pivot = vehicle ? vehicle->centerPivot.Get() : nullptr) return pivot->position();
    return pawn.transform()->position();
}

}  // namespace

const int Item::COLLECT_TRIGGER = ItemAnimator::COLLECT_STATE;

void Item::Collect(Pawn& pawn) {
    collected = true;
    if (ItemAnimator* anim = animator.Get()) anim->SetTrigger(COLLECT_TRIGGER);
    StartCoroutine(CollectSequence(&pawn));
}

korvel::Routine Item::CollectSequence(korvel::Ref<Pawn> pawn) {
    const korvel::Vector3 start = transform()->position();
    korvel::Vector3 target = start;
    for (float t = 0.0f; t < 1.0f;) {
        t += HOP_RATE * korvel::Time::deltaTime;
        // A racer gone meanwhile leaves the item hopping to where it was last seen.
        if (const Pawn* alive = pawn.Get()) target = HopTarget(*alive);
        const float lift = HOP_HEIGHT * std::sin(t * korvel::math::Pi);
        transform()->SetPosition(korvel::math::Lerp(start, target, t) + korvel::Vector3(0.0f, lift, 0.0f));
        co_await korvel::NextFrame{};
    }
    gameObject()->SetActive(false);
}

void Item::LookAtCamera() {
    const GameCamera* camera = The::camera.Get();
    if (!camera) return;
    const korvel::Vector3 away = transform()->position() - camera->transform()->position();
    // Right at the camera there is no direction to face.
    if (korvel::math::Dot(away, away) < 1.0e-8f) return;
    transform()->SetRotation(korvel::math::LookRotation(away));
}

bool Item::IsPlayer(const Pawn& pawn) {
    const Player* player = The::player.Get();
    return player && static_cast<const Pawn*>(player) == &pawn;
}

void Item::PickupImpulse() { Vibration::Impact(LIGHT_IMPULSE); }

void Item::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(collider);
    visit(animator);
}

}  // namespace dashvale
