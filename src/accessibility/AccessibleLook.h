#pragma once

#include "accessibility/AccessibilityOptions.h"
#include "korvel/core/Component.h"
#include "korvel/render/Material.h"

namespace dashvale {

/// Marks a part of a look that follows an accessibility choice, so whoever authors it says so once and no
/// system has to know it: a pattern that tells holes and speed lanes apart by more than colour (with the
/// colour-blind track its renderer wears `patternMaterial`, or without one it draws only then), or an
/// effect of speed that can make a player queasy (its particles emit nothing with reduced motion). It
/// settles on its first frame and again whenever the choices change.
class AccessibleLook final : public korvel::Component {
public:
    enum class Kind { ColorBlindPattern, MotionEffect };

    Kind kind = Kind::ColorBlindPattern;
    korvel::MaterialPtr patternMaterial;  ///< worn instead of the authored one on the colour-blind track

    void Start() override;
    void Refresh(const AccessibilityOptions::Choices& choices);

private:
    korvel::MaterialPtr authoredMaterial_;  ///< what the renderer wore before the pattern, to give back
};

}  // namespace dashvale
