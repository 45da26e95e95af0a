#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class GameObject;
}

namespace dashvale {

/// Picks how a watch-an-advertisement button says so: with words when it has them, else with the icon.
class DeviceContentController final : public korvel::Component {
public:
    korvel::Ref<korvel::GameObject> watchAdWithText;
    korvel::Ref<korvel::GameObject> watchAdIcon;

    void Start() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
