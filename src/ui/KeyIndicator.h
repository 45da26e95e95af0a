#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"

namespace korvel {
class GameObject;
}

namespace dashvale {

/// One chest-key icon: the empty slot, always shown, and the filled key over it.
///
/// Provisional: the key counter work brings the real one; this keeps the names the chest game calls.
class KeyIndicator final : public korvel::Component {
public:
    static inline const int ACTIVE_TRIGGER = korvel::UiAnimator::StringToHash("Active");
    static inline const int DISSAPEAR_TRIGGER = korvel::UiAnimator::StringToHash("Dissapear");
    static inline const int INACTIVE_IDLE_TRIGGER = korvel::UiAnimator::StringToHash("InactiveIdle");
    static inline const int COLLECT_TRIGGER = korvel::UiAnimator::StringToHash("Collect");

    korvel::Ref<korvel::GameObject> active;    ///< the filled key
    korvel::Ref<korvel::GameObject> inActive;  ///< the empty slot
    korvel::Ref<korvel::UiAnimator> animator;

    /// The filled key comes in.
    void SetActive();
    /// The filled key goes away.
    void SetInactive();
    /// At once, no animation: the filled key shown or not.
    void SetInstaInactive(bool isActive);
    /// A key counted in, with its sound.
    void Collect();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    void Fire(int trigger);
};

}  // namespace dashvale
