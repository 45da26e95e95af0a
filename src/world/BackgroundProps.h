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
    /// World units, level: a place nearer than this to the track's centre line stays empty. The places are
    /// fixed while turns and spirals swing each level's track sideways, and scenery must never stand in it.
    float trackClearance = 0.0f;

    void Awake() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
