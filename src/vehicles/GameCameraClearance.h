#pragma once

#include "korvel/math/Math.h"
#include "korvel/physics/PhysicsSettings.h"

namespace korvel {
class PhysicsWorld;
}

namespace dashvale {

/// Keeps the game camera out of the solid props on the track (ramps, blocks). A fan of rays from the look-at
/// point back along the view finds the nearest prop surface, and the camera draws in along that line to stay
/// clear of it. A prop mostly comes into that line from the side as the camera races along, so a second fan
/// is cast from where the look-at point is heading, and what it finds is held until the camera gets there:
/// the camera starts easing in before the prop arrives instead of cutting in when it does, and a hard limit
/// holds whatever the easing has not caught up with. It only ever shortens the line from the look-at point,
/// which is inside the pipe, so it cannot take the camera through the pipe's floor or walls.
class GameCameraClearance {
public:
    /// Units kept between the camera and a prop: the corners of its near plane at the widest view.
    static constexpr float RADIUS = 0.8f;
    static constexpr float CUSHION = 1.5f;       ///< units beyond `RADIUS` where drawing in begins
    static constexpr float MIN_DISTANCE = 1.5f;  ///< units; never nearer the look-at point than this
    static constexpr float PULL_TIME = 0.1f;     ///< s the spring takes to draw in, well inside `LEAD_TIME`
    static constexpr float RELEASE_TIME = 0.4f;  ///< s to ease back out once the prop is passed
    static constexpr float LEAD_TIME = 0.25f;    ///< s ahead the second fan looks, at the look-at point's speed,
                                                 ///< and how long what it saw is held
    static constexpr float MAX_LEAD = 40.0f;     ///< units; a cut is not a speed to look ahead by

    /// The layers of the solid props.
    korvel::LayerMask layers;

    GameCameraClearance();

    /// Looks for props between `pivot` and the camera `distance` behind it along `view`'s back axis, now and
    /// where `pivot` is heading, and moves the pull toward what they leave free. Once per physics step;
    /// without a physics world nothing is in the way.
    void Step(const korvel::PhysicsWorld* physics, const korvel::Vector3& pivot, const korvel::Quaternion& view,
              float distance, float dt);
    /// The distance behind the look-at point the camera takes, for a framing `distance` behind it.
    float Apply(float distance) const;
    /// Forgets the pull and the look-at point's motion at once: after a cut the old props are not there.
    void Reset();
    float pull() const { return pull_; }  ///< units the camera is drawn in by

private:
    /// Keeps the largest pull the look-ahead fan asked for until the camera has had time to get there.
    void HoldAhead(float wanted, float dt);
    /// Distance along `back` to the nearest prop surface the fan meets within `reach`; `reach` when none.
    float NearestProp(const korvel::PhysicsWorld& physics, const korvel::Vector3& pivot,
                      const korvel::Quaternion& view, float reach) const;

    float pull_ = 0.0f;
    float pullSpeed_ = 0.0f;  ///< units/s, the spring's state
    float held_ = 0.0f;       ///< units of pull the look-ahead fan asked for
    float heldFor_ = 0.0f;    ///< s left to hold it
    korvel::Vector3 lastPivot_{0.0f};
    bool moving_ = false;     ///< `lastPivot_` holds the previous step's look-at point
};

}  // namespace dashvale
