#pragma once

// A small synthesiser for the game's sound effects: oscillators, filtered noise, envelopes, pitch glides and
// chords, written into a mono buffer that becomes an audio clip. Everything is deterministic: noise comes
// from a generator seeded per sound, never from the game's shared random generator.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "korvel/audio/AudioClip.h"

namespace dashvale::sound {

inline constexpr int kSampleRate = 22050;  ///< enough for a phone speaker, and half the work of 44.1 kHz

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

/// White noise from its own seed.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();  ///< uniform in [−1, 1)
    float Uniform(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }

private:
    std::uint32_t state_;
};

/// Loudness over a note's life, in seconds.
struct Envelope {
    float attack = 0.004f;  ///< linear rise
    float decay = 0.15f;    ///< time constant of the exponential fall towards `sustain`
    float sustain = 0.0f;   ///< level the fall settles at
    float release = 0.01f;  ///< linear fade to silence at the very end, so a note never stops with a click
    float At(float t, float duration) const;
};

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    Wave wave = Wave::Sine;
    float start = 0.0f;       ///< s
    float duration = 0.2f;    ///< s
    float frequency = 440.0f;    ///< Hz at the start
    float endFrequency = 0.0f;   ///< Hz at the end, reached on an exponential glide; 0 = steady
    float amplitude = 0.5f;
    Envelope envelope;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  ///< semitones
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;  ///< 0..1 of the loudness taken away at the tremolo's troughs
    float lowPass = 0.0f;       ///< Hz, a gentle one-pole filter; 0 = none
};

enum class Filter { LowPass, HighPass, BandPass };

struct NoiseBurst {
    float start = 0.0f;
    float duration = 0.3f;
    float amplitude = 0.5f;
    Envelope envelope;
    Filter filter = Filter::LowPass;
    float cutoff = 2000.0f;     ///< Hz at the start
    float endCutoff = 0.0f;     ///< Hz at the end (exponential sweep); 0 = steady
    float resonance = 0.7f;     ///< filter Q
};

/// A mono sound being made: −1..1 is full scale.
class Signal {
public:
    explicit Signal(float seconds);

    int size() const { return static_cast<int>(samples_.size()); }
    float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    void Play(const Tone& tone);
    /// One tone per MIDI note, each with the tone's other settings.
    void Chord(Tone tone, std::initializer_list<float> notes);
    void Play(const NoiseBurst& burst, NoiseSource& noise);

    void Gain(float factor);
    /// Scales to the given peak; silence stays silence.
    void Normalize(float peak);
    /// Gently rounds peaks above 1 / drive, for weight without harsh clipping.
    void Saturate(float drive);
    void Echo(float delaySeconds, float feedback, int repeats);
    /// Short fades at both ends so a one-shot starts and ends at rest.
    void FadeEdges(float seconds = 0.003f);
    /// Makes the buffer loop seamlessly: its last `seconds` are crossfaded over its start and cut off.
    void MakeLoop(float seconds);
    /// For music: what rings on past `loopSeconds` is added to the start, then the buffer is cut there.
    void WrapAt(float loopSeconds);

    korvel::AudioClipPtr ToClip(std::string name) const;
    /// Whether `ToClip` keeps the samples (the default) or only the length: a run without any sound output
    /// plays nothing, and holding every clip would cost megabytes. Set once, before the first sound is made.
    static void KeepClipSamples(bool keep);

private:
    std::vector<float> samples_;
};

}  // namespace dashvale::sound
