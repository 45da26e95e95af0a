#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Renderer;
class Transform;
}

namespace dashvale {

class PawnSkin;

/// A vehicle's wheel: the mesh node rides a short ray-cast suspension, spins with the pawn's speed and, on
/// steering wheels, turns with it. Purely visual; the pawn drives it once per physics step, and while the
/// last frame drew none of the tyre (off screen, or no screen at all) only its spin speed keeps up.
class Wheel : public korvel::Component {
public:
    static constexpr float RAY_RAISE = 0.3f;       ///< units the ray starts above the wheel node
    static constexpr float RAY_EXTRA = 0.6f;       ///< units the ray reaches past the radius
    static constexpr float SUSPENSION_RATE = 15.0f;  ///< share of the gap closed per s
    static constexpr float DRIVEN_SPIN = 2000.0f;  ///< degrees per s while the throttle is on

    korvel::Ref<korvel::Transform> wheelTransform;
    bool skidding = false;
    bool turning = false;  ///< steers with the pawn
    float spinMultiplier = 1.0f;
    bool useSuspension = true;
    float radius = 0.1f;  ///< units
    korvel::Ref<PawnSkin> skinOwner;
    korvel::Vector3 rayStartPos{0.0f};
    float rayLength = 0.0f;
    float spin = 0.0f;       ///< degrees
    float spinSpeed = 0.0f;  ///< degrees per s
    /// The drawn part that shows the wheel; found under the mesh node on first use when none is set.
    korvel::Ref<korvel::Renderer> look;

    void UpdateGraphics(float dt);
    /// The tyre was drawn in the last frame.
    bool Seen();
    /// The step of an unseen wheel: the spin follows the pawn, nothing is cast or placed; the next seen step
    /// settles the suspension at once instead of easing from where it was left.
    void UpdateUnseen(float dt);
    /// The local height the mesh node settles at for a ground hit `distance` below the ray start, or none.
    float SuspensionTarget(const float* hitDistance) const;

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    void UpdateSuspension(float dt);
    void UpdateSpin(float dt);
    void FollowPawnSpin(float dt);

    bool lookSearched_ = false;
    bool settle_ = false;  ///< unseen since the last placement: the suspension jumps to its target
};

}  // namespace dashvale
