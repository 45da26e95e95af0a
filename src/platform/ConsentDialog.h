#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Button;
class GameObject;
class RectTransform;
class UiAnimator;
}  // namespace korvel

namespace dashvale {

/// The SDK's consent question on screen. It sits on an object that stays active, shows `dialog` while the
/// SDK asks and records the button pressed. The box keeps itself inside the screen, so the question can be
/// read and answered in a window of any shape.
class ConsentDialog final : public korvel::Component {
public:
    static constexpr const char* APPEAR_TRIGGER = "Open";

    korvel::Ref<korvel::GameObject> dialog;     ///< the dimmed layer and the box; shown only while asking
    korvel::Ref<korvel::RectTransform> frame;   ///< the box, scaled down when the screen is smaller than it
    korvel::Ref<korvel::UiAnimator> appear;     ///< plays APPEAR_TRIGGER when the dialog shows
    korvel::Ref<korvel::Button> acceptButton;
    korvel::Ref<korvel::Button> declineButton;
    float screenMargin = 36.0f;  ///< canvas units kept free around the box

    /// The question is on screen and can be answered.
    bool IsShown() const;
    void Accept();
    void Decline();

    void Update() override;
    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
