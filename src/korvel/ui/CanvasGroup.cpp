/*
 * Each event drops the layouts kept above, because their entries cache which group sits on each
 * transform.
 */
#include "korvel/ui/CanvasGroup.h"

#include "korvel/core/Transform.h"
#include "korvel/ui/Canvas.h"

namespace korvel {

void CanvasGroup::OnEnable() { Canvas::InvalidateLayoutsAbove(*transform()); }

void CanvasGroup::OnDisable() { Canvas::InvalidateLayoutsAbove(*transform()); }

void CanvasGroup::OnDestroy() { Canvas::InvalidateLayoutsAbove(*transform()); }

}  // namespace korvel
