#pragma once

// The building blocks the game's sounds are made of: each lays one recognisable gesture into a signal.

#include <initializer_list>

#include "content/sound/Synth.h"

namespace dashvale::sound::kit {

/// A bell-like strike: the note and a few inharmonic partials that die away faster than it.
void Chime(Signal& out, float start, float frequency, float duration, float amplitude);
/// Air rushing past: band-passed noise whose pitch sweeps from `fromHz` to `toHz`, swelling and fading.
void Whoosh(Signal& out, NoiseSource& noise, float start, float duration, float fromHz, float toHz, float amplitude);
/// A body landing: a falling low sine and a burst of dull noise.
void Thud(Signal& out, NoiseSource& noise, float start, float depthHz, float duration, float amplitude);
/// A bubble-like blip that rises a little in pitch.
void Pop(Signal& out, float start, float frequency, float amplitude);
/// A dry tick for buttons.
void Click(Signal& out, NoiseSource& noise, float start, float amplitude);
/// Plucked notes one after another, `step` seconds apart.
void Arpeggio(Signal& out, float start, float step, std::initializer_list<float> notes, Wave wave, float noteLength,
              float amplitude);
/// A soft brass-like note (saw and square through a closing filter), for fanfares.
void Horn(Signal& out, float start, float duration, float note, float amplitude);
/// A rumbling blast with a low boom underneath.
void Blast(Signal& out, NoiseSource& noise, float start, float duration, float amplitude);
/// Water thrown up and falling back: noisy bursts getting duller, with a few bubbles.
void Splash(Signal& out, NoiseSource& noise, float start, float size, float amplitude);
/// Wood or a hinge under strain: a buzzy low tone wobbling in pitch through a narrow filter.
void Creak(Signal& out, NoiseSource& noise, float start, float duration, float pitchHz, float amplitude);
/// A scatter of small high chimes.
void Sparkle(Signal& out, NoiseSource& noise, float start, float duration, float lowNote, int count, float amplitude);
/// A blade catching the light: high metallic partials ringing on.
void Shing(Signal& out, NoiseSource& noise, float start, float amplitude);

}  // namespace dashvale::sound::kit
