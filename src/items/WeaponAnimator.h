#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// A weapon's animation controller. "Appear" draws the blade in: it grows from nothing past full size with a
/// twist about its length and settles; "Disappear" shrinks it away. In between the steel catches the light
/// now and then: the glint flares and fades, the blades of a ring one after another around it.
class WeaponAnimator : public korvel::Component {
public:
    static constexpr float APPEAR_TIME = 0.25f;     ///< s
    static constexpr float DISAPPEAR_TIME = 0.2f;   ///< s
    static constexpr float GLINT_PERIOD = 1.3f;     ///< s between two flares of one blade
    static constexpr float GLINT_TIME = 0.18f;      ///< s a flare lasts

    korvel::Ref<korvel::Transform> pose;   ///< the node the clips move: the whole visible blade
    korvel::Ref<korvel::Transform> glint;  ///< the flare on the blade; none for a blade without one

    void SetTrigger(int id);
    /// Poses the blade `seconds` after its last trigger, `glintTime` s into its glint's period; `Update` calls
    /// it with the game clock.
    void Sample(float seconds, float glintTime);

    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    int lastTrigger = 0;       ///< hashed name of the last trigger, 0 for none
    float triggerTime = 0.0f;  ///< game-clock stamp of `lastTrigger`
};

}  // namespace dashvale
