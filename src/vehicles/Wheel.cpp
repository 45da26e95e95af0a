/*
 * Moves a wheel by one of two paths. A seen wheel runs UpdateGraphics, which places the
 * suspension, then the spin, then the steering; an unseen one runs UpdateUnseen, which advances
 * the spin values without touching a transform. Steering turns the component's own node, while
 * height and spin go to the mesh node, so the rotations do not overwrite each other as long as
 * these are two nodes.
 */
#include "vehicles/Wheel.h"

#include <cmath>

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/render/Renderer.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

void Wheel::UpdateGraphics(float dt) {
    // The suspension and spin steps use the mesh node unchecked, so this test has to come first.
    if (!wheelTransform) return;
    if (useSuspension) UpdateSuspension(dt);
    UpdateSpin(dt);
    const Pawn* pawn = skinOwner ? skinOwner->pawnOwner.Get() : nullptr;
    if (turning && pawn) transform()->SetLocalRotation(korvel::math::Euler(0.0f, pawn->turnAmount, 0.0f));
}

bool Wheel::Seen() {
    // The search runs once even if it finds nothing, so a wheel without a renderer does not walk
    // its children on every call; it then counts as unseen.
    if (!look && !lookSearched_) {
        lookSearched_ = true;
        if (korvel::Transform* mesh = wheelTransform.Get()) look = mesh->GetComponentInChildren<korvel::Renderer>(true);
    }
    const korvel::Renderer* shown = look.Get();
    return shown && shown->isVisible();
}

void Wheel::UpdateUnseen(float dt) {
    FollowPawnSpin(dt);
    settle_ = true;
}

float Wheel::SuspensionTarget(const float* hitDistance) const {
    if (!hitDistance) return radius;
    // With radius 0.1 and a node 0.05 above the ground, the ray hits at 0.35 and the target is 0.1
    // - 0.35 + 0.3 = 0.05.
    return radius - *hitDistance + RAY_RAISE;
}

void Wheel::UpdateSuspension(float dt) {
    korvel::Transform* node = transform();
    const korvel::Vector3 down = -node->up();
    rayStartPos = node->position() - down * RAY_RAISE;
    rayLength = radius + RAY_EXTRA;
    float distance = 0.0f;
    bool hit = false;
    const GameLogic* gameLogic = The::gameLogic.Get();
    if (const korvel::PhysicsWorld* physics = korvel::PhysicsWorld::Of(engine()); physics && gameLogic) {
        if (auto ground = physics->Raycast(rayStartPos, down, rayLength, gameLogic->solidLayers)) {
            distance = ground->distance;
            hit = true;
        }
    }
    const float target = SuspensionTarget(hit ? &distance : nullptr);
    korvel::Transform* mesh = wheelTransform.Get();
    // At a dt of 0.02 a step closes 15 * 0.02 = 0.3 of the gap; the first step after being unseen
    // closes all of it.
    const float ease = settle_ ? 1.0f : SUSPENSION_RATE * dt;
    settle_ = false;
    mesh->SetLocalPosition(korvel::math::Lerp(mesh->localPosition(), korvel::Vector3(0.0f, target, 0.0f), ease));
}

void Wheel::UpdateSpin(float dt) {
    FollowPawnSpin(dt);
    wheelTransform->SetLocalRotation(korvel::math::Euler(spin, 0.0f, 0.0f));
}

void Wheel::FollowPawnSpin(float dt) {
    const Pawn* pawn = skinOwner ? skinOwner->pawnOwner.Get() : nullptr;
    // The throttle wins over ground speed, so a driven wheel spins up even in the air; without
    // throttle an airborne wheel winds down.
    if (pawn && pawn->accelerating) {
        spinSpeed = korvel::math::Lerp(spinSpeed, DRIVEN_SPIN, 20.0f * dt);
    } else if (pawn && pawn->grounded) {
        spinSpeed = korvel::math::Lerp(spinSpeed, 25.0f * pawn->velocity.z, 15.0f * dt);
    } else {
        spinSpeed = korvel::math::Lerp(spinSpeed, 0.0f, 5.0f * dt);
    }
    // For example, 350 degrees plus 2000 * 0.02 gives 390, stored as 30. The remainder keeps its
    // sign, so a wheel rolling backwards holds a negative angle.
    spin = std::fmod(spin + spinSpeed * spinMultiplier * dt, 360.0f);  // kept small so the angle stays precise
}

void Wheel::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(wheelTransform);
    visit(skinOwner);
    visit(look);
}

}  // namespace dashvale
