#pragma once

#include "korvel/core/Component.h"

namespace korvel {

/// Fades and gates a whole subtree: `alpha` multiplies every graphic below; a group that is not interactable
/// makes every button below ignore the pointer; one that does not block lets the pointer through to whatever
/// lies behind. Groups nest by multiplying alpha and and-ing the flags. The canvas reads them when it draws
/// or answers the pointer, never when it lays out, so a fade costs no layout.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// Tells the canvases above that a group arrived or left (a disabled one leaving says so only as it is destroyed).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace korvel
