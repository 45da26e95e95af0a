#pragma once

#include "korvel/core/Component.h"

namespace korvel {

/// Fades and gates a whole subtree: `alpha` multiplies every graphic below; a group that is not interactable
/// makes every button below ignore the pointer; one that does not block lets the pointer through to whatever
/// lies behind. Groups nest by multiplying alpha and and-ing the flags.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace korvel
