#pragma once

#include <vector>

#include "korvel/app/PerEngine.h"
#include "korvel/core/FrameSystem.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {

class Engine;
class Transform;

/// Smooth drawing of things the game moves once per physics step. Frames come faster than steps (120 a
/// second against 50), so an object placed in the step would be drawn standing still for two or three frames
/// and then jump. For each tracked transform this keeps the poses after the last two steps and, while a
/// frame is drawn, shows it between them by how far the clock has run into the next step (up to one step
/// behind); after drawing, the true pose is back in place, so game code only ever sees where things really
/// are. A transform the game moved outside the step (a teleport) is drawn where it is.
class PoseSmoothing final : public FrameSystem, public PerEngine<PoseSmoothing> {
public:
    /// Beyond this many units in one step the move is a jump (a respawn), not motion: it is not smoothed.
    static constexpr float JUMP_DISTANCE = 30.0f;

    explicit PoseSmoothing(Engine& engine);
    ~PoseSmoothing() override;
    PoseSmoothing(const PoseSmoothing&) = delete;
    PoseSmoothing& operator=(const PoseSmoothing&) = delete;

    /// Smooths `transform` from the next step on; a destroyed transform drops out by itself.
    void Track(Transform& transform);

    void FixedStep(float dt) override;
    void Render() override;
    void EndFrame() override;

private:
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation = math::Identity();
    };
    struct Entry {
        Ref<Transform> transform;
        Pose previous, current;
        int steps = 0;       ///< steps recorded, up to two
        bool shown = false;  ///< drawn off its true pose this frame
    };
    static Pose PoseOf(const Transform& transform);

    Engine& engine_;
    std::vector<Entry> entries_;
};

}  // namespace korvel
