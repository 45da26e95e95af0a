#pragma once

#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "services/GameEffect.h"

namespace korvel {
class CanvasGroup;
class Image;
class Text;
class UiAnimator;
}  // namespace korvel

namespace dashvale {

class WorldToCanvasRect;

/// The "+N" that floats over the player for a moment after coins are collected. It follows the player's
/// world position on the screen and ends itself when its time is up or a newer one has sent it away.
class CoinAddEffect final : public GameEffect {
public:
    korvel::Ref<korvel::UiAnimator> anim;
    korvel::Ref<WorldToCanvasRect> worldToCanvasRect;  ///< keeps the effect over the player
    korvel::Ref<korvel::Text> text;
    korvel::Ref<korvel::Image> icon;
    korvel::Ref<korvel::CanvasGroup> canvasGroup;
    korvel::Vector3 worldOffset{0.0f, 2.5f, 0.0f};  ///< above the player's roof

    void Update() override;
    /// A pooled effect goes back to the pool, a copy made on its own is destroyed.
    void Kill() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
    /// Pins the effect over the player's world position.
    void RefreshPosition();
};

}  // namespace dashvale
