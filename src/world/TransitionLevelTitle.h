#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Camera;
class Canvas;
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace korvel

namespace dashvale {

/// A title standing in the world on transition levels: it keeps facing the camera's pitch and fades in as
/// the camera backs away from it. The canvas draws on the screen, so each frame the title box is put where
/// the title's world point shows and sized as if it hung there.
class TransitionLevelTitle : public korvel::Component {
public:
    static constexpr float FADE_NEAR = 20.0f;  ///< world units: transparent at this camera distance or closer
    static constexpr float FADE_FAR = 40.0f;   ///< world units: opaque at this distance or farther
    static constexpr int SORTING_ORDER = -20;  ///< under the opponents' labels and the game's screens
    static constexpr const char* TITLE = "BONUS LEVEL";

    korvel::Ref<korvel::CanvasGroup> canvasGroup;
    korvel::Ref<korvel::Canvas> canvas;
    korvel::Ref<korvel::RectTransform> box;  ///< the part that follows the world point on screen
    float worldHeight = 9.0f;                ///< world units the title spans

    /// The title tree under `parent`, standing at `localPosition` of it.
    static TransitionLevelTitle* Build(korvel::Transform* parent, const korvel::Vector3& localPosition);

    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The title's opacity at `cameraDistance`.
    static float OpacityAt(float cameraDistance);

private:
    korvel::Ref<korvel::Camera> viewer_;
};

}  // namespace dashvale
