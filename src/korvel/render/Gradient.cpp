/*
 * Evaluates a gradient at one time by sampling two independent key lists, first colour and then
 * alpha, through the same template. Each sample scans its whole list for the nearest key on either
 * side, so unsorted keys work and the cost grows with the key count.
 */
#include "korvel/render/Gradient.h"

#include <algorithm>

namespace korvel {
namespace {

/// The keys around `time` without assuming any order; ties keep the first key listed.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, const Key*& below, const Key*& above) {
    below = nullptr;
    above = nullptr;
    for (const Key& key : keys) {
        // The strict comparison with the current best is what keeps the first of several keys at
        // one time.
        if (key.time <= time && (!below || key.time > below->time)) below = &key;
        if (key.time >= time && (!above || key.time < above->time)) above = &key;
    }
}

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Gradient::Mode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const Key* below;
    const Key* above;
    Bracket(keys, time, below, above);
    if (!below) return get(*above);
    if (!above) return get(*below);
    // Fixed takes the key at or after the time: with keys at 0 and 1, time 0.3 gives the key at 1.
    if (mode == Gradient::Mode::Fixed) return get(*above);
    // Exactly on a key both pointers meet at one time, and the division below would be 0 / 0.
    if (above->time <= below->time) return get(*below);
    const float t = (time - below->time) / (above->time - below->time);
    return get(*below) + (get(*above) - get(*below)) * t;
}

}  // namespace

Gradient::Gradient()
    : colorKeys{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    time = std::clamp(time, 0.0f, 1.0f);
    Color c = Sample(colorKeys, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
    // Replaces whatever alpha the colour keys carried.
    c.a = Sample(alphaKeys, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace korvel
