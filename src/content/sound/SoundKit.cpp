/*
 * Each function describes one or more tones or noise bursts and plays them into the caller's
 * signal from the given start time, in seconds. Splash and Sparkle are assembled from Pop and
 * Chime, and the rest set up their own voices. Functions that take a NoiseSource share the
 * caller's generator, so changing the order of calls or random draws can change the sounds that
 * follow.
 */
#include "content/sound/SoundKit.h"

#include <cmath>

namespace dashvale::sound::kit {

// At a frequency of 440 the four partials lie at 440, 880, 1214.4 and 2376 Hz.
void Chime(Signal& out, float start, float frequency, float duration, float amplitude) {
    // Partial ratios of a small bell; the upper ones fade first, which is what makes it sound struck.
    constexpr float kRatios[] = {1.0f, 2.0f, 2.76f, 5.4f};
    // The levels add up to 1.9, so the amplitude argument is the level of the lowest partial and
    // not a ceiling for the whole strike.
    constexpr float kLevels[] = {1.0f, 0.45f, 0.3f, 0.15f};
    for (int i = 0; i < 4; ++i) {
        Tone partial;
        partial.start = start;
        partial.duration = duration;
        partial.frequency = frequency * kRatios[i];
        partial.amplitude = amplitude * kLevels[i];
        // The decay shrinks with the partial's index: for a duration of 1 second it is 0.35,
        // 0.175, about 0.117 and 0.0875.
        partial.envelope = Envelope{0.002f, duration * 0.35f / (1.0f + i), 0.0f, 0.02f};
        out.Play(partial);
    }
}

void Whoosh(Signal& out, NoiseSource& noise, float start, float duration, float fromHz, float toHz, float amplitude) {
    NoiseBurst air;
    air.start = start;
    air.duration = duration;
    air.amplitude = amplitude;
    air.filter = Filter::BandPass;
    air.cutoff = fromHz;
    air.endCutoff = toHz;
    air.resonance = 1.6f;
    // The three times are shares of the duration that add up to all of it (0.4 + 0.3 + 0.3), so a
    // longer whoosh keeps the same shape.
    air.envelope = Envelope{duration * 0.4f, duration * 0.3f, 0.0f, duration * 0.3f};
    out.Play(air, noise);
}

// The depth is a reference pitch between the two ends of the fall: 100 Hz starts the tone at 180
// and ends it at 60, while the noise cutoff drops from 800 to 200. The noise stops at 70 percent
// of the duration, leaving the tone to finish alone.
void Thud(Signal& out, NoiseSource& noise, float start, float depthHz, float duration, float amplitude) {
    Tone body;
    body.start = start;
    body.duration = duration;
    body.frequency = depthHz * 1.8f;
    body.endFrequency = depthHz * 0.6f;
    body.amplitude = amplitude;
    body.envelope = Envelope{0.002f, duration * 0.3f, 0.0f, 0.02f};
    out.Play(body);
    NoiseBurst dust;
    dust.start = start;
    dust.duration = duration * 0.7f;
    dust.amplitude = amplitude * 0.6f;
    dust.cutoff = depthHz * 8.0f;
    dust.endCutoff = depthHz * 2.0f;
    dust.envelope = Envelope{0.001f, duration * 0.12f, 0.0f, 0.02f};
    out.Play(dust, noise);
}

// The length is fixed and only the pitch varies: a frequency of 1000 glides from 600 to 1400 Hz.
void Pop(Signal& out, float start, float frequency, float amplitude) {
    Tone pop;
    pop.start = start;
    pop.duration = 0.09f;
    pop.frequency = frequency * 0.6f;
    pop.endFrequency = frequency * 1.4f;
    pop.amplitude = amplitude;
    pop.envelope = Envelope{0.002f, 0.03f, 0.0f, 0.015f};
    out.Play(pop);
}

void Click(Signal& out, NoiseSource& noise, float start, float amplitude) {
    NoiseBurst tick;
    tick.start = start;
    tick.duration = 0.03f;
    tick.amplitude = amplitude;
    tick.filter = Filter::BandPass;
    tick.cutoff = 3500.0f;
    tick.resonance = 2.0f;
    tick.envelope = Envelope{0.0005f, 0.006f, 0.0f, 0.005f};
    out.Play(tick, noise);
    Tone knock;
    knock.start = start;
    knock.duration = 0.04f;
    knock.frequency = 1800.0f;
    knock.endFrequency = 1200.0f;
    knock.amplitude = amplitude * 0.5f;
    knock.envelope = Envelope{0.0005f, 0.008f, 0.0f, 0.01f};
    out.Play(knock);
}

// Notes are MIDI numbers, not Hz. The step sets only the distance between starts, so notes overlap
// when noteLength is longer: a step of 0.1 with a length of 0.3 has up to three sounding together.
// An empty list plays nothing.
void Arpeggio(Signal& out, float start, float step, std::initializer_list<float> notes, Wave wave, float noteLength,
              float amplitude) {
    Tone note;
    note.wave = wave;
    note.duration = noteLength;
    note.amplitude = amplitude;
    note.envelope = Envelope{0.003f, noteLength * 0.35f, 0.1f, 0.03f};
    note.lowPass = 5000.0f;
    note.start = start;
    for (float midi : notes) {
        note.frequency = Midi(midi);
        out.Play(note);
        note.start += step;
    }
}

void Horn(Signal& out, float start, float duration, float note, float amplitude) {
    Tone horn;
    horn.start = start;
    horn.duration = duration;
    horn.frequency = Midi(note);
    horn.envelope = Envelope{0.025f, duration * 0.6f, 0.55f, 0.06f};
    horn.lowPass = 2400.0f;
    horn.vibratoHz = 5.5f;
    // Short notes stay steady; a duration of exactly 0.4 still gets no vibrato.
    horn.vibratoDepth = duration > 0.4f ? 0.12f : 0.0f;
    horn.wave = Wave::Saw;
    horn.amplitude = amplitude * 0.6f;
    out.Play(horn);
    // The same Tone is played again, so start, duration, envelope, filter and vibrato carry over
    // from the saw voice. Only the wave, level and pitch differ. At 440 Hz the second voice is at
    // 441.32, a beat of about 1.3 per second.
    horn.wave = Wave::Square;
    horn.amplitude = amplitude * 0.3f;
    horn.frequency *= 1.003f;  // a hair apart: the two voices beat slowly, like a section
    out.Play(horn);
}

// The noise closes from a bright 4500 Hz down to 120 as the tone sinks from 90 to 30, so the end
// of the blast is mostly low.
void Blast(Signal& out, NoiseSource& noise, float start, float duration, float amplitude) {
    NoiseBurst crack;
    crack.start = start;
    crack.duration = duration;
    crack.amplitude = amplitude;
    crack.cutoff = 4500.0f;
    crack.endCutoff = 120.0f;
    crack.resonance = 0.8f;
    crack.envelope = Envelope{0.002f, duration * 0.25f, 0.0f, duration * 0.2f};
    out.Play(crack, noise);
    Tone boom;
    boom.start = start;
    boom.duration = duration;
    boom.frequency = 90.0f;
    boom.endFrequency = 30.0f;
    boom.amplitude = amplitude * 0.9f;
    boom.envelope = Envelope{0.004f, duration * 0.3f, 0.0f, duration * 0.2f};
    out.Play(boom);
}

// Size stretches time and leaves pitch alone. At size 2 the first burst lasts 0.7 seconds, the
// second runs from 0.24 to 0.94, and the bubbles start at 0.1, 0.24, 0.38 and 0.52.
void Splash(Signal& out, NoiseSource& noise, float start, float size, float amplitude) {
    NoiseBurst spray;
    spray.start = start;
    spray.duration = 0.35f * size;
    spray.amplitude = amplitude;
    spray.filter = Filter::BandPass;
    spray.cutoff = 2500.0f;
    spray.endCutoff = 500.0f;
    spray.resonance = 0.9f;
    spray.envelope = Envelope{0.004f, 0.12f * size, 0.0f, 0.05f};
    out.Play(spray, noise);
    // The burst is reused, so its duration, filter, resonance and envelope stay those of the first
    // one.
    spray.start = start + 0.12f * size;  // the water coming back down
    spray.amplitude = amplitude * 0.5f;
    spray.cutoff = 1800.0f;
    spray.endCutoff = 900.0f;
    out.Play(spray, noise);
    for (int i = 0; i < 4; ++i) {
        Pop(out, start + (0.05f + 0.07f * i) * size, noise.Uniform(500.0f, 1100.0f), amplitude * 0.25f);
    }
}

void Creak(Signal& out, NoiseSource& noise, float start, float duration, float pitchHz, float amplitude) {
    // A creak is a slow train of tiny clicks; a filtered saw with a wandering rate gives just that.
    Tone strain;
    strain.wave = Wave::Saw;
    strain.start = start;
    strain.duration = duration;
    strain.frequency = pitchHz;
    // The pitch climbs by a random 1.3 to 1.7 times, so 100 Hz ends between 130 and 170. This draw
    // comes before the vibrato's; swapping them would change the creak a given seed produces.
    strain.endFrequency = pitchHz * noise.Uniform(1.3f, 1.7f);
    strain.vibratoHz = noise.Uniform(6.0f, 9.0f);
    strain.vibratoDepth = 2.0f;
    strain.amplitude = amplitude;
    strain.lowPass = 1400.0f;
    strain.envelope = Envelope{duration * 0.2f, duration, 0.6f, duration * 0.2f};
    out.Play(strain);
}

void Sparkle(Signal& out, NoiseSource& noise, float start, float duration, float lowNote, int count, float amplitude) {
    for (int i = 0; i < count; ++i) {
        // Starts are spread evenly and the last falls short of the full duration: four chimes over
        // 1 second start at 0, 0.25, 0.5 and 0.75. Each rings for 0.25 seconds, so with more
        // chimes the sound runs past the duration. A count of zero skips the loop, and with it the
        // division.
        const float at = start + duration * static_cast<float>(i) / static_cast<float>(count);
        // Rounding down picks a whole step: a draw of 2.7 becomes 2, which is 6 semitones, so a
        // lowNote of 72 plays 78.
        const float note = lowNote + std::floor(noise.Uniform(0.0f, 4.0f)) * 3.0f;  // steps of a minor third
        Chime(out, at, Midi(note), 0.25f, amplitude);
    }
}

void Shing(Signal& out, NoiseSource& noise, float start, float amplitude) {
    NoiseBurst scrape;
    scrape.start = start;
    scrape.duration = 0.18f;
    scrape.amplitude = amplitude * 0.6f;
    scrape.filter = Filter::HighPass;
    scrape.cutoff = 3000.0f;
    scrape.endCutoff = 6000.0f;
    scrape.envelope = Envelope{0.01f, 0.06f, 0.0f, 0.03f};
    out.Play(scrape, noise);
    // The rings stand at about 1, 1.5 and 2 times the lowest frequency and start 0.02 seconds into
    // the scrape.
    for (float frequency : {2637.0f, 3951.0f, 5274.0f}) {
        Tone ring;
        ring.start = start + 0.02f;
        ring.duration = 0.45f;
        ring.frequency = frequency;
        ring.amplitude = amplitude * 0.25f;
        ring.envelope = Envelope{0.003f, 0.14f, 0.0f, 0.04f};
        out.Play(ring);
    }
}

}  // namespace dashvale::sound::kit
