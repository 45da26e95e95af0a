#include "korvel/render/PoseSmoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"

namespace korvel::testing {
namespace {

/// Moves its object `speed` units along x in every physics step, as the game's racers do.
class StepMover : public Component {
public:
    float speed = 2.0f;
    std::vector<float> seenInUpdate;
    void FixedUpdate() override { transform()->Translate(Vector3(speed, 0.0f, 0.0f), Space::World); }
    void Update() override { seenInUpdate.push_back(transform()->position().x); }
};

/// Notes where the object is while the frame is drawn.
class DrawWatcher final : public FrameSystem {
public:
    DrawWatcher(Engine& engine, Transform& watched) : engine_(engine), watched_(&watched) { engine_.AddSystem(this); }
    ~DrawWatcher() override { engine_.RemoveSystem(this); }
    void Render() override {
        if (watched_) drawnAt.push_back(watched_->position().x);
    }
    std::vector<float> drawnAt;

private:
    Engine& engine_;
    Ref<Transform> watched_;
};

class PoseSmoothingTest : public ::testing::Test {
protected:
    void TearDown() override { Time::timeScale = 1.0f; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 120.0);
    }

    Engine engine;
    PoseSmoothing smoothing{engine};  // made before the watcher: it places poses before anything draws
    GameObject* object = engine.CreateGameObject("Racer");
    StepMover* mover = object->AddComponent<StepMover>();
    DrawWatcher watcher{engine, *object->transform()};
};

TEST_F(PoseSmoothingTest, DrawsBetweenStepsButGameCodeSeesTheTruePose) {
    smoothing.Track(*object->transform());
    Frames(60);
    // Drawn: every frame a little further on, never standing still for a frame and never ahead of the truth.
    for (std::size_t i = 20; i + 1 < watcher.drawnAt.size(); ++i) {
        EXPECT_GT(watcher.drawnAt[i + 1], watcher.drawnAt[i]) << "frame " << i;
        EXPECT_LE(watcher.drawnAt[i + 1] - watcher.drawnAt[i], mover->speed) << "frame " << i;
    }
    // Seen by the game: only whole steps.
    for (float x : mover->seenInUpdate) EXPECT_FLOAT_EQ(x / mover->speed, std::round(x / mover->speed));
}

TEST_F(PoseSmoothingTest, UntrackedTeleportedAndDestroyedObjectsAreDrawnWhereTheyAre) {
    Frames(20);  // not tracked: drawn only at whole steps
    for (float x : watcher.drawnAt) EXPECT_FLOAT_EQ(x / mover->speed, std::round(x / mover->speed));

    smoothing.Track(*object->transform());
    Frames(20);
    // A respawn far away: drawn there at once, not swept across the world.
    object->transform()->SetPosition(Vector3(500.0f, 0.0f, 0.0f));
    watcher.drawnAt.clear();
    Frames(6);
    for (float x : watcher.drawnAt) EXPECT_GE(x, 500.0f);

    engine.Destroy(object);
    Frames(6);  // the entry drops out without touching the dead transform
}

}  // namespace
}  // namespace korvel::testing
