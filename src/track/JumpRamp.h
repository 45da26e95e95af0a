#pragma once

#include "korvel/core/Ref.h"
#include "props/Prop.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// A ramp prop that launches racers; `jumpPoint`'s rotation sets the take-off direction.
class JumpRamp : public Prop {
public:
    korvel::Ref<korvel::Transform> jumpPoint;

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
