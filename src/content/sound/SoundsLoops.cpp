// The looping sounds (engine, skid, water, wind) and the menu music. A loop's tones make whole cycles over
// its length and its noise is crossfaded over the seam, so it repeats without a click.

#include "content/sound/SoundKit.h"
#include "content/sound/SoundRecipes.h"

namespace dashvale::sound {
namespace {

constexpr float kSeam = 0.08f;  ///< s of crossfade at a noisy loop's seam

Signal MenuMusic(int, NoiseSource& noise) {
    // Four bars at 120 beats a minute over C, A minor, F and G: pad, bass, a plucked arpeggio, kick and hats.
    constexpr float kBeat = 0.5f;
    constexpr float kBar = 4 * kBeat;
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const float roots[4] = {36, 33, 29, 31};
    Signal out(4 * kBar + 1.0f);
    for (int bar = 0; bar < 4; ++bar) {
        const float at = bar * kBar;
        Tone pad;
        pad.wave = Wave::Triangle;
        pad.start = at;
        pad.duration = kBar + 0.15f;
        pad.amplitude = 0.09f;
        pad.lowPass = 1800.0f;
        pad.envelope = Envelope{0.15f, 1.5f, 0.6f, 0.3f};
        out.Chord(pad, {chords[bar][0], chords[bar][1], chords[bar][2]});
        for (int beat = 0; beat < 4; ++beat) {
            Tone bass;
            bass.wave = Wave::Square;
            bass.start = at + beat * kBeat;
            bass.duration = kBeat * 0.8f;
            bass.frequency = Midi(roots[bar] + (beat == 3 ? 7.0f : 0.0f));
            bass.amplitude = 0.16f;
            bass.lowPass = 700.0f;
            bass.envelope = Envelope{0.004f, 0.15f, 0.3f, 0.04f};
            out.Play(bass);
            if (beat % 2 == 0) kit::Thud(out, noise, bass.start, 55.0f, 0.16f, 0.25f);
            NoiseBurst hat;
            hat.start = bass.start + kBeat * 0.5f;
            hat.duration = 0.04f;
            hat.amplitude = 0.06f;
            hat.filter = Filter::HighPass;
            hat.cutoff = 7000.0f;
            hat.envelope = Envelope{0.001f, 0.012f, 0.0f, 0.01f};
            out.Play(hat, noise);
        }
        const float* chord = chords[bar];
        kit::Arpeggio(out, at, kBeat * 0.5f,
                      {chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[1] + 12, chord[0] + 24, chord[2] + 12,
                       chord[1] + 12, chord[2] + 12},
                      Wave::Triangle, 0.22f, 0.12f);
    }
    out.WrapAt(4 * kBar);
    out.Normalize(0.9f);
    return out;
}

Signal EngineLoop(int, NoiseSource& noise) {
    // 55 Hz firing with its octave, pulsing 11 times a second: whole cycles in one second. The game raises the
    // pitch with the speed.
    Signal out(1.0f + kSeam);
    Tone firing;
    firing.wave = Wave::Saw;
    firing.duration = out.seconds();
    firing.frequency = 55.0f;
    firing.amplitude = 0.5f;
    firing.lowPass = 800.0f;
    firing.tremoloHz = 11.0f;
    firing.tremoloDepth = 0.35f;
    firing.envelope = Envelope{0.0f, 1.0f, 1.0f, 0.0f};
    out.Play(firing);
    firing.wave = Wave::Square;
    firing.frequency = 110.0f;
    firing.amplitude = 0.15f;
    firing.tremoloDepth = 0.0f;
    out.Play(firing);
    NoiseBurst rumble;
    rumble.duration = out.seconds();
    rumble.amplitude = 0.3f;
    rumble.cutoff = 300.0f;
    rumble.envelope = Envelope{0.0f, 1.0f, 1.0f, 0.0f};
    out.Play(rumble, noise);
    out.MakeLoop(kSeam);
    out.Normalize(0.55f);
    return out;
}

Signal SkidLoop(int, NoiseSource& noise) {
    Signal out(1.0f + kSeam);
    NoiseBurst hiss;
    hiss.duration = out.seconds();
    hiss.amplitude = 0.6f;
    hiss.filter = Filter::BandPass;
    hiss.cutoff = 2800.0f;
    hiss.resonance = 1.5f;
    hiss.envelope = Envelope{0.0f, 1.0f, 1.0f, 0.0f};
    out.Play(hiss, noise);
    Tone squeal;  // rubber on the road, wavering
    squeal.duration = out.seconds();
    squeal.frequency = 1100.0f;
    squeal.vibratoHz = 6.0f;
    squeal.vibratoDepth = 0.3f;
    squeal.amplitude = 0.08f;
    squeal.envelope = Envelope{0.0f, 1.0f, 1.0f, 0.0f};
    out.Play(squeal);
    out.MakeLoop(kSeam);
    out.Normalize(0.5f);
    return out;
}

Signal WaterLoop(int, NoiseSource& noise) {
    Signal out(1.5f + kSeam);
    NoiseBurst churn;
    churn.duration = out.seconds();
    churn.amplitude = 0.6f;
    churn.cutoff = 700.0f;
    churn.envelope = Envelope{0.0f, 1.0f, 1.0f, 0.0f};
    out.Play(churn, noise);
    for (int i = 0; i < 9; ++i) kit::Pop(out, noise.Uniform(0.0f, 1.45f), noise.Uniform(400.0f, 900.0f), 0.2f);
    out.MakeLoop(kSeam);
    out.Normalize(0.5f);
    return out;
}

Signal WindLoop(int, NoiseSource& noise) {
    Signal out(2.0f + kSeam);
    NoiseBurst wind;
    wind.duration = out.seconds();
    wind.amplitude = 0.6f;
    wind.filter = Filter::BandPass;
    wind.cutoff = 600.0f;
    wind.endCutoff = 900.0f;
    wind.resonance = 1.2f;
    wind.envelope = Envelope{0.0f, 1.0f, 1.0f, 0.0f};
    out.Play(wind, noise);
    wind.cutoff = 1800.0f;
    wind.endCutoff = 1400.0f;
    wind.amplitude = 0.25f;
    out.Play(wind, noise);
    out.MakeLoop(kSeam * 4.0f);  // a long seam: the wind's own swell hides it
    out.Normalize(0.5f);
    return out;
}

constexpr SoundRecipe kRecipes[] = {
    {"mainMenuLoop", 1, true, MenuMusic},
    {"driveGroundLoop", 1, true, EngineLoop},
    {"skiddingLoop", 1, true, SkidLoop},
    {"driveWaterLoop", 1, true, WaterLoop},
    {"midAirLoop", 1, true, WindLoop},
};

}  // namespace

std::span<const SoundRecipe> LoopSoundRecipes() { return kRecipes; }

}  // namespace dashvale::sound
