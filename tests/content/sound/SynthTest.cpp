/*
 * Tests the building blocks of the synthesizer on signals small enough to work out by hand. Tones
 * are rendered into a signal and their pitch is recovered from zero crossings, and the envelope is
 * sampled at chosen times. The signal's own operations, making a loop, wrapping a tail and
 * converting to a clip, are checked on samples written directly into it.
 */
#include <gtest/gtest.h>

#include "SoundMeasures.h"
#include "content/sound/Synth.h"

namespace dashvale::testing {
namespace {

using sound::Envelope;
using sound::Signal;
using sound::Tone;
using sound::Wave;

struct PitchCase {
    const char* name;
    Wave wave;
    float frequency;
    // Zero means no glide: the tone keeps its starting frequency.
    float endFrequency;
};

class ToneTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(ToneTest, PlaysAtItsPitchAndGlidesToItsEnd) {
    Tone tone;
    tone.wave = GetParam().wave;
    tone.frequency = GetParam().frequency;
    tone.endFrequency = GetParam().endFrequency;
    tone.duration = 1.0f;
    // Nearly flat: a rise of 1 ms, a sustain at full level and a release of 1 ms. The crossings
    // then depend on the wave alone and not on how it fades.
    tone.envelope = Envelope{0.001f, 1.0f, 1.0f, 0.001f};
    Signal out(1.0f);
    out.Play(tone);
    const auto& s = out.samples();
    // The glide is exponential: at time t (0..1) the pitch is f0 · (f1 / f0)^t. Each window is compared with
    // the pitch at its middle.
    const double ratio = GetParam().endFrequency > 0 ? GetParam().endFrequency / GetParam().frequency : 1.0;
    // For the rising sine from 200 to 800 Hz the ratio is 4, giving about 218 Hz at 1/16 and about
    // 734 Hz at 15/16. A linear glide would give 237.5 and 762.5 Hz, outside the 5 percent allowed
    // at the start.
    const auto pitchAt = [&](double t) { return GetParam().frequency * std::pow(ratio, t); };
    const std::size_t window = s.size() / 8;
    const double early = pitchAt(1.0 / 16), late = pitchAt(15.0 / 16);
    // Halved because a cycle crosses zero twice. In an eighth of a second one crossing more or
    // less is worth 4 Hz, which still fits the 5.5 Hz allowed for the lowest tone, 110 Hz.
    EXPECT_NEAR(SoundMeasures::CrossingRate(s, 0, window) / 2, early, 0.05 * early);
    EXPECT_NEAR(SoundMeasures::CrossingRate(s, s.size() - window, s.size()) / 2, late, 0.05 * late);
}

INSTANTIATE_TEST_SUITE_P(Waves, ToneTest,
                         ::testing::Values(PitchCase{"Sine", Wave::Sine, 440.0f, 0.0f},
                                           PitchCase{"Triangle", Wave::Triangle, 220.0f, 0.0f},
                                           PitchCase{"Square", Wave::Square, 330.0f, 0.0f},
                                           PitchCase{"Saw", Wave::Saw, 110.0f, 0.0f},
                                           PitchCase{"RisingSine", Wave::Sine, 200.0f, 800.0f},
                                           PitchCase{"FallingSaw", Wave::Saw, 1200.0f, 300.0f}),
                         [](const ::testing::TestParamInfo<PitchCase>& param) { return std::string(param.param.name); });

TEST(EnvelopeTest, RisesFallsTowardsItsSustainAndEndsAtRest) {
    // In order: a rise of 0.01 s, a decay constant of 0.1 s, a sustain level of 0.25 and a release
    // of 0.05 s. At takes the time and then the whole duration.
    const Envelope envelope{0.01f, 0.1f, 0.25f, 0.05f};
    EXPECT_NEAR(envelope.At(0.005f, 1.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(envelope.At(0.01f, 1.0f), 1.0f, 1e-4f);
    // One decay constant after the top, the distance to the sustain has shrunk to 1/e: 0.25 + 0.75
    // · 0.368 is about 0.526.
    EXPECT_NEAR(envelope.At(0.11f, 1.0f), 0.25f + 0.75f * std::exp(-1.0f), 1e-4f);
    // Just before the release, which starts at 0.95 s. Nearly nine decay constants have passed, so
    // what is left above the sustain is about 0.0001.
    EXPECT_NEAR(envelope.At(0.9f, 1.0f), 0.25f, 1e-3f);
    EXPECT_NEAR(envelope.At(1.0f, 1.0f), 0.0f, 1e-6f);
}

TEST(SignalTest, MakeLoopJoinsTheEndToTheStartWithoutAJump) {
    sound::NoiseSource noise(5);
    Signal out(1.0f);
    for (float& sample : out.samples()) sample = noise.Next() * 0.1f;
    // A ramp from 0 to almost 0.5 on top of the quiet noise, so that the two ends lie clearly
    // apart before the loop is made.
    for (std::size_t i = 0; i < out.samples().size(); ++i) out.samples()[i] += 0.5f * float(i) / out.samples().size();
    const std::size_t before = out.samples().size();
    out.MakeLoop(0.1f);
    const auto& s = out.samples();
    // The crossfade lays a tenth of a second of one end over the other, so the loop comes out
    // shorter by that much.
    EXPECT_EQ(s.size(), before - sound::kSampleRate / 10);
    // Without the crossfade the ramp would jump by 0.45 at the seam; with it the seam is like any other step.
    EXPECT_LT(std::abs(s.front() - s.back()), 0.25f);
}

TEST(SignalTest, WrapAtAddsWhatRingsOnPastTheLoopToItsStart) {
    Signal out(1.5f);
    out.samples()[sound::kSampleRate + 10] = 0.5f;
    out.samples()[10] = 0.25f;
    out.WrapAt(1.0f);
    EXPECT_EQ(out.samples().size(), std::size_t(sound::kSampleRate));
    // The sample ten places past the one-second mark lands on index 10 and is added: 0.25 + 0.5.
    // Cutting the tail off would leave 0.25, and overwriting would leave 0.5.
    EXPECT_FLOAT_EQ(out.samples()[10], 0.75f);
}

TEST(SignalTest, ClipConversionRoundsAndClampsToSixteenBits) {
    Signal out(0.001f);
    out.samples()[0] = 2.0f;
    out.samples()[1] = -2.0f;
    out.samples()[2] = 0.5f;
    const korvel::AudioClipPtr clip = out.ToClip("test");
    EXPECT_EQ(clip->samples()[0], 32767);
    // The lower limit is -32767, not -32768, so both directions clip at the same height.
    EXPECT_EQ(clip->samples()[1], -32767);
    // On a scale of 32767 one half is 16383.5, which rounds up to 16384. Dropping the fraction
    // would give 16383.
    EXPECT_EQ(clip->samples()[2], 16384);
    EXPECT_EQ(clip->frequency(), sound::kSampleRate);
}

}  // namespace
}  // namespace dashvale::testing
