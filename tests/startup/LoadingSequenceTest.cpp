/*
 * Runs the loading sequence frame by frame in a real engine and checks the order of the start-up
 * steps, the bar's values and the consent gate. The fixture registers a Loading and a Game scene
 * whose builders and components write into one shared Probe. A test sets the probe or the config,
 * lets simulated time pass, then compares what was recorded. Values in the probe can change
 * between two runs of frames, which steers a sequence that is already under way.
 */
#include "startup/LoadingSequence.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ScopedGameConfig.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "startup/GameInitializer.h"

namespace dashvale {
namespace {

/// What the loading scene did, shared by the stand-ins below and the test.
struct Probe {
    // One list takes the fades, the initialiser steps and the building of the game scene, so their
    // order relative to each other can be compared.
    std::vector<std::string> journal;
    std::vector<float> fills;
    float sdkProgress = 1.0f;
    bool consentAnswered = false;
    int consentChecks = 0;
    int consentRequests = 0;
};

class RecordingInitializer final : public GameInitializer {
public:
    explicit RecordingInitializer(Probe* probe) : probe_(probe) {}

    void ApplyData() override {}
    void InitializeGameBeforeLoading() override { probe_->journal.push_back("before"); }
    void InitializeGameAfterLoading() override {
        probe_->journal.push_back("after");
        // This override replaces the base step, so the static flag that the Game scene builder
        // reads has to be set here.
        initialized = true;
    }
    void GatherAllLevels() override {}

private:
    Probe* probe_;
};

class ProbedLoading final : public LoadingSequence {
public:
    explicit ProbedLoading(Probe* probe) : probe_(probe) {}

    void SetLoadingBarFill(float fill) override { probe_->fills.push_back(fill); }
    void TriggerFade(std::string_view trigger) override { probe_->journal.push_back(std::string(trigger)); }
    float SdkProgress() const override { return probe_->sdkProgress; }
    bool ConsentAnswered() const override {
        ++probe_->consentChecks;
        return probe_->consentAnswered;
    }
    void RequestConsent() override { ++probe_->consentRequests; }

private:
    Probe* probe_;
};

class LoadingSequenceTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    LoadingSequenceTest() {
        // The flag is static, so a value left by an earlier test would hide a game scene that was
        // built too early.
        GameInitializer::initialized = false;
        engine.scenes().Register("Loading", [this](korvel::Engine& e) {
            e.CreateGameObject("Initializer")->AddComponent<RecordingInitializer>(&probe);
            e.CreateGameObject("Loading")->AddComponent<ProbedLoading>(&probe);
        });
        engine.scenes().Register("Game", [this](korvel::Engine& e) {
            e.CreateGameObject("Game root");
            probe.journal.push_back(GameInitializer::initialized ? "game built after initialising"
                                                                 : "game built too early");
        });
        // This only requests the scene; its components appear in the first frame, so a test can
        // still set the config and the probe beforehand.
        engine.scenes().LoadScene("Loading");
    }
    ~LoadingSequenceTest() override { GameInitializer::initialized = false; }

    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 3.0 seconds give 180 frames and 0.1
        // seconds give 6, even if the division lands just below.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
    }
    bool GameActive() { return engine.scenes().activeScene() == "Game"; }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(probe.journal.begin(), probe.journal.end(), entry));
    }

    // Members are destroyed in reverse order, so the log capture and the config outlast the
    // engine.
    korvel::LogCapture log;
    testing::ScopedGameConfig config;
    Probe probe;  // declared before the engine: the components write to it while the engine shuts down
    korvel::Engine engine;
};

TEST_F(LoadingSequenceTest, StartsTheGameOnlyAfterBothInitialisationStepsInOrder) {
    RunSeconds(3.0);
    ASSERT_TRUE(GameActive());
    // The whole list is compared, so a step that ran twice fails just as one out of order does.
    EXPECT_EQ(probe.journal, (std::vector<std::string>{"OpenGame", "before", "CloseGame", "after",
                                                      "game built after initialising"}));
}

