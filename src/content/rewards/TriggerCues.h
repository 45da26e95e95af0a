#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class GameObject;
class UiAnimator;
}  // namespace korvel

namespace dashvale::content {

/// The authored animation of a screen-wide trigger: when the screen fires a trigger its own animator has no
/// clip for ("ShowXpProgress", "IntroScreenClose"), the cue takes it and plays the steps written for it, each
/// after its delay from the one before, on whichever panels they name. This is what an animation
/// controller's states and events are to the screen's code: the code fires the trigger and goes on waiting
/// its own times.
class TriggerCues final : public korvel::Component {
public:
    struct Step {
        float delay = 0.0f;  ///< s of game time after the step before
        std::function<void()> action;
    };

    korvel::Ref<korvel::UiAnimator> animator;  ///< whose triggers are watched

    void On(std::string_view trigger, std::vector<Step> steps);
    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    struct Cue {
        int trigger = 0;
        std::vector<Step> steps;
    };
    korvel::Routine Run(const Cue& cue);

    std::vector<Cue> cues_;
};

/// Plays a clip of the object's animator every time the object is switched on, and calls its events at
/// their moments: a chest that drops into the grid and thuds as it lands.
class ClipOnEnable final : public korvel::Component {
public:
    struct Event {
        float at = 0.0f;  ///< s after switching on
        std::function<void()> action;
    };

    korvel::Ref<korvel::UiAnimator> animator;
    const char* clip = "Open";
    std::vector<Event> events;

    void OnEnable() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    korvel::Routine Events();
};

/// Switches its object off once the animator's clip of that name has played to its end: a panel that closes
/// must stop catching taps when it is gone from sight.
class DeactivateAfterClip final : public korvel::Component {
public:
    korvel::Ref<korvel::UiAnimator> animator;
    const char* clip = "Close";

    void OnEnable() override { closing_ = false; }
    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    bool closing_ = false;  ///< the clip has been seen playing since the object came on
};

/// Shows its target exactly while a bool of an animator is set, following each change of the bool (not each
/// frame, so the screen may still hide the target itself later): a bonus level's coin panel.
class ShowWhileBool final : public korvel::Component {
public:
    korvel::Ref<korvel::UiAnimator> animator;
    int parameter = 0;  ///< hashed bool name
    korvel::Ref<korvel::GameObject> target;

    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    int last_ = -1;  ///< the value last applied; -1 before the first
};

}  // namespace dashvale::content
