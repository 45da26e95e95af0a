// Menus, rewards, the chest game and the shop.

#include "content/sound/SoundKit.h"
#include "content/sound/SoundRecipes.h"

namespace dashvale::sound {
namespace {

// Finished brings every clip made here to its own final peak, so the amplitudes passed along the
// way set only the balance between layers. To make this click louder, raise the 0.55, not the 0.7.
Signal ClickSound(int, NoiseSource& noise) {
    Signal out(0.06f);
    kit::Click(out, noise, 0.0f, 0.7f);
    return Finished(std::move(out), 0.55f);
}

// The run climbs a C major chord and the sparkle joins as it tops out: five notes 0.055 s apart
// start the last at 0.22 s, the sparkle follows at 0.25 s.
Signal Upgrade(int, NoiseSource& noise) {
    Signal out(0.7f);
    kit::Arpeggio(out, 0.0f, 0.055f, {72, 76, 79, 84, 88}, Wave::Square, 0.2f, 0.3f);
    kit::Sparkle(out, noise, 0.25f, 0.3f, 96.0f, 4, 0.12f);
    return Finished(std::move(out), 0.7f);
}

Signal NotEnoughCoins(int, NoiseSource&) {
    Signal out(0.4f);
    Tone buzz;
    buzz.wave = Wave::Square;
    buzz.duration = 0.15f;
    buzz.frequency = Midi(52);
    buzz.amplitude = 0.4f;
    buzz.lowPass = 1500.0f;
    buzz.envelope = Envelope{0.004f, 1.0f, 0.8f, 0.03f};
    out.Play(buzz);
    // The same Tone is played again, so wave, filter, level and envelope carry over and only what
    // is set here differs. It ends at 0.38 s, inside the 0.4 s buffer.
    buzz.start = 0.18f;
    buzz.frequency = Midi(48);
    buzz.duration = 0.2f;
    out.Play(buzz);
    return Finished(std::move(out), 0.45f);  // a square wave is loud for its peak
}

// 1318.5 Hz is note 88 on the Midi scale. The level has already fallen to about a third when the
// 15 ms release begins at 0.05 s.
Signal ProgressBarBleep(int, NoiseSource&) {
    Signal out(0.07f);
    Tone bleep;
    bleep.duration = 0.065f;
    bleep.frequency = 1318.5f;
    bleep.amplitude = 0.5f;
    bleep.envelope = Envelope{0.002f, 0.03f, 0.2f, 0.015f};
    out.Play(bleep);
    return Finished(std::move(out), 0.45f);
}

Signal FastSwish(int, NoiseSource& noise) {
    Signal out(0.2f);
    kit::Whoosh(out, noise, 0.0f, 0.18f, 1000.0f, 3500.0f, 0.8f);
    return Finished(std::move(out), 0.55f);
}

Signal AwaySwish(int, NoiseSource& noise) {
    Signal out(0.32f);
    kit::Whoosh(out, noise, 0.0f, 0.3f, 3000.0f, 600.0f, 0.8f);
    return Finished(std::move(out), 0.55f);
}

Signal RewardPopup(int, NoiseSource&) {
    Signal out(0.45f);
    kit::Pop(out, 0.0f, 700.0f, 0.5f);
    kit::Chime(out, 0.05f, Midi(91), 0.35f, 0.35f);
    return Finished(std::move(out), 0.65f);
}

Signal CountAppear(int, NoiseSource&) {
    Signal out(0.12f);
    kit::Pop(out, 0.0f, 800.0f, 0.6f);
    return Finished(std::move(out), 0.55f);
}

Signal RewardProgressAppear(int, NoiseSource& noise) {
    Signal out(0.35f);
    kit::Whoosh(out, noise, 0.0f, 0.3f, 600.0f, 2400.0f, 0.5f);
    kit::Pop(out, 0.22f, 900.0f, 0.3f);
    return Finished(std::move(out), 0.55f);
}

// Tone and noise climb together for 0.5 s. The tone glides by equal ratios, so at its midpoint it
// passes 600 Hz, not 750 Hz.
Signal RewardZoomIn(int, NoiseSource& noise) {
    Signal out(0.55f);
    Tone rise;
    rise.duration = 0.5f;
    rise.frequency = 300.0f;
    rise.endFrequency = 1200.0f;
    rise.amplitude = 0.3f;
    rise.envelope = Envelope{0.1f, 0.3f, 0.4f, 0.08f};
    out.Play(rise);
    kit::Whoosh(out, noise, 0.0f, 0.5f, 500.0f, 3000.0f, 0.4f);
    return Finished(std::move(out), 0.65f);
}

// Three chimes start at once as a C major chord and add up in the buffer. Their sum needs no
// headroom, because Finished scales the whole clip afterwards.
Signal RewardClaim(int, NoiseSource& noise) {
    Signal out(0.85f);
    for (float note : {84.0f, 88.0f, 91.0f}) kit::Chime(out, 0.0f, Midi(note), 0.7f, 0.3f);
    kit::Sparkle(out, noise, 0.1f, 0.5f, 96.0f, 6, 0.12f);
    return Finished(std::move(out), 0.75f);
}

// The same note twice: the second chime enters at 0.15 s while the first, 0.2 s long, is still
// ringing.
Signal ChestAttention(int, NoiseSource&) {
    Signal out(0.5f);
    kit::Chime(out, 0.0f, Midi(93), 0.2f, 0.4f);
    kit::Chime(out, 0.15f, Midi(93), 0.3f, 0.4f);
    return Finished(std::move(out), 0.6f);
}

Signal ChestGameScreenOpen(int, NoiseSource& noise) {
    Signal out(0.95f);
    kit::Whoosh(out, noise, 0.0f, 0.4f, 400.0f, 2500.0f, 0.5f);
    for (float note : {72.0f, 76.0f, 79.0f}) kit::Horn(out, 0.25f, 0.65f, note, 0.3f);
    return Finished(std::move(out), 0.75f);
}

// The chord waits for the run: six notes 0.07 s apart start the last at 0.35 s, the horns enter at
// 0.45 s and hold to 1.55 s, within the 1.7 s buffer.
Signal ChestGameGetBigReward(int, NoiseSource& noise) {
    Signal out(1.7f);
    kit::Arpeggio(out, 0.0f, 0.07f, {72, 76, 79, 84, 88, 91}, Wave::Square, 0.25f, 0.25f);
    for (float note : {84.0f, 88.0f, 91.0f, 96.0f}) kit::Horn(out, 0.45f, 1.1f, note, 0.3f);
    kit::Sparkle(out, noise, 0.5f, 1.0f, 96.0f, 10, 0.1f);
    return Finished(std::move(out), 0.85f);
}

Signal OpenChest(int, NoiseSource& noise) {
    Signal out(0.8f);
    kit::Click(out, noise, 0.0f, 0.6f);  // the latch
    kit::Creak(out, noise, 0.06f, 0.6f, 95.0f, 0.5f);
    kit::Chime(out, 0.6f, Midi(91), 0.2f, 0.2f);
    return Finished(std::move(out), 0.75f);
}

// The boing is a rising glide with 0.8 semitones of vibrato on it; at 25 Hz that makes six wobbles
// in 0.24 s.
Signal ChestJump(int, NoiseSource&) {
    Signal out(0.25f);
    Tone boing;
    boing.duration = 0.24f;
    boing.frequency = 180.0f;
    boing.endFrequency = 520.0f;
    boing.vibratoHz = 25.0f;
    boing.vibratoDepth = 0.8f;
    boing.amplitude = 0.5f;
    boing.envelope = Envelope{0.003f, 0.12f, 0.0f, 0.03f};
    out.Play(boing);
    return Finished(std::move(out), 0.65f);
}

Signal ChestLand(int, NoiseSource& noise) {
    Signal out(0.3f);
    kit::Thud(out, noise, 0.0f, 100.0f, 0.25f, 0.7f);
    NoiseBurst knock;  // wood, not earth: a hollow band in the middle
    knock.duration = 0.08f;
    knock.amplitude = 0.4f;
    knock.filter = Filter::BandPass;
    knock.cutoff = 420.0f;
    // For a band-pass this does two things: it narrows the band to about 420 / 4 = 105 Hz and
    // lifts its centre fourfold, so a change here also shifts the balance with the thud.
    knock.resonance = 4.0f;
    knock.envelope = Envelope{0.001f, 0.02f, 0.0f, 0.02f};
    out.Play(knock, noise);
    return Finished(std::move(out), 0.75f);
}

Signal BigChestOpen(int, NoiseSource& noise) {
    Signal out(1.3f);
    kit::Creak(out, noise, 0.0f, 0.8f, 70.0f, 0.5f);
    for (float note : {79.0f, 84.0f, 88.0f}) kit::Chime(out, 0.7f, Midi(note), 0.55f, 0.25f);
    kit::Sparkle(out, noise, 0.75f, 0.45f, 96.0f, 6, 0.12f);
    return Finished(std::move(out), 0.8f);
}

// The clicks fall at 0, 0.05 and 0.1 s, and the low buzz (note 40, about 82 Hz) takes the next
// 0.05 s step at 0.15 s.
Signal ChestNoKeys(int, NoiseSource& noise) {
    Signal out(0.45f);
    for (int i = 0; i < 3; ++i) kit::Click(out, noise, 0.05f * i, 0.5f);  // rattling a locked lid
    Tone buzz;
    buzz.wave = Wave::Square;
    buzz.start = 0.15f;
    buzz.duration = 0.25f;
    buzz.frequency = Midi(40);
    buzz.amplitude = 0.35f;
    buzz.lowPass = 900.0f;
    buzz.envelope = Envelope{0.005f, 1.0f, 0.8f, 0.04f};
    out.Play(buzz);
    return Finished(std::move(out), 0.6f);
}

// Each pop is 0.1 s later and 200 Hz higher than the one before: 600, 800, then 1000 Hz.
Signal ChestGridAppear(int, NoiseSource&) {
    Signal out(0.4f);
    for (int i = 0; i < 3; ++i) kit::Pop(out, 0.1f * i, 600.0f + 200.0f * i, 0.5f);
    return Finished(std::move(out), 0.6f);
}

Signal ShopTabOpen(int, NoiseSource& noise) {
    Signal out(0.16f);
    kit::Click(out, noise, 0.0f, 0.5f);
    kit::Whoosh(out, noise, 0.0f, 0.15f, 1500.0f, 3000.0f, 0.4f);
    return Finished(std::move(out), 0.5f);
}

Signal ShopClose(int, NoiseSource& noise) {
    Signal out(0.26f);
    kit::Whoosh(out, noise, 0.0f, 0.25f, 2000.0f, 500.0f, 0.7f);
    return Finished(std::move(out), 0.5f);
}

Signal ShopSelect(int, NoiseSource&) {
    Signal out(0.1f);
    kit::Pop(out, 0.0f, 900.0f, 0.6f);
    return Finished(std::move(out), 0.5f);
}

Signal ShopEquip(int, NoiseSource& noise) {
    Signal out(0.4f);
    kit::Thud(out, noise, 0.0f, 160.0f, 0.12f, 0.5f);
    kit::Chime(out, 0.06f, Midi(88), 0.3f, 0.35f);
    return Finished(std::move(out), 0.65f);
}

// The two chimes are five semitones apart, a fourth, like the notes of the coin. The first lasts
// to 0.25 s, so it rings on under the second from 0.12 s.
Signal ShopBuy(int, NoiseSource& noise) {
    Signal out(0.55f);
    kit::Click(out, noise, 0.0f, 0.6f);  // the drawer
    kit::Chime(out, 0.05f, Midi(95), 0.2f, 0.4f);
    kit::Chime(out, 0.12f, Midi(100), 0.4f, 0.4f);
    kit::Sparkle(out, noise, 0.15f, 0.25f, 96.0f, 3, 0.1f);
    return Finished(std::move(out), 0.7f);
}

// Every group here has one variant, which is why the makers leave their variant parameter unnamed.
// A maker must use it before its count is raised, or the clips would differ by their noise alone.
constexpr SoundRecipe kRecipes[] = {
    {"click", 1, false, ClickSound},
    {"upgrade", 1, false, Upgrade},
    {"notEnoughCoins", 1, false, NotEnoughCoins},
    {"progressBarBleep", 1, false, ProgressBarBleep},
    {"fastSwish", 1, false, FastSwish},
    {"awaySwish", 1, false, AwaySwish},
    {"rewardPopup", 1, false, RewardPopup},
    {"gameCompRewardCountAppear", 1, false, CountAppear},
    {"rewardProgressAppear", 1, false, RewardProgressAppear},
    {"rewardZoomIn", 1, false, RewardZoomIn},
    {"rewardClaim", 1, false, RewardClaim},
    {"chestAttention", 1, false, ChestAttention},
    {"chestGameScreenOpen", 1, false, ChestGameScreenOpen},
    {"chestGameGetBigReward", 1, false, ChestGameGetBigReward},
    {"openChest", 1, false, OpenChest},
    {"chestJump", 1, false, ChestJump},
    {"chestLand", 1, false, ChestLand},
    {"bigChestOpen", 1, false, BigChestOpen},
    {"chestNoKeys", 1, false, ChestNoKeys},
    {"chestGridAppear", 1, false, ChestGridAppear},
    {"shopTabOpen", 1, false, ShopTabOpen},
    {"shopClose", 1, false, ShopClose},
    {"shopSelect", 1, false, ShopSelect},
    {"shopEquip", 1, false, ShopEquip},
    {"shopBuy", 1, false, ShopBuy},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and callers need not
// copy it.
std::span<const SoundRecipe> InterfaceSoundRecipes() { return kRecipes; }

}  // namespace dashvale::sound
