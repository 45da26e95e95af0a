#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Image;
}

namespace dashvale {

/// A ring of dots that brighten one after another round the circle: the "please wait" of a button whose
/// content is not ready. Real time, so it turns while the game is paused.
class LoadingSpinner final : public korvel::Component {
public:
    std::vector<korvel::Ref<korvel::Image>> dots;  ///< clockwise from the top
    float turnSeconds = 0.9f;                       ///< s of real time per turn
    float dimAlpha = 0.25f;                          ///< of a dot the bright spot has passed long ago

    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    float phase_ = 0.0f;  ///< 0..1 of a turn
};

}  // namespace dashvale
