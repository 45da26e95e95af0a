#pragma once

#include <string>

#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "vehicles/Pawn.h"

namespace korvel {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace korvel

namespace dashvale {

/// A computer-driven racer. It steers itself along the track around obstacles, throttles only while the
/// player is within reach, brakes with a drag drawn anew whenever its place changes, and runs without
/// graphics once the player has left it behind. A floating label shows its place and name near the camera.
///
/// Split by topic: looks, label and race hooks (Opponent.cpp), the per-step driving, throttle and drag
/// (OpponentDrive.cpp); the steering rules themselves live in `DriverAI`.
class Opponent : public Pawn {
public:
    static constexpr float MIN_CANVAS_DISTANCE = 32.0f;  ///< camera distance at or below which the label is opaque
    static constexpr float MAX_CANVAS_DISTANCE = 64.0f;  ///< camera distance from which the label is hidden
    static constexpr float LEADER_LABEL_HEIGHT = 1.3f;   ///< above the crown
    static constexpr float LABEL_HEIGHT = 0.7f;
    static constexpr float DAMPING_BLEND_SECONDS = 5.0f;  ///< game time for a start-line drag to fade in

    korvel::Ref<korvel::GameObject> racePlaceCanvas;       ///< the floating label; built on the first frame if absent
    korvel::Ref<korvel::CanvasGroup> racePlaceCanvasGroup;  ///< the label's alpha
    korvel::Ref<korvel::Text> racePlaceText;                ///< "2nd"
    korvel::Ref<korvel::Text> nameText;
    float randomDirection = 0.0f;  ///< degrees; the heading when nothing else applies
    float zDamping = 1.0f;         ///< 1/s, drag on the forward speed while accelerating

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void GotoNextPathNode() override;
    void LimitVelocity() override;
    void Death(const korvel::Vector3& ragdollVelocity, DeathType type) override;
    void LandingFeedback(const korvel::Vector3& point, const korvel::Quaternion& rotation, bool useAnimation) override;
    void CrossFinishline() override;
    void OnPathNodeEnter(PathNode& node) override;
    void SetRacePosition(int newPos, bool force) override;
    void SetPawnName(const std::string& newName) override;
    float GetBaseAcceleration() const override;

    /// Steering and throttle for this physics step.
    void DriverAI();
    /// The leader gets the least drag, everyone else a random one; `setWithLerp` fades it in from zero.
    void SetZDamping(bool setWithLerp);
    /// The drag the running blend is heading for, or `zDamping` when none runs.
    float ZDampingTarget() const { return dampingBlending_ ? dampingTarget_ : zDamping; }

private:
    korvel::Routine DampingSequence();
    void UpdateRacePlaceCanvas();
    void HideRacePlaceCanvas();
    void ColourLabel();
    /// Writes the place into the label, unless the label already shows this place.
    void ShowPlace();
    /// How far the player is ahead along the track; 0 without a player.
    float PlayerLead() const;

    korvel::Coroutine dampingSequence_;
    float dampingTarget_ = 1.0f;
    bool dampingBlending_ = false;
    // The place last written and the label it went to: a ranking ten times a second mostly moves nobody.
    int shownPlace_ = 0;
    korvel::ObjectId shownPlaceOn_;
};

}  // namespace dashvale
