#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"

namespace korvel {
class RectTransform;
class Text;
}  // namespace korvel

namespace dashvale {

/// The race HUD's chest-key counter. The key slots and their fly-in come with the chest game.
class KeysUI final : public korvel::Component {
public:
    static inline const int HIDE_TRIGGER = korvel::UiAnimator::StringToHash("Hide");

    korvel::Ref<korvel::UiAnimator> animator;
    korvel::Ref<korvel::RectTransform> keysHolder;
    korvel::Ref<korvel::Text> keysText;  ///< "collected/3" until the key slots arrive

    void Show();
    void Hide(bool useAnimation);
    void ShowKeys();
    void RefreshKeys();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    korvel::Routine HideAfterAnimation();
};

}  // namespace dashvale