TEST_F(LoadingSequenceTest, TheBarFollowsTheSdkThenHoldsWhileTheSceneLoadsThenFills) {
    RunSeconds(3.0);
    ASSERT_FALSE(probe.fills.empty());
    EXPECT_EQ(probe.fills.front(), 0.0f);
    EXPECT_EQ(probe.fills.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(probe.fills.begin(), probe.fills.end()));
    const auto sdkDone = std::find(probe.fills.begin(), probe.fills.end(), 0.85f);
    ASSERT_NE(sdkDone, probe.fills.end());
    const auto full = std::find(sdkDone, probe.fills.end(), 1.0f);
    // A distance of 2 means one value in between, as in 0.85, 0.9775, 1.0.
    ASSERT_GT(full - sdkDone, 1) << "the loading value shows for at least one frame";
    for (auto fill = sdkDone + 1; fill != full; ++fill) EXPECT_NEAR(*fill, 0.85f + 0.15f * 0.85f, 1e-6f);
}

TEST_F(LoadingSequenceTest, WithoutTheConsentSwitchConsentIsNeverAsked) {
    RunSeconds(3.0);
    EXPECT_TRUE(GameActive());
    EXPECT_EQ(probe.consentChecks, 0);
    EXPECT_EQ(probe.consentRequests, 0);
}

TEST_F(LoadingSequenceTest, WithTheConsentSwitchTheGameWaitsForConsentAsLongAsItTakes) {
    config.config.waitForGDPR = 1;
    RunSeconds(10.0);
    EXPECT_FALSE(GameActive());
    // The first step may run while consent is still open; the second, which the game waits for,
    // may not.
    EXPECT_EQ(Count("before"), 1);
    EXPECT_EQ(Count("after"), 0);
    EXPECT_GT(probe.consentChecks, 0);
    EXPECT_EQ(probe.consentRequests, 1) << "asked once, then waited for";
    probe.consentAnswered = true;  // a yes or a no: either lets the game in
    RunSeconds(2.0);
    EXPECT_TRUE(GameActive());
}

TEST_F(LoadingSequenceTest, AConsentAnsweredBeforeIsNotAskedForAgain) {
    config.config.waitForGDPR = 1;
    probe.consentAnswered = true;
    RunSeconds(3.0);
    EXPECT_TRUE(GameActive());
    EXPECT_EQ(probe.consentRequests, 0);
}

TEST_F(LoadingSequenceTest, AnSdkThatNeverFinishesHoldsTheBarAndNeverLoadsTheGame) {
    probe.sdkProgress = 0.5f;
    RunSeconds(10.0);
    EXPECT_FALSE(GameActive());
    // 0.85 * 0.5 = 0.425 is past the point where the first step runs, while the 0.34 of the next
    // test is not.
    EXPECT_EQ(probe.fills.back(), 0.85f * 0.5f);
    EXPECT_EQ(Count("before"), 1) << "built once although the bar keeps being set";
    EXPECT_EQ(Count("after"), 0);
}

TEST_F(LoadingSequenceTest, BelowTheThresholdTheListsAreNotBuiltYet) {
    probe.sdkProgress = 0.4f;  // the bar stops at 0.34
    RunSeconds(5.0);
    EXPECT_EQ(Count("before"), 0);
    probe.sdkProgress = 1.0f;
    RunSeconds(3.0);
    EXPECT_EQ(Count("before"), 1);
    EXPECT_TRUE(GameActive());
}

TEST_F(LoadingSequenceTest, TheFirstInitializerOutlivesTheGameSceneAndALaterOneRemovesItself) {
    engine.Frame(kFrame);  // scene loads happen at the start of a frame
    GameInitializer* first = GameInitializer::Instance();
    ASSERT_NE(first, nullptr);
    RunSeconds(3.0);
    ASSERT_TRUE(GameActive());
    EXPECT_EQ(GameInitializer::Instance(), first);

    // With no SDK progress the second loading scene stays put instead of moving on to the game.
    probe.sdkProgress = 0.0f;
    engine.scenes().LoadScene("Loading");
    RunSeconds(0.1);
    EXPECT_EQ(GameInitializer::Instance(), first);
    // The reloaded scene created an initialiser of its own, so a count of one shows that the
    // newcomer went away.
    EXPECT_EQ(engine.FindObjectsOfType<RecordingInitializer>().size(), 1u);
}

}  // namespace
}  // namespace dashvale
