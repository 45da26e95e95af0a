#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// Lets a cluster of floating debris bob up and down, each piece at its own pace.
class StageDebrisClusterAnimator : public korvel::Component {
public:
    static constexpr float SPREAD_FACTOR = -0.03f;  ///< sideways sway per unit of a piece's x offset

    struct Piece {
        korvel::Ref<korvel::Transform> transform;
        korvel::Vector3 originalPosition{0.0f};
        korvel::Quaternion originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float bobHeight = 0.0f;   ///< world units
        float timeOffset = 0.0f;  ///< radians of the bob's phase
        float speed = 0.0f;       ///< radians per second
    };

    std::vector<korvel::Ref<korvel::Transform>> pieceTransforms;

    void Awake() override;
    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The local position of a piece at game time `time`.
    static korvel::Vector3 BobPosition(const Piece& piece, float time);

private:
    std::vector<Piece> pieces_;
};

}  // namespace dashvale
