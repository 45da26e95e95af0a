/*
 * Moves a pupil about inside its eye after the frame's other movement is done. LateUpdate turns
 * gravity and the pupil's world displacement into `space`'s axes and hands both to Wobble, which
 * updates `velocity` and the local position. `lastPosition` links one frame to the next.
 */
#include "vehicles/GooglyEye.h"

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/PhysicsWorld.h"
#include "save/Var.h"

namespace dashvale {

void GooglyEye::Start() {
    if (const korvel::Transform* pupil = eye.Get()) {
        origPosition = pupil->localPosition();
        lastPosition = pupil->position();
    }
    sight_.Watch(*gameObject());
}

void GooglyEye::LateUpdate() {
    korvel::Transform* pupil = eye.Get();
    const korvel::Transform* frame = space.Get();
    if (!pupil || !frame) return;
    if (!sight_.Seen()) {
        unseen_ = true;
        return;
    }
    if (unseen_) {
        unseen_ = false;
        // Starting again from here makes the first displacement after a pause zero, so distance
        // covered unseen does not fling the pupil.
        lastPosition = pupil->position();
    }
    if (!Var::WithinEffectsRange(pupil->position())) return;
    const korvel::PhysicsWorld* physics = korvel::PhysicsWorld::Of(engine());
    const korvel::Vector3 gravity = physics ? physics->gravity() : korvel::Vector3(0.0f, -9.81f, 0.0f);
    const korvel::Vector3 current = pupil->position();
    Wobble(frame->InverseTransformDirection(gravity), frame->InverseTransformDirection(current - lastPosition),
           korvel::Time::deltaTime);
    // Read again after Wobble has moved the pupil, so the next displacement leaves out the pupil's
    // own step.
    lastPosition = pupil->position();
}

void GooglyEye::Wobble(const korvel::Vector3& gravity, const korvel::Vector3& moved, float dt) {
    korvel::Transform* pupil = eye.Get();
    if (!pupil) return;
    velocity += gravity * gravityMultiplier * dt;
    velocity -= moved * LAG * dt;
    velocity.z = 0.0f;
    korvel::Vector3 local = pupil->localPosition();
    korvel::Vector2 offset(local.x + velocity.x * speed * dt, local.y + velocity.y * speed * dt);
    const float reach = korvel::math::Magnitude(offset);
    if (reach > maxDistance && reach > 0.0f) {
        const korvel::Vector2 inward = -offset / reach;
        korvel::Vector2 flat(velocity.x, velocity.y);
        // Mirrors the velocity at the rim, then damps it. With `maxDistance` 0.4, offset (0.5, 0)
        // and velocity (2, 1), the velocity becomes (-2, 1) * 0.4 = (-0.8, 0.4) and the offset
        // (0.4, 0).
        flat = (flat - 2.0f * korvel::math::Dot(flat, inward) * inward) * bounciness;
        velocity.x = flat.x;
        velocity.y = flat.y;
        offset *= maxDistance / reach;
    }
    pupil->SetLocalPosition(korvel::Vector3(offset.x, offset.y, local.z));
}

void GooglyEye::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(eye);
    visit(space);
}

}  // namespace dashvale
