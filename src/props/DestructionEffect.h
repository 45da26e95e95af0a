#pragma once

#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "services/GameEffect.h"

namespace korvel {
class Rigidbody;
}

namespace dashvale {

/// Debris that bursts apart when a prop breaks: every piece flies outwards from the middle of the pile.
class DestructionEffect : public GameEffect {
public:
    static constexpr int MIN_BURST_SPEED = 15;         ///< units/s outwards, inclusive
    static constexpr int MAX_BURST_SPEED = 20;         ///< exclusive
    static constexpr int MIN_SPIN = 5;                 ///< rad/s, inclusive
    static constexpr int MAX_SPIN = 10;                ///< exclusive
    static constexpr float MAX_ANGULAR_SPEED = 10.0f;  ///< rad/s

    std::vector<korvel::Ref<korvel::Rigidbody>> bodies;  ///< the debris pieces

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void SetForce(const korvel::Vector3& force);
    /// The mean position of the debris pieces.
    korvel::Vector3 GetGibCenter() const;
};

}  // namespace dashvale
