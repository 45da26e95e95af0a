/*
 * Exercises the boost trail and the skid sound of PawnEffects by making calls at set times and
 * looking at the state some frames later. The fixture wires a trail and a looping audio source to
 * the component by hand, hides the trail and runs one frame, so each test starts from a hidden
 * trail and a silent skid. Two tables carry most of the timing rules: a row lists timed calls and
 * one moment to check, and the test body replays it in fixed frames. The single tests cover
 * overlapping fades, alpha scaling and an inactive object, where changes have to take effect
 * without any frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "korvel/audio/AudioClip.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/render/TrailRenderer.h"
#include "vehicles/PawnEffects.h"

namespace dashvale::testing {
namespace {

constexpr double kFrame = 0.02;
constexpr float kAuthoredTrail = 0.8f;  ///< s

/// A pawn's effects object with a trail and a looping skid emitter, past its first frame.
class PawnEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        korvel::GameObject* pawn = engine.CreateGameObject("Pawn");
        effects = pawn->AddComponent<PawnEffects>();
        korvel::GameObject* tail = engine.CreateGameObject("Trail", pawn->transform());
        trail = tail->AddComponent<korvel::TrailRenderer>();
        trail->time = kAuthoredTrail;
        // The two alpha keys differ on purpose: their ratio, 0.2 / 0.9, lets a test tell scaling
        // from setting both keys to one value.
        effects->defaultGradient = korvel::Gradient({{korvel::Color::white(), 0.0f}}, {{0.9f, 0.0f}, {0.2f, 1.0f}});
        trail->colorGradient = effects->defaultGradient;
        effects->trailRenderer = trail;
        skid = engine.CreateGameObject("Skid", pawn->transform())->AddComponent<korvel::AudioSource>();
        // 8000 samples at 8000 Hz last one second, longer than the latest check in the skid table
        // at 0.6 s, so a stopped source there was stopped by the fade and did not run out.
        skid->clip = korvel::AudioClip::Create("skid", std::vector<std::int16_t>(8000, 100), 1, 8000);
        skid->loop = true;
        skid->volume = 0.0f;
        effects->skiddingAudioSource = skid;
        // Comes after the length, gradient and renderer are set, since the authored length has to
        // be known before the trail is shortened.
        effects->HideTrail();
        Run(1);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // Rounds to whole frames, so 1.2 s gives 60 even when the division lands just below it;
    // truncation could lose a frame. A negative span runs no frames.
    void RunSeconds(double seconds) { Run(static_cast<int>(std::lround(seconds / kFrame))); }

    float Alpha(std::size_t key) const { return trail->colorGradient.alphaKeys[key].alpha; }

    korvel::Engine engine;
    // Built from the engine, so it must stay declared after it; it is then also destroyed first.
    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
    PawnEffects* effects = nullptr;
    korvel::TrailRenderer* trail = nullptr;
    korvel::AudioSource* skid = nullptr;
};

TEST_F(PawnEffectsTest, FirstFrameHidesAShortTrailAndKeepsTheAuthoredLength) {
    EXPECT_FALSE(trail->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(trail->time, PawnEffects::HIDDEN_TRAIL_TIME);
    EXPECT_FLOAT_EQ(effects->defaultGradientLength, kAuthoredTrail);
    effects->HideTrail();  // a second call must not take the hidden length for the full one
    EXPECT_FLOAT_EQ(effects->defaultGradientLength, kAuthoredTrail);
}

struct TrailStep {
    // Measured from the start of the test, not from the previous step. Steps must be in ascending
    // order and checkAt no earlier than the last, because time cannot run backwards here.
    double at;  ///< s after the start when the call is made
    std::function<void(PawnEffects&)> call;
};

struct TrailCase {
    std::string name;
    std::vector<TrailStep> steps;
    double checkAt;  ///< s after the start
    bool shown;
    bool fadingOut;
    float trailTime;  ///< s, < 0 to skip
};

class TrailFadeTable : public PawnEffectsTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(TrailFadeTable, FollowsTheBoostRules) {
    const TrailCase& c = GetParam();
    double now = 0.0;
    for (const TrailStep& step : c.steps) {
        // Runs only the frames between the previous call and this one; with steps at 0.0 and 0.6
        // that is 0 and then 30 frames.
        RunSeconds(step.at - now);
        now = step.at;
        step.call(*effects);
    }
    RunSeconds(c.checkAt - now);
    EXPECT_EQ(trail->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(effects->fadeOutRunning(), c.fadingOut);
    if (c.trailTime >= 0.0f) {
        EXPECT_NEAR(trail->time, c.trailTime, 1e-4f);
    }
}

auto Show = [](PawnEffects& e) { e.ShowTrail(); };
auto End = [](PawnEffects& e) { e.FadeOutTrail(); };
auto Forward = [](PawnEffects& e) { e.FlashTrail(); };

// With End at 0.6 the hold lasts until about 1.6: full at 1.5, fading at 1.8, hidden by 2.3. The
// cancelled fade-out is therefore checked at 3.0, when it would long have finished. For two
// forward boosts, a hold restarted at 0.3 would last to about 1.05, so a fade already running at
// 0.8 shows that the first hold counted. Rows caught in mid-fade pass -1 and skip the length.
INSTANTIATE_TEST_SUITE_P(
    Boosts, TrailFadeTable,
    ::testing::Values(
        TrailCase{"BoostGrowsToFullLength", {{0.0, Show}}, 0.6, true, false, kAuthoredTrail},
        TrailCase{"EndedBoostHoldsOneSecond", {{0.0, Show}, {0.6, End}}, 1.5, true, false, kAuthoredTrail},
        TrailCase{"EndedBoostThenFadesOut", {{0.0, Show}, {0.6, End}}, 1.8, true, true, -1.0f},
        TrailCase{"FadedTrailIsHiddenAndShort", {{0.0, Show}, {0.6, End}}, 2.3, false, false, PawnEffects::HIDDEN_TRAIL_TIME},
        TrailCase{"EndWithHiddenTrailStartsNothing", {{0.0, End}}, 3.0, false, false, PawnEffects::HIDDEN_TRAIL_TIME},
        TrailCase{"NewBoostCancelsPendingFadeOut", {{0.0, Show}, {0.6, End}, {1.2, Show}}, 3.0, true, false, kAuthoredTrail},
        // The second forward boost's fade-in is ignored (the first still runs), so the first hold still ends.
        TrailCase{"SecondForwardBoostKeepsFirstHold", {{0.0, Forward}, {0.3, Forward}}, 0.8, true, true, -1.0f},
        TrailCase{"ForwardBoostHoldsThreeQuarters", {{0.0, Forward}}, 0.7, true, false, kAuthoredTrail}),
    [](const ::testing::TestParamInfo<TrailCase>& param) { return param.param.name; });

TEST_F(PawnEffectsTest, FadeInIgnoredWhileRunningLeavesDelayedFadeOutPending) {
    effects->FlashTrail();
    RunSeconds(0.2);
    // The fade-in begun by FlashTrail is still running, so this call is ignored. It must not
    // cancel the waiting fade-out on the way, or the flashed trail would never end.
    effects->TrailFadeIn(0.5f);
    EXPECT_TRUE(effects->delayedFadeOutPending());
}

TEST_F(PawnEffectsTest, FadeOutScalesThePartFadedAlphas) {
    effects->ShowTrail();
    RunSeconds(0.6);
    effects->TrailFadeOut(0.5f);
    RunSeconds(0.24);
    EXPECT_LT(Alpha(0), 0.9f);
    EXPECT_GT(Alpha(0), 0.0f);
    // Both keys have to shrink by the same factor, which keeps their ratio at 0.2 / 0.9, about
    // 0.222, at whatever point of the fade they are read.
    EXPECT_NEAR(Alpha(1) / Alpha(0), 0.2f / 0.9f, 1e-4f);
}

struct SkidCase {
    std::string name;
    std::vector<std::pair<double, bool>> toggles;  ///< s after the start, on or off
    double checkAt;
    float volume;
    bool playing;
};

class SkidFadeTable : public PawnEffectsTest, public ::testing::WithParamInterface<SkidCase> {};

TEST_P(SkidFadeTable, FadesFromThePresentVolume) {
    const SkidCase& c = GetParam();
    double now = 0.0;
    for (const auto& [at, on] : c.toggles) {
        RunSeconds(at - now);
        now = at;
        effects->ToggleSkiddingSound(on);
    }
    RunSeconds(c.checkAt - now);
    EXPECT_NEAR(skid->volume, c.volume, 1e-4f);
    EXPECT_EQ(skid->isPlaying(), c.playing);
}

// A fade takes 0.25 s from the volume it finds. The expected 0.48 after 0.1 s is 0.12 / 0.25, one
// 0.02 s frame more than the five that are run. A second "on" at 0.48 covers the same share of
// what is left: 0.48 + 0.52 * 0.48 = 0.7296. Switching off there instead leaves 0.48 * 0.52 =
// 0.2496.
INSTANTIATE_TEST_SUITE_P(
    Toggles, SkidFadeTable,
    ::testing::Values(SkidCase{"OnTakesAQuarterSecond", {{0.0, true}}, 0.3, 1.0f, true},
                      SkidCase{"PartWayAfterATenth", {{0.0, true}}, 0.1, 0.48f, true},
                      SkidCase{"SecondOnRestartsWithoutJump", {{0.0, true}, {0.1, true}}, 0.2, 0.7296f, true},
                      SkidCase{"OffStopsTheLoopWhenSilent", {{0.0, true}, {0.3, false}}, 0.6, 0.0f, false},
                      SkidCase{"QuickOffFadesFromWhereItWas", {{0.0, true}, {0.1, false}}, 0.2, 0.2496f, true}),
    [](const ::testing::TestParamInfo<SkidCase>& param) { return param.param.name; });

TEST_F(PawnEffectsTest, InactiveEffectsSilenceTheSkidAtOnce) {
    effects->ToggleSkiddingSound(true);
    RunSeconds(0.3);
    effects->gameObject()->SetActive(false);
    // No frame runs between this call and the checks, so a fade spread over frames would still be
    // audible. The 0.3 s before it brought the volume to full.
    effects->ToggleSkiddingSound(false);
    EXPECT_FLOAT_EQ(skid->volume, 0.0f);
    EXPECT_FALSE(skid->isPlaying());
}

TEST_F(PawnEffectsTest, InactiveFadeInJumpsToTheDefaultTrail) {
    effects->gameObject()->SetActive(false);
    // The trail is still short and hidden from the fixture, so reaching the authored length
    // without a frame proves the jump.
    effects->TrailFadeIn(0.5f);
    EXPECT_FLOAT_EQ(trail->time, kAuthoredTrail);
    EXPECT_FALSE(effects->fadeInRunning());
}

}  // namespace
}  // namespace dashvale::testing
