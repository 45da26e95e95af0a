// Race events and vehicles: boosts, jumps, landings, crashes, water and the race's start and end.

#include "content/sound/SoundKit.h"
#include "content/sound/SoundRecipes.h"

namespace dashvale::sound {
namespace {

// The tone sinks by equal ratios, almost three octaves in all, and passes about 152 Hz at its
// midpoint. The noise sweeps down beside it over the same 1.05 s.
Signal SlowMotion(int, NoiseSource& noise) {
    Signal out(1.1f);
    Tone drop;
    drop.duration = 1.05f;
    drop.frequency = 420.0f;
    drop.endFrequency = 55.0f;
    drop.amplitude = 0.6f;
    drop.envelope = Envelope{0.02f, 0.5f, 0.3f, 0.2f};
    out.Play(drop);
    kit::Whoosh(out, noise, 0.0f, 1.05f, 2200.0f, 180.0f, 0.5f);
    return Finished(std::move(out), 0.8f);
}

// The chime enters at 0.42 s, inside the rise's 50 ms release, so it takes over from the saw
// without a gap.
Signal ChargePower(int, NoiseSource&) {
    Signal out(0.6f);
    Tone rise;
    rise.wave = Wave::Saw;
    rise.duration = 0.45f;
    rise.frequency = 150.0f;
    rise.endFrequency = 900.0f;
    rise.amplitude = 0.4f;
    rise.lowPass = 2500.0f;
    rise.envelope = Envelope{0.05f, 1.0f, 0.8f, 0.05f};
    out.Play(rise);
    kit::Chime(out, 0.42f, Midi(88), 0.18f, 0.3f);
    return Finished(std::move(out), 0.75f);
}

Signal RaceWon(int, NoiseSource& noise) {
    // Da-da-da-daaa up the major chord, held over the full chord, with glitter on top.
    Signal out(1.7f);
    const float run[] = {72, 76, 79};
    // Notes start every 0.13 s but last 0.14 s, so each runs 10 ms into the next. The chord's 0.39
    // s is the fourth step of the same beat; change them together.
    for (int i = 0; i < 3; ++i) kit::Horn(out, 0.13f * i, 0.14f, run[i], 0.5f);
    // The top note gets twice the level of the others so that it carries the tune. The comparison
    // is exact because 84 is a literal that a float holds without rounding.
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) kit::Horn(out, 0.39f, 1.2f, note, note == 84.0f ? 0.5f : 0.25f);
    kit::Sparkle(out, noise, 0.45f, 0.9f, 88.0f, 8, 0.12f);
    return Finished(std::move(out), 0.85f);
}

Signal RaceLost(int, NoiseSource&) {
    // The sad trombone: three steps down and a long drooping note.
    Signal out(2.0f);
    const float steps[] = {67, 66, 65};
    // Steps start every 0.32 s and last 0.3 s, which leaves a short breath between them. The long
    // note's 0.96 s is the fourth step of this spacing.
    for (int i = 0; i < 3; ++i) kit::Horn(out, 0.32f * i, 0.3f, steps[i], 0.5f);
    Tone last;
    last.wave = Wave::Saw;
    last.start = 0.96f;
    last.duration = 1.0f;
    last.frequency = Midi(64);
    // A fractional note works because Midi is continuous: the pitch droops one and a half
    // semitones, from about 330 to 302 Hz.
    last.endFrequency = Midi(62.5f);
    last.amplitude = 0.35f;
    last.lowPass = 1600.0f;
    last.vibratoHz = 5.0f;
    last.vibratoDepth = 0.35f;
    last.envelope = Envelope{0.03f, 0.8f, 0.4f, 0.25f};
    out.Play(last);
    return Finished(std::move(out), 0.8f);
}

// A short beep, then a longer one an octave higher. The first keeps its level flat to the release,
// while the second gets a new envelope that falls towards half.
Signal RaceStart(int, NoiseSource&) {
    Signal out(0.75f);
    Tone beep;
    beep.wave = Wave::Square;
    beep.frequency = 880.0f;
    beep.duration = 0.12f;
    beep.amplitude = 0.35f;
    beep.lowPass = 4000.0f;
    beep.envelope = Envelope{0.003f, 1.0f, 1.0f, 0.02f};
    out.Play(beep);
    // Wave, level and filter stay from the first beep. The second ends at 0.7 s, inside the 0.75 s
    // buffer.
    beep.start = 0.2f;
    beep.duration = 0.5f;
    beep.frequency = 1760.0f;
    beep.envelope = Envelope{0.003f, 0.3f, 0.5f, 0.1f};
    out.Play(beep);
    return Finished(std::move(out), 0.55f);
}

// The saw climbs two octaves, 220 to 880 Hz, under the rising noise. Its 0.1 s attack lets the
// noise be heard first.
Signal SpeedBoostCharge(int, NoiseSource& noise) {
    Signal out(0.6f);
    kit::Whoosh(out, noise, 0.0f, 0.55f, 400.0f, 3200.0f, 0.7f);
    Tone zing;
    zing.wave = Wave::Saw;
    zing.duration = 0.5f;
    zing.frequency = 220.0f;
    zing.endFrequency = 880.0f;
    zing.amplitude = 0.2f;
    zing.lowPass = 3000.0f;
    zing.envelope = Envelope{0.1f, 0.3f, 0.2f, 0.1f};
    out.Play(zing);
    return Finished(std::move(out), 0.8f);
}

// The two horns are 0.5 s long and start 0.25 s apart, so the higher one (74) enters while the
// lower one (67) still sounds.
Signal SpeedBoostRamp(int, NoiseSource& noise) {
    Signal out(0.9f);
    kit::Whoosh(out, noise, 0.0f, 0.8f, 300.0f, 4200.0f, 0.7f);
    kit::Horn(out, 0.05f, 0.5f, 67.0f, 0.25f);
    kit::Horn(out, 0.3f, 0.5f, 74.0f, 0.25f);
    kit::Sparkle(out, noise, 0.35f, 0.4f, 91.0f, 4, 0.1f);
    return Finished(std::move(out), 0.85f);
}

Signal LandingBoost(int, NoiseSource& noise) {
    Signal out(0.55f);
    kit::Thud(out, noise, 0.0f, 70.0f, 0.25f, 0.7f);
    kit::Whoosh(out, noise, 0.05f, 0.45f, 700.0f, 3500.0f, 0.5f);
    kit::Chime(out, 0.3f, Midi(91), 0.22f, 0.2f);
    return Finished(std::move(out), 0.85f);
}

// The variant raises both layers together: variant 1 starts its noise at 650 Hz instead of 500 Hz
// and lifts the tone to 800 Hz instead of 700 Hz.
Signal RampTakeOff(int variant, NoiseSource& noise) {
    Signal out(0.45f);
    kit::Whoosh(out, noise, 0.0f, 0.4f, 500.0f + 150.0f * variant, 2600.0f, 0.7f);
    Tone lift;
    lift.duration = 0.3f;
    lift.frequency = 300.0f;
    lift.endFrequency = 700.0f + 100.0f * variant;
    lift.amplitude = 0.2f;
    lift.envelope = Envelope{0.02f, 0.15f, 0.0f, 0.05f};
    out.Play(lift);
    return Finished(std::move(out), 0.8f);
}

Signal VehicleLandSoft(int variant, NoiseSource& noise) {
    Signal out(0.3f);
    kit::Thud(out, noise, 0.0f, 75.0f + 12.0f * variant, 0.28f, 0.8f);
    return Finished(std::move(out), 0.75f);
}

// Both the thud (55 or 63 Hz) and the rattle's band (900 or 1100 Hz) rise with the variant, so the
// two clips differ in body as well as in noise.
Signal VehicleLandHard(int variant, NoiseSource& noise) {
    Signal out(0.5f);
    kit::Thud(out, noise, 0.0f, 55.0f + 8.0f * variant, 0.45f, 0.9f);
    // The chassis rattling as it settles.
    for (int i = 0; i < 3; ++i) {
        NoiseBurst rattle;
        rattle.start = 0.04f + 0.06f * i;
        rattle.duration = 0.05f;
        // Each knock is weaker than the last: 0.3, 0.15, then 0.1. The divisor starts at one, so
        // the first is not a division by zero.
        rattle.amplitude = 0.3f / (1 + i);
        rattle.filter = Filter::BandPass;
        rattle.cutoff = 900.0f + 200.0f * variant;
        rattle.resonance = 3.0f;
        rattle.envelope = Envelope{0.001f, 0.015f, 0.0f, 0.01f};
        out.Play(rattle, noise);
    }
    // Saturation must come before Finished: it bends the wave by its level and raises quiet parts,
    // so doing it last would undo the chosen peak.
    out.Saturate(1.5f);
    return Finished(std::move(out), 0.9f);
}

Signal VehicleKilled(int variant, NoiseSource& noise) {
    Signal out(1.3f);
    kit::Blast(out, noise, 0.0f, 1.2f + 0.1f * variant, 0.9f);
    // The clicks land at random between 0.15 and 0.75 s, after the blast's onset and early enough
    // to leave time for their tails.
    for (int i = 0; i < 5; ++i) kit::Click(out, noise, 0.15f + noise.Uniform(0.0f, 0.6f), 0.2f);  // debris
    out.Saturate(2.0f);
    return Finished(std::move(out), 0.95f);
}

Signal VehicleCollision(int variant, NoiseSource& noise) {
    Signal out(0.4f);
    // One factor, 1, 1.15 or 1.3, moves the hit's starting band and all the rings together, so the
    // ratios between partials, and with them the metallic colour, stay the same.
    const float scale = 1.0f + 0.15f * variant;
    NoiseBurst hit;
    hit.duration = 0.12f;
    hit.amplitude = 0.7f;
    hit.filter = Filter::BandPass;
    hit.cutoff = 1600.0f * scale;
    // The end of the sweep is not scaled: the hit falls to 700 Hz in each variant, from 1600, 1840
    // or 2080 Hz.
    hit.endCutoff = 700.0f;
    hit.envelope = Envelope{0.001f, 0.03f, 0.0f, 0.02f};
    out.Play(hit, noise);
    for (float partial : {320.0f, 517.0f, 731.0f, 1140.0f}) {  // inharmonic: struck sheet metal
        Tone ring;
        ring.frequency = partial * scale;
        ring.duration = 0.35f;
        ring.amplitude = 0.18f;
        ring.envelope = Envelope{0.001f, 0.08f, 0.0f, 0.04f};
        out.Play(ring);
    }
    out.Saturate(1.5f);
    return Finished(std::move(out), 0.85f);
}

Signal EnterWater(int variant, NoiseSource& noise) {
    Signal out(0.65f);
    kit::Splash(out, noise, 0.0f, 1.0f + 0.2f * variant, 0.7f);
    return Finished(std::move(out), 0.8f);
}

// The thud gives the weight of the impact, and the splash is larger than either EnterWater
// variant: 1.8 against 1.0 and 1.2.
Signal EnterWaterHard(int, NoiseSource& noise) {
    Signal out(1.0f);
    kit::Thud(out, noise, 0.0f, 60.0f, 0.3f, 0.5f);
    kit::Splash(out, noise, 0.0f, 1.8f, 0.8f);
    return Finished(std::move(out), 0.85f);
}

Signal LeaveWater(int, NoiseSource& noise) {
    Signal out(0.45f);
    kit::Splash(out, noise, 0.0f, 0.6f, 0.5f);
    kit::Pop(out, 0.3f, 1300.0f, 0.2f);  // a last drip
    return Finished(std::move(out), 0.65f);
}

Signal StartCarEngine(int, NoiseSource& noise) {
    Signal out(1.15f);
    // Four turns 0.1 s apart, each 0.08 s long with a light thud. The last ends at 0.38 s, just
    // before the engine catches at 0.4 s.
    for (int i = 0; i < 4; ++i) {  // the starter cranking
        Tone crank;
        crank.wave = Wave::Saw;
        crank.start = 0.1f * i;
        crank.duration = 0.08f;
        crank.frequency = 38.0f;
        crank.amplitude = 0.5f;
        crank.lowPass = 700.0f;
        crank.envelope = Envelope{0.005f, 0.04f, 0.0f, 0.02f};
        out.Play(crank);
        kit::Thud(out, noise, 0.1f * i, 120.0f, 0.06f, 0.15f);
    }
    Tone rev;  // it catches and revs
    rev.wave = Wave::Saw;
    rev.start = 0.4f;
    rev.duration = 0.7f;
    rev.frequency = 45.0f;
    rev.endFrequency = 95.0f;
    rev.amplitude = 0.6f;
    rev.lowPass = 900.0f;
    rev.tremoloHz = 18.0f;
    // With a depth of 0.4 the level swings between 0.6 and 1, 18 times a second, which gives the
    // rev its chug. The rev lasts to 1.1 s of the 1.15 s buffer.
    rev.tremoloDepth = 0.4f;
    rev.envelope = Envelope{0.05f, 0.4f, 0.5f, 0.15f};
    out.Play(rev);
    return Finished(std::move(out), 0.85f);
}

Signal CarFlip(int, NoiseSource& noise) {
    Signal out(0.45f);
    kit::Whoosh(out, noise, 0.0f, 0.3f, 800.0f, 2200.0f, 0.6f);
    kit::Chime(out, 0.22f, Midi(88), 0.22f, 0.35f);
    return Finished(std::move(out), 0.8f);
}

Signal ThrowObject(int, NoiseSource& noise) {
    Signal out(0.4f);
    kit::Whoosh(out, noise, 0.0f, 0.35f, 300.0f, 1800.0f, 0.8f);
    return Finished(std::move(out), 0.8f);
}

// The thud follows the falling square by 20 ms, so the grip is heard first and the weight just
// after it.
Signal GrabObject(int, NoiseSource& noise) {
    Signal out(0.3f);
    Tone grunt;
    grunt.wave = Wave::Square;
    grunt.duration = 0.13f;
    grunt.frequency = 190.0f;
    grunt.endFrequency = 120.0f;
    grunt.amplitude = 0.4f;
    grunt.lowPass = 1200.0f;
    grunt.envelope = Envelope{0.005f, 0.06f, 0.0f, 0.03f};
    out.Play(grunt);
    kit::Thud(out, noise, 0.02f, 110.0f, 0.15f, 0.4f);
    return Finished(std::move(out), 0.8f);
}

// A slow decay keeps the whistle near full level while it falls, still above 0.8 when the final
// 0.1 s release starts. The vibrato is only 0.15 semitones, a slight tremble.
Signal PawnFall(int, NoiseSource&) {
    Signal out(1.1f);
    Tone whistle;
    whistle.duration = 1.05f;
    whistle.frequency = 1400.0f;
    whistle.endFrequency = 260.0f;
    whistle.amplitude = 0.5f;
    whistle.vibratoHz = 7.0f;
    whistle.vibratoDepth = 0.15f;
    whistle.envelope = Envelope{0.03f, 1.5f, 0.6f, 0.1f};
    out.Play(whistle);
    return Finished(std::move(out), 0.55f);
}

// Counts above one belong to makers that use their variant number. VehicleCollision takes three,
// the others with variants take two.
constexpr SoundRecipe kRecipes[] = {
    {"slowMotion", 1, false, SlowMotion},
    {"chargePower", 1, false, ChargePower},
    {"raceWon", 1, false, RaceWon},
    {"raceLost", 1, false, RaceLost},
    {"raceStart", 1, false, RaceStart},
    {"speedBoostCharge", 1, false, SpeedBoostCharge},
    {"speedBoostRamp", 1, false, SpeedBoostRamp},
    {"landingBoost", 1, false, LandingBoost},
    {"rampTakeOff", 2, false, RampTakeOff},
    {"vehicleLandSoft", 2, false, VehicleLandSoft},
    {"vehicleLandHard", 2, false, VehicleLandHard},
    {"vehicleKilled", 2, false, VehicleKilled},
    {"vehicleCollsion", 3, false, VehicleCollision},
    {"enterWater", 2, false, EnterWater},
    {"enterWaterHard", 1, false, EnterWaterHard},
    {"leaveWater", 1, false, LeaveWater},
    {"startCarEngine", 1, false, StartCarEngine},
    {"carFlip", 1, false, CarFlip},
    {"throwObject", 1, false, ThrowObject},
    {"grabObject", 1, false, GrabObject},
    {"pawnFall", 1, false, PawnFall},
};

}  // namespace

// The span points at a static constexpr table, so it never dangles and repeated calls give the
// same recipes.
std::span<const SoundRecipe> RaceSoundRecipes() { return kRecipes; }

}  // namespace dashvale::sound
