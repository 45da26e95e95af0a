#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Image;
}

namespace dashvale {

/// One star of the rating row; its button tells the row's `StarController` it was pressed.
class Star final : public korvel::Component {
public:
    korvel::Ref<korvel::Image> myImage;

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
