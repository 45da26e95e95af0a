/*
 * Checks what a game can read from its audio sources while no sound is put out: whether they play,
 * how far they are, and which ones a voice limit shuts out. The fixture steps an engine in frames
 * of 0.01 s, and the sources' time moves on with those frames, so the tests change a source, run
 * some frames and then read its state. The last tests need no engine and check the distance curves
 * and the mixer's gain arithmetic directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "korvel/audio/AudioMixer.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"

namespace korvel::testing {
namespace {

// Mono at 8000 samples a second, so 0.5 s gives 4000 samples. The constant level is enough here
// because these tests read play state, not the sound.
AudioClipPtr Tone(float seconds) {
    return AudioClip::Create("tone", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000), 1000), 1,
                             8000);
}

/// Sources without any sound output: the state a game sees must still be right.
class SilentSourceTest : public ::testing::Test {
protected:
    // Rounds to whole frames, since a quotient such as 0.3f / 0.01f may land just under 30 and a
    // plain cast would then lose a frame. The 0.011 tolerance used on times below is one such
    // frame plus a little for float error.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.01f)); ++i) engine.Frame(0.01);
    }
    AudioSource* Source(AudioClipPtr clip) {
        auto* source = engine.CreateGameObject("speaker")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    // The engine must stay declared before the audio system, which is built from it; members are
    // destroyed in reverse order, so the engine also outlives it.
    Engine engine;
    AudioSystem audio{engine, AudioOptions{AudioOutput::None, {}}};
};

TEST_F(SilentSourceTest, OneShotPlaysForTheClipsLengthAtItsPitch) {
    EXPECT_EQ(audio.output(), AudioOutput::None);
    AudioSource* source = Source(Tone(0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(0.3f);
    EXPECT_NEAR(source->time(), 0.3f, 0.011f);
    // Brings the total to 0.55 s, past the clip's 0.5 s end.
    Run(0.25f);
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 2.0f;
    source->Play();
    Run(0.3f);
    EXPECT_FALSE(source->isPlaying()) << "twice as fast: over in 0.25 s";
}

TEST_F(SilentSourceTest, LoopWrapsAndPauseHoldsTime) {
    AudioSource* source = Source(Tone(0.5f));
    source->loop = true;
    source->Play();
    Run(1.2f);
    EXPECT_TRUE(source->isPlaying());
    // 1.2 s is two full passes of 0.5 s plus 0.2 s into the third.
    EXPECT_NEAR(source->time(), 0.2f, 0.011f);
    source->Pause();
    Run(0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.011f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SilentSourceTest, SoundKeepsRealTimeWhileTheGameIsPaused) {
    AudioSource* source = Source(Tone(0.5f));
    Time::timeScale = 0.0f;
    source->Play();
    Run(0.6f);
    EXPECT_FALSE(source->isPlaying());
    // The time scale is global and outlives the fixture, so it is put back for later tests.
    Time::timeScale = 1.0f;
}

TEST_F(SilentSourceTest, WhileThePlayerIsAwayEverySourceHoldsItsPlace) {
    Input input(engine);
    AudioSource* music = Source(Tone(2.0f));
    music->loop = true;
    music->Play();
    AudioSource* click = Source(Tone(0.2f));
    Run(0.5f);
    // Pushes one window event and runs a single frame so that it takes effect. That frame counts
    // towards the times checked below.
    auto window = [&](InputEvent::Type type) {
        InputEvent event;
        event.type = type;
        input.Push(event);
        Run(0.01f);
    };
    window(InputEvent::Type::Minimized);
    EXPECT_TRUE(audio.paused());
    // Read after the frame that handled the minimizing, so the comparison below can be exact
    // rather than within a frame.
    const float heldAt = music->time();
    click->Play();  // a sound started meanwhile waits too
    Run(1.0f);
    EXPECT_FLOAT_EQ(music->time(), heldAt);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FLOAT_EQ(click->time(), 0.0f);
    window(InputEvent::Type::Restored);
    EXPECT_FALSE(audio.paused());
    Run(0.3f);
    // The 0.31 s is the frame that handled the restoring plus the 0.3 s run after it. That is also
    // longer than the 0.2 s click, which has therefore finished.
    EXPECT_NEAR(music->time(), heldAt + 0.31f, 0.011f);
    EXPECT_FALSE(click->isPlaying());

    audio.pauseWhenAway = false;  // a game that keeps playing in the background
    window(InputEvent::Type::FocusLost);
    EXPECT_FALSE(audio.paused());
}

TEST_F(SilentSourceTest, DisablingStopsAndADisabledSourceCannotPlay) {
    AudioSource* source = Source(Tone(0.5f));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Capturing starts just before the refused Play, so the warning found is the one from that
    // call.
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source"));
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SilentSourceTest, OnlyStartedSourcesKeepTimeWhateverStartsAndStopsBetweenFrames) {
    // Among many sources that never play, the sound frame must still find each one as it starts, stops, is
    // switched off or comes back.
    for (int i = 0; i < 20; ++i) Source(Tone(1.0f));
    // Five seconds outlast the seven steps of 0.1 s, so a source stops here only because a step
    // stops it.
    AudioSource* first = Source(Tone(5.0f));
    AudioSource* second = Source(Tone(5.0f));
    AudioSource* third = Source(Tone(5.0f));
    // The steps build on each other, so their order matters. A running source gains 0.1 s a step,
    // one that is stopped or switched off reads 0, and playing a running one again starts it from
    // 0: c goes from 0.2 back to 0.1.
    const struct Step {
        const char* what;
        void (*change)(AudioSource& a, AudioSource& b, AudioSource& c);
        float a, b, c;  ///< each one's time after the step's 0.1 s
    } steps[] = {
        {"a starts", [](AudioSource& a, AudioSource&, AudioSource&) { a.Play(); }, 0.1f, 0.0f, 0.0f},
        {"b starts while a plays", [](AudioSource&, AudioSource& b, AudioSource&) { b.Play(); }, 0.2f, 0.1f, 0.0f},
        {"a stops", [](AudioSource& a, AudioSource&, AudioSource&) { a.Stop(); }, 0.0f, 0.2f, 0.0f},
        {"b is switched off, c starts", [](AudioSource&, AudioSource& b, AudioSource& c) {
             b.SetEnabled(false);
             c.Play();
         }, 0.0f, 0.0f, 0.1f},
        {"b is back and starts again", [](AudioSource&, AudioSource& b, AudioSource&) {
             b.SetEnabled(true);
             b.Play();
         }, 0.0f, 0.1f, 0.2f},
        {"c starts over", [](AudioSource&, AudioSource&, AudioSource& c) { c.Play(); }, 0.0f, 0.2f, 0.1f},
        {"nothing changes", [](AudioSource&, AudioSource&, AudioSource&) {}, 0.0f, 0.3f, 0.2f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*first, *second, *third);
        Run(0.1f);
        EXPECT_NEAR(first->time(), step.a, 0.011f);
        EXPECT_NEAR(second->time(), step.b, 0.011f);
        EXPECT_NEAR(third->time(), step.c, 0.011f);
    }
}

TEST_F(SilentSourceTest, PlayWithoutAClipDoesNothing) {
    AudioSource* source = Source(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentSourceTest, VoiceLimitLetsTheLoudestBeHeardAndTheRestKeepTime) {
    AudioMixer mixer;
    AudioMixerGroupPtr engines = mixer.CreateGroup("Engines");
    engines->SetVoiceLimit(2);
    AudioMixerGroupPtr ownEngine = mixer.CreateGroup("Own engine", engines);  // counts towards its parent's limit
    AudioMixerGroupPtr music = mixer.CreateGroup("Music");
    // Creates a looping, fully spatial source at the given distance along z and starts it. With
    // equal volumes, distance alone ranks the sources until the test changes one.
    const auto speaker = [&](float distance, const AudioMixerGroupPtr& group) {
        AudioSource* source = Source(Tone(0.5f));
        source->loop = true;
        source->spatialBlend = 1.0f;
        source->outputAudioMixerGroup = group;
        source->transform()->SetPosition(Vector3(0.0f, 0.0f, distance));
        source->Play();
        return source;
    };
    AudioSource* far = speaker(20.0f, engines);
    AudioSource* middle = speaker(9.0f, engines);
    AudioSource* near = speaker(5.0f, engines);
    AudioSource* own = speaker(2.0f, ownEngine);
    AudioSource* song = speaker(30.0f, music);
    // Lists the sources in the order far, middle, near, own, song. It reports "not virtual", which
    // is also true of a paused source.
    const auto heard = [&] {
        std::vector<bool> each;
        for (const AudioSource* source : {far, middle, near, own, song}) each.push_back(!source->isVirtual());
        return each;
    };
    Run(0.1f);
    // Four sources at 20, 9, 5 and 2 compete for the two places in Engines, and the nearest two
    // win. The song is the farthest of all but belongs to another group, so the limit does not
    // touch it.
    EXPECT_EQ(heard(), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_TRUE(far->isPlaying());
    EXPECT_NEAR(far->time(), 0.1f, 0.011f) << "a shut-out source keeps time";

    far->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    Run(0.1f);
    // Far is now at distance 1 and own at 2, so near at 5 loses its place.
    EXPECT_EQ(heard(), (std::vector<bool>{true, false, false, true, true})) << "coming near takes the quietest place";

    far->Pause();  // a paused source holds no place
    own->volume = 0.1f;
    Run(0.1f);
    // With far paused, three sources compete. Own at a tenth of its volume now ranks below middle
    // and near despite being closest, so those two take the places.
    EXPECT_EQ(heard(), (std::vector<bool>{true, true, true, false, true})) << "volume counts as much as distance";
}

struct RolloffCase {
    AudioSource::RolloffMode mode;
    float distance;
    float expected;
};

class RolloffTest : public ::testing::TestWithParam<RolloffCase> {};

TEST_P(RolloffTest, FollowsTheCurveBetweenMinimumAndMaximumDistance) {
    // This source belongs to no game object; the curve is worked out from its mode and the two
    // distances set here.
    AudioSource source;
    source.rolloffMode = GetParam().mode;
    source.minDistance = 10.0f;
    source.maxDistance = 20.0f;
    EXPECT_NEAR(source.DistanceAttenuation(GetParam().distance), GetParam().expected, 1e-5f);
}

using Mode = AudioSource::RolloffMode;
// Logarithmic is minimum over distance, with the distance held between 10 and 20: 15 gives 10/15,
// and 200 gives the same 0.5 as 20, so it does not fade to silence. Linear falls from 1 at 10 to 0
// at 20, so 15 gives 0.5 and 25 stays at 0.
INSTANTIATE_TEST_SUITE_P(Curves, RolloffTest,
                         ::testing::Values(RolloffCase{Mode::Logarithmic, 5.0f, 1.0f},
                                           RolloffCase{Mode::Logarithmic, 10.0f, 1.0f},
                                           RolloffCase{Mode::Logarithmic, 15.0f, 10.0f / 15.0f},
                                           RolloffCase{Mode::Logarithmic, 20.0f, 0.5f},
                                           RolloffCase{Mode::Logarithmic, 200.0f, 0.5f},
                                           RolloffCase{Mode::Linear, 10.0f, 1.0f},
                                           RolloffCase{Mode::Linear, 15.0f, 0.5f},
                                           RolloffCase{Mode::Linear, 25.0f, 0.0f}));

TEST(AudioMixerTest, GroupGainMultipliesUpTheChainAndTheExposedParameterSetsIt) {
    AudioMixer mixer;
    mixer.ExposeParameter("Volume", mixer.master());
    AudioMixerGroupPtr effects = mixer.CreateGroup("Effects");
    AudioMixerGroupPtr impacts = mixer.CreateGroup("Impacts", effects);
    effects->SetVolume(-6.0f);
    impacts->SetVolume(-6.0f);
    // Gains multiply, so decibels add: -6 and -6 make -12 dB, a factor of about 0.25.
    EXPECT_NEAR(impacts->EffectiveGain(), std::pow(10.0f, -12.0f / 20.0f), 1e-5f);
    EXPECT_EQ(mixer.FindGroup("Impacts"), impacts);

    ASSERT_TRUE(mixer.SetFloat("Volume", -40.0f));
    float volume = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("Volume", volume));
    EXPECT_EQ(volume, -40.0f);
    // Effects was created without a parent yet still follows the master: -40 joins the -12 dB for
    // -52 dB in all.
    EXPECT_NEAR(impacts->EffectiveGain(), std::pow(10.0f, -52.0f / 20.0f), 1e-6f);
    mixer.SetFloat("Volume", -80.0f);
    // By the formula alone -92 dB would leave a tiny gain, so the exact zero shows that -80 is
    // treated as a special case.
    EXPECT_EQ(impacts->EffectiveGain(), 0.0f) << "the bottom of the range is silence";
    // A name that was not exposed is refused through the return value.
    EXPECT_FALSE(mixer.SetFloat("Pitch", 1.0f));
}

}  // namespace
}  // namespace korvel::testing
