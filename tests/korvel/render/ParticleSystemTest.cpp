/*
 * Drives particle systems through an engine without a window, frame by frame, and checks how many
 * particles exist, what state the system reports and where the particles are. Most tests take a
 * silent system from Make, set its emission and lifetime, start it with Play or fill it with Emit,
 * let time pass and then read it. Expected counts follow from rate, bursts and lifetime, and those
 * that depend on frame timing allow for a particle more or less.
 */
#include "korvel/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "korvel/core/EngineFixture.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/Shader.h"

namespace korvel::testing {
namespace {

/// No render system at all: particles are game state and must simulate without one.
class ParticleTest : public EngineTest {
protected:
    // The system starts silent: it does not play by itself and has no rate, so a test sees only
    // the particles it asks for. Its particles live one second unless the test changes that. The
    // object belongs to the engine and is removed with engine.Destroy.
    ParticleSystem* Make(const char* name = "Effect", Transform* parent = nullptr) {
        GameObject* object = engine.CreateGameObject(name, parent);
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.startLifetime = 1.0f;
        system->emission.rateOverTime = 0.0f;
        return system;
    }
};

TEST_F(ParticleTest, RateAndBurstsEmitOverTheCycle) {
    struct Case {
        float rate;
        std::vector<ParticleSystem::Burst> bursts;
        float seconds;
        int expected;
    };
    // A burst is given as time, count, cycles and interval. The fourth case fires 5 particles at
    // 0.25, 0.35 and 0.45 s, all before 0.6 s, hence 15; the last adds 10 × 0.5 = 5 from the rate
    // to a burst of 4.
    const Case cases[] = {
        {20.0f, {}, 0.5f, 10},
        {0.0f, {{0.0f, 7, 1, 0.01f}}, 0.1f, 7},                 // a burst at the start fires in the first frame
        {0.0f, {{0.25f, 5, 1, 0.01f}}, 0.2f, 0},                // not yet
        {0.0f, {{0.25f, 5, 3, 0.1f}}, 0.6f, 15},                // three cycles of it
        {10.0f, {{0.0f, 4, 1, 0.01f}}, 0.5f, 4 + 5},
    };
    for (const Case& c : cases) {
        ParticleSystem* system = Make();
        // Longer than any of the runs, so no particle dies and the count equals the number
        // emitted.
        system->main.startLifetime = 10.0f;
        system->emission.rateOverTime = c.rate;
        system->emission.bursts = c.bursts;
        system->Play();
        RunSeconds(c.seconds);
        EXPECT_NEAR(system->particleCount(), c.expected, 1) << "rate " << c.rate << " after " << c.seconds << " s";
        engine.Destroy(system->gameObject());
    }
}

TEST_F(ParticleTest, StateMachineFollowsPlayStopPauseAndClear) {
    ParticleSystem* system = Make();
    system->emission.rateOverTime = 50.0f;
    EXPECT_TRUE(system->isStopped());
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(system->isEmitting());
    RunSeconds(0.5);
    // About 50 × 0.5 = 25, and none has reached its one second yet.
    const int before = system->particleCount();
    EXPECT_GT(before, 20);

    // The pause lasts twice the particles' lifetime, so if they aged during it none would be left.
    system->Pause();
    EXPECT_TRUE(system->isPaused());
    RunSeconds(2.0);  // frozen: no particle ages out, none is born
    EXPECT_EQ(system->particleCount(), before);

    system->Play();  // resumes, does not restart
    EXPECT_TRUE(system->isEmitting());
    system->Stop();
    EXPECT_TRUE(system->isPlaying());  // still showing what is alive
    EXPECT_FALSE(system->isEmitting());
    RunSeconds(1.1);  // every particle has lived its second
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
    EXPECT_FALSE(system->IsAlive());

    system->Play();
    RunSeconds(0.2);
    // Clearing leaves nothing alive, so the system is stopped at once, without the wait for the
    // last particle that a plain Stop needs.
    system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());

