/*
 * Throws a set of rigid pieces apart from their common middle. SetForce takes the centre once,
 * before any piece is changed, then gives each living piece the shared force plus its own outward
 * speed and random spin.
 */
#include "props/DestructionEffect.h"

#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Rigidbody.h"

namespace dashvale {

void DestructionEffect::VisitReferences(korvel::ReferenceVisitor& visit) {
    GameEffect::VisitReferences(visit);
    visit(bodies);
}

korvel::Vector3 DestructionEffect::GetGibCenter() const {
    korvel::Vector3 sum(0.0f);
    int count = 0;
    for (const auto& body : bodies) {
        if (!body) continue;
        sum += body->transform()->position();
        ++count;
    }
    // With no living piece the effect's own position stands in, which also avoids a division by
    // zero.
    return count > 0 ? sum / static_cast<float>(count) : transform()->position();
}

void DestructionEffect::SetForce(const korvel::Vector3& force) {
    const korvel::Vector3 center = GetGibCenter();
    for (const auto& body : bodies) {
        if (!body) continue;
        const korvel::Vector3 outwards = korvel::math::Normalized(body->transform()->position() - center);
        const int burstSpeed = korvel::Random::Range(MIN_BURST_SPEED, MAX_BURST_SPEED);
        body->SetVelocity(force + outwards * static_cast<float>(burstSpeed));
        // The limit is set before the spin it applies to; the highest spin drawn is 9 rad/s, below
        // the limit of 10.
        body->SetMaxAngularVelocity(MAX_ANGULAR_SPEED);
        const korvel::Vector3 axis = korvel::math::Normalized(korvel::Random::insideUnitSphere());
        const int spin = korvel::Random::Range(MIN_SPIN, MAX_SPIN);
        body->SetAngularVelocity(axis * static_cast<float>(spin));
    }
}

}  // namespace dashvale
