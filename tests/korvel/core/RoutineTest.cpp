/*
 * Checks how coroutines owned by a component start, wait, resume and end. Tests pass a Routine
 * made by one of Runner's coroutine methods, or by a lambda, to Run, which starts it through
 * StartCoroutine and keeps the handle in last. The routine runs at once up to its first real wait;
 * later steps happen inside RunFrames and leave their mark in steps or trace. RunningCount then
 * shows whether ended or stopped routines have also left the engine's scheduler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "korvel/core/Log.h"

namespace korvel::testing {
namespace {

/// A component that runs whatever routine a test hands it and counts the steps the routine reaches.
class Runner : public Component {
public:
    int steps = 0;
    std::vector<std::string> trace;
    Coroutine last;

    Coroutine Run(Routine routine) { return last = StartCoroutine(std::move(routine)); }

    Routine WaitGame(float seconds) {
        co_await WaitForSeconds(seconds);
        ++steps;
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        ++steps;
    }
    // Counts before it waits, so steps reads 1 as soon as the routine starts and n + 1 after n
    // frames.
    Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine Child(int frames) {
        trace.push_back("child begins");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        trace.push_back("child ends");
    }
    Routine Parent(int childFrames) {
        trace.push_back("parent begins");
        // Awaiting a Routine directly runs it as a child: control returns here when it ends, and
        // stopping the parent stops it too.
        co_await Child(childFrames);
        trace.push_back("parent ends");
    }
    // Takes a pointer, so the handle it points to must still exist when the body reads it; the
    // tests pass locals that outlive the wait.
    Routine AwaitHandle(Coroutine* other) {
        co_await *other;
        trace.push_back("saw it end");
    }
    Routine Phases() {
        co_await WaitForFixedUpdate{};
        trace.push_back(Time::inFixedTimeStep ? "in step" : "outside step");
        co_await WaitForEndOfFrame{};
        trace.push_back("end of frame");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public EngineTest {
protected:
    // Can be initialised in place because the base class part, and with it the engine, is complete
    // before this initialiser runs.
    Runner* runner = engine.CreateGameObject("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, GameTimeWaitFreezesAtTimeScaleZeroWhileRealTimeWaitGoesOn) {
    auto* realRunner = engine.CreateGameObject("real")->AddComponent<Runner>();
    runner->Run(runner->WaitGame(0.5f));
    realRunner->Run(realRunner->WaitReal(0.5f));
    Time::timeScale = 0.0f;
    // 120 frames pass 2 s of real time but no game time at scale 0, so just the real-time wait
    // ends.
    RunSeconds(2.0);
    EXPECT_EQ(runner->steps, 0);
    EXPECT_EQ(realRunner->steps, 1);

    Time::timeScale = 1.0f;
    RunSeconds(0.6);
    EXPECT_EQ(runner->steps, 1);
}

struct WaitCase {
    const char* name;
    float timeScale;
    float waitSeconds;
    double runSeconds;
    bool done;
};

// Each case waits for game time, which is real time multiplied by the scale: at 0.5, 1.9 s of
// frames give 0.95 s and leave a 1 s wait open, while 2.1 s give 1.05 s and finish it.
class GameTimeWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(GameTimeWaitTest, FollowsTheTimeScale) {
    const WaitCase& c = GetParam();
    Time::timeScale = c.timeScale;
    runner->Run(runner->WaitGame(c.waitSeconds));
    RunSeconds(c.runSeconds);
    EXPECT_EQ(runner->steps == 1, c.done);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameTimeWaitTest,
                         ::testing::Values(WaitCase{"normal_not_yet", 1.0f, 1.0f, 0.9, false},
                                           WaitCase{"normal_done", 1.0f, 1.0f, 1.1, true},
                                           WaitCase{"half_speed_not_yet", 0.5f, 1.0f, 1.9, false},
                                           WaitCase{"half_speed_done", 0.5f, 1.0f, 2.1, true},
                                           WaitCase{"zero_wait_takes_a_frame", 1.0f, 0.0f, 1.0 / 60.0, true}),
                         [](const ::testing::TestParamInfo<WaitCase>& c) { return std::string(c.param.name); });

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsTheFrame) {
    runner->Run(runner->WaitGame(0.0f));
    EXPECT_EQ(runner->steps, 0);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    runner->Run(runner->EveryFrame());
    EXPECT_EQ(runner->steps, 1);  // runs at once up to its first wait
    RunFrames(5);
    EXPECT_EQ(runner->steps, 6);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesForGood) {
    GameObject* parent = engine.CreateGameObject("parent");
    runner->transform()->SetParent(parent->transform());
    runner->Run(runner->EveryFrame());
    RunFrames(2);
    parent->SetActive(false);
    EXPECT_FALSE(runner->last.IsRunning());
    parent->SetActive(true);
    RunFrames(3);
    // One step at the start and two from the frames; the three frames after reactivation add none,
    // as stopped routines are not resumed.
    EXPECT_EQ(runner->steps, 3);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentLeavesRoutinesRunning) {
    runner->Run(runner->EveryFrame());
    runner->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(runner->steps, 3);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    LogCapture log;
    runner->gameObject()->SetActive(false);
    const Coroutine handle = runner->Run(runner->EveryFrame());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(runner->steps, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, AwaitingAChildRoutineGoesOnWhenTheChildEnds) {
    runner->Run(runner->Parent(2));
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"parent begins", "child begins"}));
    RunFrames(2);
    EXPECT_EQ(runner->trace,
              (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent ends"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ChildThatEndsAtOnceDoesNotSuspendTheParent) {
    runner->Run(runner->Parent(0));
    EXPECT_EQ(runner->trace.back(), "parent ends");
}

TEST_F(RoutineTest, StoppingTheParentStopsItsChild) {
    Coroutine parent = runner->Run(runner->Parent(10));
    RunFrames(1);
    runner->StopCoroutine(parent);
    RunFrames(20);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"parent begins", "child begins"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutineToEndOrStop) {
    Coroutine target = runner->Run(runner->Child(3));
    runner->Run(runner->AwaitHandle(&target));
    RunFrames(2);
    EXPECT_EQ(runner->trace.back(), "child begins");
    RunFrames(1);
    EXPECT_EQ(runner->trace.back(), "saw it end");

    runner->trace.clear();
    Coroutine forever = runner->Run(runner->EveryFrame());
    runner->Run(runner->AwaitHandle(&forever));
    // EveryFrame never ends by itself, so the waiter can be released by nothing but this stop.
    runner->StopCoroutine(forever);
    RunFrames(1);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"saw it end"}));
}

TEST_F(RoutineTest, PhysicsStepAndEndOfFrameWaitsResumeInTheirPhases) {
    runner->Run(runner->Phases());
    RunFrames(1, 0.03);  // one physics step
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"in step", "end of frame"}));
}

TEST_F(RoutineTest, PredicateWaitsCheckOncePerFrame) {
    int checks = 0;
    bool open = false;
    // The captures live in the lambda object, not in the coroutine, so the lambda is kept in a
    // named variable that outlasts the routine.
    auto routine = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        runner->steps = 1;
        co_await WaitWhile([&] { return open; });
        runner->steps = 2;
    };
    runner->Run(routine());
    RunFrames(3);
    EXPECT_EQ(checks, 4);  // once at the await, then once per frame
    open = true;
    // This frame passes WaitUntil, sets steps to 1 and then halts at WaitWhile, because open is
    // still true.
    RunFrames(1);
    EXPECT_EQ(runner->steps, 1);
    open = false;
    RunFrames(1);
    EXPECT_EQ(runner->steps, 2);
}

TEST_F(RoutineTest, OwnedPredicateSurvivesStoppingMidWait) {
    auto flag = std::make_shared<bool>(false);
    // No captures here: the pointer comes in as a parameter, which the coroutine keeps its own
    // copy of, so it lives as long as the routine does.
    auto routine = [](std::shared_ptr<bool> shared) -> Routine {
        const auto isSet = [shared] { return *shared; };
        co_await WaitUntil(isSet);
    };
    runner->Run(routine(flag));
    RunFrames(1);
    EXPECT_EQ(flag.use_count(), 4);  // ours, the parameter, the named lambda, the predicate being waited on
    // Stopping must destroy the suspended coroutine along with its parameter, lambda and
    // predicate, which drops the count from 4 to 1.
    runner->StopAllCoroutines();
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    runner->Run(runner->Throws());
    auto* other = engine.CreateGameObject("other")->AddComponent<Runner>();
    other->Run(other->EveryFrame());
    RunFrames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    // One step at the start plus one for each of the three frames, undisturbed by the exception
    // thrown during the first.
    EXPECT_EQ(other->steps, 4);
    EXPECT_EQ(engine.routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    runner->Run(runner->EveryFrame());
    engine.Destroy(runner->gameObject());
    RunFrames(1);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace korvel::testing