    system->Emit(3);  // emitted by hand even while stopped, and they live out their lives
    EXPECT_EQ(system->particleCount(), 3);
    EXPECT_TRUE(system->IsAlive());
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleTest, NonLoopingSystemStopsAfterItsDuration) {
    ParticleSystem* system = Make();
    system->main.loop = false;
    system->main.duration = 0.5f;
    system->main.startLifetime = 0.3f;
    system->emission.rateOverTime = 40.0f;
    // Emission ends at 0.5 s, between the checks at 0.45 and 0.55 s. A particle born just before
    // the end lives until about 0.8 s, so the system still plays at 0.55 s and has stopped by 0.95
    // s.
    system->Play();
    RunSeconds(0.45);
    EXPECT_TRUE(system->isEmitting());
    RunSeconds(0.1);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    RunSeconds(0.4);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleTest, CapsAtMaxParticlesAndDrawsFromItsOwnRandomStream) {
    ParticleSystem* system = Make();
    system->main.maxParticles = 25;
    system->main.startLifetime = 10.0f;
    system->Emit(100);
    EXPECT_EQ(system->particleCount(), 25);

    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    // Both systems run side by side with the same seed and a random speed. If they drew from one
    // common stream their draws would interleave and the velocities, compared exactly, would
    // differ.
    for (ParticleSystem* s : {a, b}) {
        s->useAutoRandomSeed = false;
        s->randomSeed = 42;
        s->main.startSpeed = MinMaxCurve(1.0f, 5.0f);
        s->main.startLifetime = 10.0f;
        s->emission.bursts = {{0.0f, 10, 1, 0.01f}};
        s->Play();
    }
    RunFrames(3);
    ASSERT_EQ(a->particleCount(), 10);
    ASSERT_EQ(b->particleCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a->particles()[static_cast<std::size_t>(i)].velocity, b->particles()[static_cast<std::size_t>(i)].velocity);
    }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitterAndGravityPulls) {
    ParticleSystem* world = Make("World");
    ParticleSystem* local = Make("Local");
    for (ParticleSystem* s : {world, local}) {
        s->main.startSpeed = 0.0f;
        s->main.startLifetime = 10.0f;
        s->main.gravityModifier = 1.0f;
        // Without a shape the particle is born at the emitter's own position, so any offset found
        // later comes from the move or from gravity.
        s->shape.enabled = false;
        s->emission.bursts = {{0.0f, 1, 1, 0.01f}};
        s->Play();
    }
    // Set before the first frame runs, so the burst is already emitted in world space.
    world->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // One frame lets the burst fire at the origin before the emitters jump; moved earlier, the
    // world particle would be born at x = 100 as well.
    RunFrames(1);
    for (ParticleSystem* s : {world, local}) s->transform()->SetPosition(Vector3(100, 0, 0));
    RunSeconds(1.0);
    const Vector3 worldAt = world->particles()[0].position;
    // A local particle's position is relative to its emitter, so it has to pass through the
    // transform before it can be compared in world space.
    const Vector3 localAt = local->transform()->TransformPoint(local->particles()[0].position);
    EXPECT_NEAR(worldAt.x, 0.0f, 1e-3f);
    EXPECT_NEAR(localAt.x, 100.0f, 1e-3f);
    EXPECT_NEAR(worldAt.y, -0.5f * 9.81f * 1.0f, 0.4f);  // about ½ g t² after a second
    EXPECT_LT(localAt.y, -4.0f);
}

TEST_F(ParticleTest, WithoutGraphicsParticlesStillAgeAndDieButStayWhereTheyWereBorn) {
    RenderSystem renderer{engine, nullptr};  // a run without a window: nothing is ever drawn
    ParticleSystem* system = Make();
    system->main.startLifetime = 0.5f;
    // Speed and gravity are both set so that a particle that was moved at all would fail the exact
    // position check below.
    system->main.startSpeed = 5.0f;
    system->main.gravityModifier = 1.0f;
    system->shape.enabled = false;
    system->emission.rateOverTime = 20.0f;
    system->Play();
    RunSeconds(1.0);
    EXPECT_NEAR(system->particleCount(), 10, 1) << "twenty a second, each living half a second";
    for (const ParticleSystem::Particle& p : system->particles()) EXPECT_EQ(p.position, Vector3(0.0f));
    system->Stop();
    RunSeconds(0.6);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped()) << "the last one dying stops the system, as with a window";
}

