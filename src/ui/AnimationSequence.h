#pragma once

#include <string>
#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/ui/UiEvent.h"

namespace korvel {
class UiAnimator;
class ReferenceVisitor;
}  // namespace korvel

namespace dashvale {

/// One step of an `AnimationSequence`.
struct AnimationSequenceData {
    korvel::Ref<korvel::UiAnimator> animator;  ///< may be empty: the step only waits and calls back
    std::string trigger;
    korvel::UiEvent<> endAction;
    float delay = 0.0f;  ///< s of game time after the previous step
};

/// A small timeline of triggers a screen can play for its opening and closing.
struct AnimationSequence {
    bool turnOffObjectsAtStart = true;
    std::vector<AnimationSequenceData> sequenceDatas;

    /// The owner runs it; the steps must outlive the routine, which they do as part of the owner.
    korvel::Routine StartAnimation();
    void VisitReferences(korvel::ReferenceVisitor& visit);
};

}  // namespace dashvale
