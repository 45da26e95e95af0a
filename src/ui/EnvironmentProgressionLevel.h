#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/render/Color.h"

namespace korvel {
class Image;
class RectTransform;
}  // namespace korvel

namespace dashvale {

/// One marker of the environment progress bar: a stage, or the environment's end.
class EnvironmentProgressionLevel final : public korvel::Component {
public:
    korvel::Ref<korvel::RectTransform> rectTransform;
    korvel::Ref<korvel::Image> image;
    korvel::Color incompleteColor = korvel::Color::white();
    korvel::Color completeColor = korvel::Color(1.0f, 0.92f, 0.016f, 1.0f);  ///< yellow

    void SetComplete(bool complete);
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
