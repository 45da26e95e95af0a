#pragma once

#include "items/PowerUp.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/math/Math.h"

namespace korvel {
class Transform;
}

namespace dashvale {

class Coin;
class ItemAnimator;

/// The coin magnet a racer wears over its vehicle: for a while it pulls every coin up to the tuned range
/// ahead into its centre point, its model swivelling to point at the nearest coin. It grows in when given,
/// and shrinks away before it is removed.
class MagnetPowerUp : public PowerUp {
public:
    static const int APPEAR_TRIGGER;
    static const int DISAPPEAR_TRIGGER;
    static constexpr float MAX_MAGNET_VIEWDISTNCE = 50.0f;  ///< units: nearer coins turn the model towards them
    static constexpr float FAREWELL_TIME = 0.6f;  ///< s between the disappear animation and the removal
    static constexpr float POSITION_RATE = 10.0f;  ///< 1/s the pivot moves towards its place
    static constexpr float ROTATION_RATE = 5.0f;   ///< 1/s the pivot turns towards its aim
    static const korvel::Vector3 AIM_OFFSET;   ///< pivot place while a coin is aimed at, turned with the aim
    static const korvel::Vector3 REST_OFFSET;  ///< pivot place with no coin near

    korvel::Ref<korvel::Transform> centerPoint;     ///< where pulled coins fly to
    korvel::Ref<korvel::Transform> pivotTransform;  ///< the swivelling magnet model
    korvel::Ref<korvel::Transform> graphicsHolder;
    korvel::Ref<ItemAnimator> animator;
    korvel::Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    korvel::Vector3 targetPosition{0.0f};
    korvel::Coroutine magnetDurationSequence;

    MagnetPowerUp();

    /// Shows itself and, with a positive tuned duration, starts counting down to its removal.
    void Setup(Pawn& owner) override;
    void Appear();
    void Disappear() override;
    void Hide();
    /// Pulls every coin that is not more than the tuned range ahead of the owner (every coin behind it
    /// included); returns the coin nearest to the model within `MAX_MAGNET_VIEWDISTNCE`, earlier coins
    /// winning ties, or none.
    Coin* CollectNearestCoins();

    /// Pulls coins and swivels the model, after all other per-frame work.
    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Where a pulled coin is flying to now.
    korvel::Vector3 CenterPosition() const;
    /// The magnet `pawn` holds while its power-up is active; none otherwise.
    static MagnetPowerUp* HeldBy(const Pawn& pawn);

private:
    void Swivel(const Coin* aim, float dt);
    korvel::Routine MagnetDurationSequence(float duration);
};

}  // namespace dashvale
