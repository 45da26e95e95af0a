/*
 * Renders sound into one mono float buffer and converts it to a 16-bit clip. Each Play call adds a
 * tone or a filtered noise burst to what is already there, cut to the buffer's length, so layers
 * may overlap and their sum may pass 1. Steps over the whole buffer come next, such as saturation,
 * fades and peak scaling, while MakeLoop and WrapAt also shorten it. ToClip belongs last, because
 * it clamps and rounds. The sine table and the flag behind KeepClipSamples are shared by all
 * signals; the noise generator is the caller's and advances with every draw.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace dashvale::sound {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kTableSize = 2048;

/// One sine cycle; a table lookup is several times cheaper than std::sin and the whole library is made at
/// start-up.
const std::array<float, kTableSize + 1>& SineTable() {
    // Built on the first call; C++ guarantees that a local static is initialised once even if
    // several threads arrive together.
    static const std::array<float, kTableSize + 1> table = [] {
        // The extra entry repeats the start of the cycle, so the interpolation in SineAt can read
        // index + 1 even from the last step, 2047.
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i) values[i] = std::sin(kTwoPi * static_cast<float>(i) / kTableSize);
        return values;
    }();
    return table;
}

/// Sine of a phase in cycles, [0, 1).
float SineAt(const std::array<float, kTableSize + 1>& table, double phase) {
    // Phase 0.1 gives position 204.8: entry 204 plus 0.8 of the way to 205. A phase of 1 would
    // read past the table, so callers must wrap first.
    const double position = phase * kTableSize;
    const int index = static_cast<int>(position);
    const float fraction = static_cast<float>(position - index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

/// Band-limiting step correction for the saw and square edges (polyBLEP), so high notes do not alias.
float Blep(double phase, double step) {
    // Only phases within one step of the wrap are changed: the result runs from -1 to 0 after it
    // and from 0 to 1 before it. At the wrap this pulls both sides of a saw's jump to zero.
    if (phase < step) {
        const double t = phase / step;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float Oscillator(Wave wave, const std::array<float, kTableSize + 1>& table, double phase, double step) {
    switch (wave) {
        case Wave::Sine: return SineAt(table, phase);
        case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0) - Blep(phase, step);
        case Wave::Square: {
            // The square also jumps at half a cycle. Shifting the phase by 0.5 puts that falling
            // edge at the wrap, where Blep can correct it, with the opposite sign.
            double half = phase + 0.5;
            if (half >= 1.0) half -= 1.0;
            return (phase < 0.5 ? 1.0f : -1.0f) + Blep(phase, step) - Blep(half, step);
        }
    }
    return 0.0f;
}

/// Walks an envelope sample by sample with one multiplication instead of an exponential each time.
class EnvelopeWalker {
public:
    // Keeps a reference, so the envelope must outlive the walker. A release longer than the sound
    // starts before sample 0: with 100 samples and a release of 200, the first gain is already
    // 0.5.
    EnvelopeWalker(const Envelope& envelope, int count)
        : envelope_(envelope),
          attack_(std::max(1, static_cast<int>(envelope.attack * kSampleRate))),
          releaseFrom_(count - std::max(1, static_cast<int>(envelope.release * kSampleRate))),
          releaseLength_(std::max(1, count - releaseFrom_)),
          fall_(envelope.decay > 0.0f ? std::exp(-1.0f / (envelope.decay * kSampleRate)) : 0.0f) {}

    // Call once for each sample in order: the index picks the stage, but the decay lives in
    // falling_ and moves on with every call after the attack. Sample 0 is silent even with no
    // attack, as the attack lasts at least one sample.
    float Next(int i) {
        float level;
        if (i < attack_) {
            level = static_cast<float>(i) / attack_;
        } else {
            level = envelope_.sustain + (1.0f - envelope_.sustain) * falling_;
            falling_ = falling_ > 1e-7f ? falling_ * fall_ : 0.0f;  // never into denormals, which are slow
        }
        if (i >= releaseFrom_) level *= static_cast<float>(releaseFrom_ + releaseLength_ - i) / releaseLength_;
        return level;
    }

    /// Nothing audible is left (−80 dB and falling): the caller may stop early.
    bool Finished(int i) const { return i > attack_ && envelope_.sustain <= 0.0f && falling_ < 1e-4f; }

private:
    const Envelope& envelope_;
    int attack_;
    int releaseFrom_;
    int releaseLength_;
    float fall_;
    float falling_ = 1.0f;
};

/// Trapezoidal state-variable filter: stays stable while its cutoff sweeps.
class StateVariableFilter {
public:
    void Tune(float cutoff, float resonance) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // short of it.
        const float limited = std::clamp(cutoff, 20.0f, 0.45f * kSampleRate);
        const float g = std::tan(3.14159265f * limited / kSampleRate);
        k_ = 1.0f / std::max(resonance, 0.1f);
        // Only coefficients change here, never the two state values, so a sweep can retune in the
        // middle of a burst without a jump.
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    float Next(float input, Filter type) {
        const float v3 = input - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (type) {
            case Filter::LowPass: return v2;
            // Not scaled by k_, so the gain at the centre equals the resonance: 4 makes the band
            // four times as strong there.
            case Filter::BandPass: return v1;
            case Filter::HighPass: return input - k_ * v1 - v2;
        }
        return v2;
    }

private:
    float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Rounds to the nearest sample, so a time that a float holds slightly low does not lose one.
int ToSamples(float seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

}  // namespace

// Equal temperament around note 69 = 440 Hz: 81 gives 880 Hz, and fractions of a note are allowed.
float Midi(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// A xorshift step. The state must never be zero, because zero maps to itself and the output would
// stick at -1.
float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 8 bits are dropped because a float holds 24 bits exactly. The result lies in [-1,
    // 1).
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Envelope::At(float t, float duration) const {
    if (t < 0.0f || t > duration) return 0.0f;
    float level = t < attack ? t / std::max(attack, 1e-6f)
                             : sustain + (1.0f - sustain) * (decay > 0.0f ? std::exp(-(t - attack) / decay) : 0.0f);
    if (t > duration - release) level *= std::max(0.0f, (duration - t) / std::max(release, 1e-6f));
    return level;
}

// Holds at least one sample, even for a length of zero.
Signal::Signal(float seconds) : samples_(static_cast<std::size_t>(std::max(ToSamples(seconds), 1)), 0.0f) {}

void Signal::Play(const Tone& tone) {
    const auto& table = SineTable();
    const int first = ToSamples(tone.start);
    const int count = std::min(ToSamples(tone.duration), size() - first);
    // A start past the end leaves a count of zero or less and plays nothing; a negative start is
    // refused, not trimmed.
    if (count <= 0 || first < 0) return;
    EnvelopeWalker envelope(tone.envelope, count);
    // The factor per sample is the count-th root of the whole ratio, so pitch moves evenly to the
    // ear: 220 to 880 Hz passes 440 Hz halfway. The count is taken after cutting, so a shortened
    // tone still reaches its end frequency.
    const double glide = tone.endFrequency > 0.0f
                             ? std::pow(double(tone.endFrequency) / tone.frequency, 1.0 / std::max(count, 1))
                             : 1.0;
    // Coefficient of a one-pole low-pass; 1 lets the signal through unchanged when no cutoff is
    // set.
    const float smoothing = tone.lowPass > 0.0f ? 1.0f - std::exp(-kTwoPi * tone.lowPass / kSampleRate) : 1.0f;
    double frequency = tone.frequency;
    double phase = 0.0;
    double vibratoPhase = 0.0;
    double tremoloPhase = 0.0;
    float filtered = 0.0f;
    float* out = samples_.data() + first;
    constexpr int kVibratoUpdate = 16;  // samples per vibrato step: far finer than the ear follows
    double vibrato = 1.0;
    for (int i = 0; i < count && !envelope.Finished(i); ++i) {
        if (tone.vibratoDepth > 0.0f && i % kVibratoUpdate == 0) {
            // Depth is in semitones: 12 would swing an octave either way, 0.35 changes the
            // frequency by about 2 percent.
            vibrato = std::exp2(tone.vibratoDepth / 12.0f * SineAt(table, vibratoPhase));
            vibratoPhase += static_cast<double>(tone.vibratoHz) * kVibratoUpdate / kSampleRate;
            vibratoPhase -= std::floor(vibratoPhase);
        }
        const double step = frequency / kSampleRate * vibrato;
        float value = Oscillator(tone.wave, table, phase, step) * envelope.Next(i) * tone.amplitude;
        if (tone.tremoloDepth > 0.0f) {
            value *= 1.0f - tone.tremoloDepth * (0.5f + 0.5f * SineAt(table, tremoloPhase));
            tremoloPhase += tone.tremoloHz / kSampleRate;
            if (tremoloPhase >= 1.0) tremoloPhase -= 1.0;
        }
        filtered += smoothing * (value - filtered);
        out[i] += filtered;
        phase += step;  // a step is below one cycle, so one subtraction wraps it (std::floor is a call on x86-64)
        if (phase >= 1.0) phase -= 1.0;
        frequency *= glide;
    }
}

// The tone is a copy, so the caller's is untouched. Each note plays at full amplitude, so three
// notes can add up to three times the level.
void Signal::Chord(Tone tone, std::initializer_list<float> notes) {
    for (float note : notes) {
        tone.frequency = Midi(note);
        Play(tone);
    }
}

void Signal::Play(const NoiseBurst& burst, NoiseSource& noise) {
    const int first = ToSamples(burst.start);
    const int count = std::min(ToSamples(burst.duration), size() - first);
    if (count <= 0 || first < 0) return;
    EnvelopeWalker envelope(burst.envelope, count);
    StateVariableFilter filter;
    const float sweep = burst.endCutoff > 0.0f ? burst.endCutoff / burst.cutoff : 1.0f;
    constexpr int kRetune = 16;  // samples between cutoff updates of a sweep: smooth to the ear, cheap to do
    float* out = samples_.data() + first;
    for (int i = 0; i < count && !envelope.Finished(i); ++i) {
        // The test holds at sample 0, so the filter is tuned before its first use; its
        // coefficients start at zero.
        if (i % kRetune == 0) {
            filter.Tune(burst.cutoff * std::pow(sweep, static_cast<float>(i) / count), burst.resonance);
        }
        out[i] += filter.Next(noise.Next(), burst.filter) * envelope.Next(i) * burst.amplitude;
    }
}

void Signal::Gain(float factor) {
    for (float& sample : samples_) sample *= factor;
}

void Signal::Normalize(float peak) {
    float loudest = 0.0f;
    for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
    // A silent buffer is left alone, since dividing by its peak would blow up.
    if (loudest > 1e-6f) Gain(peak / loudest);
}

void Signal::Saturate(float drive) {
    // The scale maps full level back to itself while quieter samples rise: at drive 2, 0.5 becomes
    // about 0.79. The drive must not be zero.
    const float scale = 1.0f / std::tanh(drive);
    for (float& sample : samples_) sample = std::tanh(sample * drive) * scale;
}

void Signal::Echo(float delaySeconds, float feedback, int repeats) {
    const int delay = ToSamples(delaySeconds);
    if (delay <= 0) return;
    // Repeats read this copy, so echoes are not echoed again: feedback 0.5 gives 0.5, 0.25, 0.125.
    // The buffer does not grow, and what falls past its end is lost.
    const std::vector<float> dry = samples_;
    float gain = 1.0f;
    for (int repeat = 1; repeat <= repeats; ++repeat) {
        gain *= feedback;
        for (int i = repeat * delay; i < size(); ++i) samples_[i] += dry[i - repeat * delay] * gain;
    }
}

void Signal::FadeEdges(float seconds) {
    // Half the buffer at most, so the two ramps never overlap.
    const int length = std::min(ToSamples(seconds), size() / 2);
    for (int i = 0; i < length; ++i) {
        const float w = static_cast<float>(i) / length;
        samples_[i] *= w;
        samples_[size() - 1 - i] *= w;
    }
}

// The result is shorter by the fade, so callers add it beforehand: 1.08 s with a 0.08 s seam loops
// at 1 s.
void Signal::MakeLoop(float seconds) {
    const int fade = std::min(ToSamples(seconds), size() / 2);
    const int loop = size() - fade;
    // Sample `loop - 1` is followed by sample 0, which now starts as sample `loop`: the seam is continuous.
    for (int i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / fade;
        samples_[i] = samples_[i] * w + samples_[loop + i] * (1.0f - w);
    }
    samples_.resize(static_cast<std::size_t>(loop));
}

void Signal::WrapAt(float loopSeconds) {
    const int loop = std::min(ToSamples(loopSeconds), size());
    // Adds the tail to the start instead of fading it, so notes ring on over the seam. The modulo
    // covers a tail longer than the loop, which must be at least one sample.
    for (int i = loop; i < size(); ++i) samples_[i % loop] += samples_[i];
    samples_.resize(static_cast<std::size_t>(loop));
}

namespace {
// Read by whichever thread makes the sounds (see StartupWarmup).
std::atomic<bool> clipSamplesKept{true};
}  // namespace

void Signal::KeepClipSamples(bool keep) { clipSamplesKept = keep; }

korvel::AudioClipPtr Signal::ToClip(std::string name) const {
    // The silent clip keeps the name, length and rate, so code that relies on a clip's duration
    // still works without the samples.
    if (!clipSamplesKept) return korvel::AudioClip::CreateSilent(std::move(name), size(), 1, kSampleRate);
    std::vector<std::int16_t> pcm(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const float scaled = std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f;
        // The cast truncates towards zero, so half a unit is added away from zero first: 0.5
        // scales to 16383.5 and is stored as 16384.
        pcm[i] = static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
    }
    return korvel::AudioClip::Create(std::move(name), std::move(pcm), 1, kSampleRate);
}

}  // namespace dashvale::sound
