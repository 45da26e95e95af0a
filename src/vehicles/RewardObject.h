#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// The crown worn above the race leader. Its animator understands "Enable" (pop in with a bounce, then bob and
/// turn) and "Disable" (shrink away); the pawn hides the object once the shrink has had its time.
class RewardObject : public korvel::Component {
public:
    static constexpr float POP_TIME = 0.35f;  ///< s to pop in or shrink away
    static constexpr float TURN_SPEED = 90.0f;  ///< degrees per s

    korvel::Ref<korvel::Transform> animator;  ///< the node the crown's animation moves

    void SetTrigger(int id);
    /// Poses the crown `seconds` after its last trigger; `Update` calls it with the game clock.
    void Sample(float seconds);

    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override { visit(animator); }

    int lastTrigger = 0;  ///< hashed name of the last trigger fired, 0 for none
    float triggerTime = 0.0f;  ///< game-clock stamp of `lastTrigger`
};

}  // namespace dashvale
