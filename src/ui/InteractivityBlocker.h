#pragma once

#include <string>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Image;
class Text;
}  // namespace korvel

namespace dashvale {

/// A full-screen image that swallows every touch while something must not be interrupted.
class InteractivityBlocker final : public korvel::Component {
public:
    korvel::Ref<korvel::Text> blockerText;
    korvel::Ref<korvel::Image> blockerImage;

    /// Keeps the image's colour, only its alpha becomes `blockerOpacity`.
    void Show(const std::string& text, float blockerOpacity);
    void Hide();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
