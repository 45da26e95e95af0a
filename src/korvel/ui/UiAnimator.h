#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/ui/UiTween.h"

namespace korvel {

/// Plays the UI's procedural clips on its object, driven by parameters reached by hashed name as an animation
/// controller is: a trigger names the clip to play ("Open", "Close", "Appear", "Disappear", "Show", "Hide",
/// "Pop", "Pulsate", "Idle", "Select") and stays set until a clip consumes it; bools, ints and floats are kept
/// for screens to read back. The clip drives the Transform's local scale (about the pivot) and position
/// offset, and the alpha of a CanvasGroup on the object (added on first need). A finished clip holds its last
/// pose: a closed panel stays invisible until something opens it again or turns it off.
///
/// Unscaled time by default, so menus animate while the game is paused.
class UiAnimator final : public Component {
public:
    static int StringToHash(std::string_view name);

    bool useUnscaledTime = true;
    float speed = 1.0f;

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool GetTrigger(int id) const;
    void SetBool(int id, bool value) { bools_[id] = value; }
    bool GetBool(int id) const;
    void SetInteger(int id, int value) { ints_[id] = value; }
    int GetInteger(int id) const;
    void SetFloat(int id, float value) { floats_[id] = value; }
    float GetFloat(int id) const;

    /// Starts a clip now, whatever was playing.
    void Play(std::string_view clip);
    /// Adds or replaces a clip (by name) for this animator.
    void AddClip(const UiTween& clip);

    /// A clip that has not reached its end (looping clips always play).
    bool isPlaying() const;
    /// Time through the current clip, 0..1 (looping clips count their loops: 2.5 = halfway through the third).
    float normalizedTime() const;
    /// The current clip's hashed name, 0 before any.
    int currentState() const { return current_ >= 0 ? hashes_[static_cast<std::size_t>(current_)] : 0; }
    bool IsInState(std::string_view clip) const { return current_ >= 0 && currentState() == StringToHash(clip); }

    UiAnimator();
    void Start() override;
    void Update() override;
    /// Applies the current pose now (tests, and screens that switch a panel on mid-frame).
    void Sample();
    /// Drops the clip (and pending triggers) and puts the object back at its rest pose, fully visible: for a
    /// panel shown without its animation after a clip left it hidden.
    void ResetPose();

private:
    int Find(int hash) const;
    void Begin(int clip);

    std::vector<UiTween> clips_;
    std::vector<int> hashes_;
    std::vector<int> triggers_;  ///< set and not yet consumed, in order
    std::unordered_map<int, bool> bools_;
    std::unordered_map<int, int> ints_;
    std::unordered_map<int, float> floats_;
    int current_ = -1;
    float time_ = 0.0f;
    Vector3 restScale_{1.0f};
    Vector3 restPosition_{0.0f};
    bool rested_ = false;
};

}  // namespace korvel