TEST_F(ParticleTest, SurvivorsKeepTheirBirthOrderAndTheirOwnLifetimesHoweverOftenTheyAreRead) {
    const struct Case {
        const char* what;
        int readEvery;  ///< frames between two reads of the particles; 0 reads them only at the end
        int frames;
    } cases[] = {
        {"read every frame", 1, 45},
        {"read now and then", 7, 45},
        {"read only at the end", 0, 45},
        {"read only once nearly all have died", 0, 85},
    };
    constexpr float kStep = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* system = Make();
        system->useAutoRandomSeed = false;
        system->randomSeed = 7;
        system->main.startLifetime = MinMaxCurve(0.05f, 1.5f);  // they die in no order of their birth
        system->Emit(200);
        // A copy, taken before any step, because the system's own list loses particles as they
        // die.
        const std::vector<ParticleSystem::Particle> born = system->particles();
        ASSERT_EQ(born.size(), 200u);
        // 45 frames are 0.75 s, about the middle of the range of lifetimes; 85 frames are 1.42 s,
        // which only particles drawn close to the 1.5 s maximum survive.
        for (int frame = 1; frame <= c.frames; ++frame) {
            system->Simulate(kStep);
            if (c.readEvery > 0 && frame % c.readEvery == 0) (void)system->particles();
        }
        // Each one's countdown, step by step as the system takes it.
        std::vector<float> startOfSurvivors, leftOfSurvivors;
        for (const ParticleSystem::Particle& p : born) {
            float left = p.startLifetime;
            // Subtracted step by step and not as frames × kStep, because the rounding of each step
            // must match the system's for the exact comparison below. A particle with exactly 0
            // left counts as dead.
            for (int frame = 0; frame < c.frames; ++frame) left -= kStep;
            if (left <= 0.0f) continue;
            startOfSurvivors.push_back(p.startLifetime);
            leftOfSurvivors.push_back(left);
        }
        // Some must have died and some must live, or the comparison of order would prove nothing.
        ASSERT_GT(startOfSurvivors.size(), 0u);
        ASSERT_LT(startOfSurvivors.size(), born.size());
        // The count is asked for before the particles are, so in the cases without reads it must
        // be right without one.
        EXPECT_EQ(system->particleCount(), static_cast<int>(startOfSurvivors.size()));
        std::vector<float> start, left;
        for (const ParticleSystem::Particle& p : system->particles()) {
            start.push_back(p.startLifetime);
            left.push_back(p.remainingLifetime);
        }
        EXPECT_EQ(start, startOfSurvivors);
        EXPECT_EQ(left, leftOfSurvivors);
        engine.Destroy(system->gameObject());
    }
}

TEST_F(ParticleTest, PlaysOnAwakeAtItsFirstFrameAndDeactivationClears) {
    GameObject* object = engine.CreateGameObject("Effect");
    auto* system = object->AddComponent<ParticleSystem>();
    system->emission.rateOverTime = 100.0f;  // set up after adding, as content made in code does
    system->main.duration = 1.0f;
    // Play on awake waits for the first frame, which gives code time to set the system up after
    // adding it.
    EXPECT_FALSE(system->isPlaying());
    RunFrames(10);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_GT(system->particleCount(), 5);

    object->SetActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
    system->Play();  // an inactive system cannot play
    EXPECT_TRUE(system->isStopped());
    // Activating the object again counts as a fresh awake, so the system starts without a call to
    // Play.
    object->SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(system->isPlaying());

    // Told to stay put before its first frame: it does.
    GameObject* quiet = engine.CreateGameObject("Quiet");
    auto* held = quiet->AddComponent<ParticleSystem>();
    // Stop also cancels the pending play on awake, although the system was not playing yet.
    held->Stop();
    RunFrames(3);
    EXPECT_TRUE(held->isStopped());
}

TEST_F(ParticleTest, WithChildrenReachesTheWholeEffect) {
    ParticleSystem* parent = Make("Effect");
    ParticleSystem* child = Make("Sparks", parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // With false the call stops the parent alone, and the child goes on emitting.
    parent->Stop(false);
    EXPECT_TRUE(child->isEmitting());
    // The child has no rate, so this particle is the only one in the whole effect, and the parent
    // can be alive only by counting its child.
    child->Emit(1);
    EXPECT_TRUE(parent->IsAlive(true));
    parent->Clear(true);
    EXPECT_EQ(child->particleCount(), 0);
    parent->Play(false);
    // The child is stopped on its own first, so the pause runs over an effect whose systems are in
    // different states and must still reach the parent.
    child->Stop();
    parent->Pause(true);
    EXPECT_TRUE(parent->isPaused());
}

}  // namespace
}  // namespace korvel::testing
