#pragma once

#include "korvel/core/Ref.h"
#include "startup/LoadingSequence.h"

namespace korvel {
class Image;
class UiAnimator;
}  // namespace korvel

namespace dashvale {

/// The loading screen: the start-up sequence shown on a bar and a full-screen fade.
class LoadingUI : public LoadingSequence {
public:
    korvel::Ref<korvel::UiAnimator> fadeAnimator;  ///< understands OPEN_TRIGGER and CLOSE_TRIGGER
    korvel::Ref<korvel::Image> loadingBar;         ///< its fill amount is the bar

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void SetLoadingBarFill(float fill) override;
    void TriggerFade(std::string_view trigger) override;
};

}  // namespace dashvale
