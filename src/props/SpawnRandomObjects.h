#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class GameObject;
}

namespace dashvale {

/// Shows one random entry of a list of alternatives when created.
class SpawnRandomObjects : public korvel::Component {
public:
    static constexpr int MAX_ATTEMPTS = 10;  ///< picks of empty entries before giving up

    std::vector<korvel::Ref<korvel::GameObject>> objectList;

    void Awake() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
