#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Rigidbody;
}

namespace dashvale {

/// Pins a body's centre of mass where the content put it, instead of the middle of its shapes.
class CenterMass : public korvel::Component {
public:
    korvel::Vector3 massCenter{0.0f};  ///< in the body's local axes
    korvel::Ref<korvel::Rigidbody> rb;

    void Start() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override { visit(rb); }
};

}  // namespace dashvale
