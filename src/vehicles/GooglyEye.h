#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "vehicles/RiderSight.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// A wobbling pupil: it falls with gravity, lags behind the head's motion and bounces off the rim of its eye.
/// Nothing but the picture reads it, so a racer's eye rests while its rider is not drawn.
class GooglyEye : public korvel::Component {
public:
    static constexpr float LAG = 500.0f;  ///< how hard the pupil is left behind when the head moves

    korvel::Ref<korvel::Transform> eye;    ///< the pupil
    korvel::Ref<korvel::Transform> space;  ///< whose axes the pupil moves in
    float speed = 1.0f;
    float gravityMultiplier = 1.0f;
    float bounciness = 0.4f;
    float maxDistance = 0.4f;  ///< units from the eye's centre
    korvel::Vector3 origPosition{0.0f};
    korvel::Vector3 velocity{0.0f};
    korvel::Vector3 lastPosition{0.0f};

    void Start() override;
    void LateUpdate() override;
    /// One step of the pupil: `gravity` and `moved` (current minus last position) are in `space`'s axes.
    void Wobble(const korvel::Vector3& gravity, const korvel::Vector3& moved, float dt);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    RiderSight sight_;
    bool unseen_ = false;  ///< skipped frames while nobody saw it: the head's motion meanwhile is no shove
};

}  // namespace dashvale
