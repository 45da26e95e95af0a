#pragma once

#include "korvel/ui/UiGraphic.h"

namespace dashvale::content {

/// Light rays turning slowly behind a prize, the mobile-game halo for "you got something good": alternate
/// wedges from the middle of its rectangle out to its edge, in `color`. Real time.
class SunburstRays final : public korvel::UiGraphic {
public:
    int rays = 12;
    float degreesPerSecond = 25.0f;
    float innerAlpha = 1.0f;  ///< share of the colour's alpha at the middle; the tips fade to none

    SunburstRays() { raycastTarget = false; }
    void Update() override;
    void Populate(korvel::UiPainter& painter, const korvel::RectTransform& rect) override;

private:
    float angle_ = 0.0f;  ///< degrees
};

}  // namespace dashvale::content
