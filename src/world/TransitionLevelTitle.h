#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Canvas;
class CanvasGroup;
}  // namespace korvel

namespace dashvale {

/// A title standing in the world on transition levels: it keeps facing the camera's pitch and fades in as
/// the camera backs away from it.
class TransitionLevelTitle : public korvel::Component {
public:
    static constexpr float FADE_NEAR = 20.0f;  ///< world units: transparent at this camera distance or closer
    static constexpr float FADE_FAR = 40.0f;   ///< world units: opaque at this distance or farther

    korvel::Ref<korvel::CanvasGroup> canvasGroup;
    korvel::Ref<korvel::Canvas> canvas;

    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The title's opacity at `cameraDistance`.
    static float OpacityAt(float cameraDistance);
};

}  // namespace dashvale
