#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class GameObject;
class UiAnimator;
}  // namespace korvel

namespace dashvale {

/// One key slot of a key row: the empty slot is always there, the filled key shows over it. Its animator
/// moves the filled key: "Active" pops it in, "Dissapear" sends it away, "InactiveIdle" rests it hidden and
/// "Collect" gives it a bounce as a key lands.
class KeyIndicator final : public korvel::Component {
public:
    static const int ACTIVE_TRIGGER;
    static const int DISSAPEAR_TRIGGER;
    static const int INACTIVE_IDLE_TRIGGER;
    static const int COLLECT_TRIGGER;

    korvel::Ref<korvel::GameObject> active;    ///< the filled key
    korvel::Ref<korvel::GameObject> inActive;  ///< the empty slot
    korvel::Ref<korvel::UiAnimator> animator;  ///< on the filled key

    /// The filled key shows, popping in.
    void SetActive();
    /// The filled key goes away with its animation.
    void SetInactive();
    /// At once, without animation: the filled key shown or not; the empty slot always.
    void SetInstaInactive(bool isActive);
    /// A key lands here: a bounce and the key-count sound.
    void Collect();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
