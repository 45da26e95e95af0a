/*
 * Turns an image's fill amount into a width each frame.
 */
#include "content/RoundedBarFill.h"

#include <algorithm>

#include "korvel/core/GameObject.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"

namespace dashvale {

void RoundedBarFill::LateUpdate() {
    korvel::Image* image = GetComponent<korvel::Image>();
    korvel::RectTransform* rect = GetComponent<korvel::RectTransform>();
    if (!image || !rect) return;
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    // Hidden at zero, since the minimum width would still show a dot.
    image->SetEnabled(fill > 0.0f);
    const float height = rect->sizeDelta().y;
    // With 744 by 48, half gives 372.
    rect->SetSizeDelta(korvel::Vector2(std::max(height, fullWidth * fill), height));
}

}  // namespace dashvale
