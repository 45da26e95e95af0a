// Pickups, weapons, the crown and currency.

#include <cmath>

#include "content/sound/SoundKit.h"
#include "content/sound/SoundRecipes.h"

namespace dashvale::sound {
namespace {

/// The coin: a short note and a bright, longer one a fourth above, both as chimes over a little square.
void CoinNotes(Signal& out, float start, float note, float amplitude) {
    // A flat square of 0.06 s gives the first note its edge under a softer chime of the same
    // pitch. One coin takes 0.36 s from its start, which callers must leave room for.
    Tone first;
    first.wave = Wave::Square;
    first.start = start;
    first.duration = 0.06f;
    first.frequency = Midi(note);
    first.amplitude = amplitude * 0.25f;
    first.lowPass = 6000.0f;
    first.envelope = Envelope{0.001f, 1.0f, 1.0f, 0.01f};
    out.Play(first);
    kit::Chime(out, start, Midi(note), 0.08f, amplitude * 0.5f);
    // The second note starts just as the square ends. For note 83 the step of five semitones goes
    // from about 988 Hz to 1319 Hz.
    kit::Chime(out, start + 0.06f, Midi(note + 5), 0.3f, amplitude);
}

Signal DrawSwords(int, NoiseSource& noise) {
    Signal out(0.55f);
    kit::Shing(out, noise, 0.0f, 0.8f);
    return Finished(std::move(out), 0.8f);
}

// The variant indexes both tables directly, so they need one entry for each variant that the
// recipe table announces. Raising that count alone would read past their ends.
Signal SwordSwing(int variant, NoiseSource& noise) {
    Signal out(0.3f);
    const float low[] = {500.0f, 650.0f, 420.0f};
    const float high[] = {2600.0f, 3100.0f, 2200.0f};
    kit::Whoosh(out, noise, 0.0f, 0.26f, low[variant], high[variant], 0.8f);
    return Finished(std::move(out), 0.8f);
}

Signal SkinChange(int, NoiseSource& noise) {
    Signal out(0.8f);
    kit::Arpeggio(out, 0.0f, 0.06f, {84, 88, 91, 96}, Wave::Sine, 0.3f, 0.35f);
    kit::Sparkle(out, noise, 0.1f, 0.45f, 93.0f, 6, 0.15f);
    kit::Whoosh(out, noise, 0.0f, 0.5f, 1500.0f, 5000.0f, 0.2f);
    return Finished(std::move(out), 0.8f);
}

// Ten coins at random moments over a pop. One that starts at the latest, 0.58 s, would last to
// 0.94 s and has its tail cut by the 0.9 s buffer.
Signal CurrencyExplosion(int, NoiseSource& noise) {
    Signal out(0.9f);
    kit::Pop(out, 0.0f, 500.0f, 0.5f);
    for (int i = 0; i < 10; ++i) {
        // The time is drawn in a statement of its own, before the pitch. The generator is shared,
        // so reordering the draws changes the clip.
        const float at = 0.03f + noise.Uniform(0.0f, 0.55f);
        // Rounding down before doubling keeps the pitches on whole-tone steps from 83, the same
        // steps that CollectCoin takes between variants.
        CoinNotes(out, at, 83.0f + std::floor(noise.Uniform(0.0f, 3.0f)) * 2.0f, 0.22f);
    }
    return Finished(std::move(out), 0.8f);
}

// Variants 0, 1 and 2 start on notes 83, 85 and 87. The coin's 0.36 s fits the 0.4 s buffer.
Signal CollectCoin(int variant, NoiseSource&) {
    Signal out(0.4f);
    CoinNotes(out, 0.0f, 83.0f + 2.0f * variant, 0.6f);
    return Finished(std::move(out), 0.75f);
}

Signal CurrencyCount(int, NoiseSource&) {
    Signal out(0.1f);
    kit::Chime(out, 0.0f, Midi(96), 0.09f, 0.5f);
    return Finished(std::move(out), 0.5f);
}

// The vibrato swings three semitones either way at 12 Hz, wide enough to be heard as a wobble,
// while the pitch triples underneath. The chime enters over the last 0.1 s.
Signal CollectMagnet(int, NoiseSource&) {
    Signal out(0.6f);
    Tone wub;
    wub.duration = 0.45f;
    wub.frequency = 200.0f;
    wub.endFrequency = 600.0f;
    wub.vibratoHz = 12.0f;
    wub.vibratoDepth = 3.0f;
    wub.amplitude = 0.5f;
    wub.envelope = Envelope{0.01f, 0.3f, 0.3f, 0.05f};
    out.Play(wub);
    kit::Chime(out, 0.35f, Midi(91), 0.22f, 0.3f);
    return Finished(std::move(out), 0.8f);
}

// Both chimes move up a semitone with the variant, so the fifth between them (88 and 95, then 89
// and 96) is kept.
Signal CollectCoinWithMagnet(int variant, NoiseSource&) {
    Signal out(0.35f);
    kit::Chime(out, 0.0f, Midi(88 + variant), 0.2f, 0.4f);
    kit::Chime(out, 0.05f, Midi(95 + variant), 0.25f, 0.3f);
    return Finished(std::move(out), 0.55f);
}

Signal CollectSwords(int, NoiseSource& noise) {
    Signal out(0.6f);
    kit::Shing(out, noise, 0.0f, 0.6f);
    kit::Chime(out, 0.1f, Midi(84), 0.3f, 0.3f);
    kit::Chime(out, 0.2f, Midi(91), 0.35f, 0.3f);
    return Finished(std::move(out), 0.8f);
}

Signal CollectChestKey(int, NoiseSource& noise) {
    Signal out(0.55f);
    // Starts are 0.06 s apart plus up to 0.02 s of jitter, so the order holds and gaps vary from
    // 0.04 to 0.08 s. Pitches are drawn from a continuous range, not from whole semitones.
    for (int i = 0; i < 5; ++i) {  // a bunch of keys jingling
        kit::Chime(out, 0.06f * i + noise.Uniform(0.0f, 0.02f), Midi(noise.Uniform(93.0f, 100.0f)), 0.2f, 0.3f);
    }
    return Finished(std::move(out), 0.75f);
}

Signal CountChestKey(int, NoiseSource&) {
    Signal out(0.25f);
    kit::Chime(out, 0.0f, Midi(95), 0.15f, 0.4f);
    kit::Chime(out, 0.05f, Midi(98), 0.18f, 0.3f);
    return Finished(std::move(out), 0.6f);
}

// Each horn starts where the one before ends, at 0, 0.1 and 0.2 s, and the last is held. LoseCrown
// does the same downwards with two notes.
Signal GetCrown(int, NoiseSource& noise) {
    Signal out(0.75f);
    kit::Horn(out, 0.0f, 0.1f, 79.0f, 0.5f);
    kit::Horn(out, 0.1f, 0.1f, 84.0f, 0.5f);
    kit::Horn(out, 0.2f, 0.45f, 88.0f, 0.5f);
    kit::Sparkle(out, noise, 0.25f, 0.35f, 96.0f, 4, 0.12f);
    return Finished(std::move(out), 0.8f);
}

Signal LoseCrown(int, NoiseSource&) {
    Signal out(0.55f);
    kit::Horn(out, 0.0f, 0.16f, 76.0f, 0.5f);
    kit::Horn(out, 0.16f, 0.35f, 72.0f, 0.5f);
    return Finished(std::move(out), 0.7f);
}

// The counts are a contract with the makers: each is called with variants from 0 to count - 1, and
// SwordSwing has table entries for exactly three.
constexpr SoundRecipe kRecipes[] = {
    {"drawSwords", 1, false, DrawSwords},
    {"swordSwing", 3, false, SwordSwing},
    {"skinChange", 1, false, SkinChange},
    {"currencyExplosion", 1, false, CurrencyExplosion},
    {"collectCoin", 3, false, CollectCoin},
    {"currencyCount", 1, false, CurrencyCount},
    {"collectMagnet", 1, false, CollectMagnet},
    {"collectCoinWithMagnet", 2, false, CollectCoinWithMagnet},
    {"collectSwords", 1, false, CollectSwords},
    {"collectChestKey", 1, false, CollectChestKey},
    {"countChestKey", 1, false, CountChestKey},
    {"getCrown", 1, false, GetCrown},
    {"loseCrown", 1, false, LoseCrown},
};

}  // namespace

std::span<const SoundRecipe> PickupSoundRecipes() { return kRecipes; }

}  // namespace dashvale::sound
