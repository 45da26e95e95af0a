#pragma once

#include <unordered_map>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Renderer;
class Transform;
}

namespace dashvale {

/// The animation controller of a pickup's model and of the magnet a racer wears: parameters by hashed name
/// (as `korvel::UiAnimator::StringToHash` makes them), procedural clips on one node, game time.
///
/// "Idle" loops all the time: a turn about the vertical axis and a bob, its phase shifted by the float
/// "AnimOffset" (0..1 of a cycle) so that neighbours move out of step. One-shot states scale the model on top
/// of it: "Collect" pops it up and shrinks it away, "Appear" grows it in with an overshoot, "Disappear"
/// shrinks it to nothing, where it stays.
///
/// The pose is a function of the clock alone, so a model out of view is simply not posed: like an animator
/// that culls what nobody sees, it skips its work while its renderer was not drawn, and is right again the
/// frame it comes into view. A headless run poses nothing.
class ItemAnimator : public korvel::Component {
public:
    static const int IDLE_STATE;
    static const int COLLECT_STATE;
    static const int APPEAR_STATE;
    static const int DISAPPEAR_STATE;
    static const int ANIM_OFFSET_FLOAT;

    static constexpr float COLLECT_TIME = 0.3f;    ///< s
    static constexpr float APPEAR_TIME = 0.4f;     ///< s
    static constexpr float DISAPPEAR_TIME = 0.5f;  ///< s, inside the magnet's 0.6 s farewell

    korvel::Ref<korvel::Transform> pose;  ///< the node the clips move; its authored pose is the rest pose
    korvel::Ref<korvel::Renderer> visibilityRenderer;  ///< posed only while this was drawn; none: always posed
    float cycleLength = 2.0f;     ///< s of one idle cycle
    float turnPerCycle = 360.0f;  ///< degrees about the vertical axis per idle cycle
    float swayAngle = 0.0f;       ///< degrees the model rocks either way about the vertical axis, on top of the turn
    float bobHeight = 0.2f;       ///< units up and down

    /// A trigger starts the state of that name now; unknown names are ignored.
    void SetTrigger(int id);
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    /// Starts a state `normalizedTime` (0..1) of the way into it; for "Idle", into its cycle.
    void Play(int stateId, float normalizedTime = 0.0f);
    int currentState() const { return state_; }

    /// Poses the node for the game clock at `time` seconds.
    void Sample(float time);

    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    /// The one-shot state's scale factor at `elapsed` seconds into it.
    float StateScale(float elapsed) const;

    std::unordered_map<int, float> floats_;
    float animOffset_ = 0.0f;   ///< "AnimOffset", read every frame
    int state_ = IDLE_STATE;
    float stateStart_ = 0.0f;   ///< game-clock stamp the current state began at
    float idleShift_ = 0.0f;    ///< cycles the idle loop was moved on by `Play`
    bool rested_ = false;
    korvel::Vector3 restPosition_{0.0f};
    korvel::Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    korvel::Vector3 restScale_{1.0f};
    float shownScale_ = 1.0f;  ///< the state scale last written, so a resting model's scale is left alone
};

}  // namespace dashvale
