/*
 * Looks up the text scale; NaN would pass through std::clamp unchanged, so non-finite values
 * become 1 first.
 */
#include "korvel/ui/UiSettings.h"

#include <algorithm>
#include <cmath>

namespace korvel {

float UiSettings::TextScaleOf(const Engine& engine) {
    const UiSettings* settings = PerEngine<UiSettings>::Of(engine);
    if (!settings || !std::isfinite(settings->textScale)) return 1.0f;
    return std::clamp(settings->textScale, 1.0f, MAX_TEXT_SCALE);
}

}  // namespace korvel
