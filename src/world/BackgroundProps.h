#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// The places for distant scenery. Registers itself as `The::backgroundProps`.
class BackgroundProps : public korvel::Component {
public:
    std::vector<korvel::Ref<korvel::Transform>> envPropSpawnPoints;

    void Awake() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
