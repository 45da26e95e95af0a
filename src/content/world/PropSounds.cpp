/*
 * Synthesises the knock and smash sounds of props instead of loading them. For each material and
 * variant a maker mixes noise bursts, a ring of tones and some material extras into a signal,
 * which becomes a clip in that material's group. The groups for all materials are made together on
 * first use and kept in function statics, so later requests only index an array and skins of one
 * material share a group. Calling `Prepare` early moves that cost away from the first skin.
 */
#include "content/world/PropSounds.h"

#include <array>
#include <string>

#include "content/sound/SoundKit.h"
#include "content/sound/SoundRecipes.h"
#include "content/sound/Synth.h"

namespace dashvale::world {

namespace {

using sound::Envelope;
using sound::Filter;
using sound::NoiseBurst;
using sound::NoiseSource;
using sound::Signal;
using sound::Tone;

// Must equal the number of `PropMaterial` values, which index the ring table and the group arrays
// directly and without a range check.
constexpr int kMaterials = 5;
constexpr int kVariants = 2;

/// The ring of a struck material: a few partials, inharmonic for metal and ice, low and dull for wood.
void Ring(Signal& out, PropMaterial material, float scale, float amplitude) {
    struct Partials {
        float frequencies[3];
        float decay;
    };
    // Rows follow the numeric order of `PropMaterial`. A frequency of 0 marks an unused partial,
    // which the loop skips.
    static constexpr Partials kRings[kMaterials] = {
        {{180.0f, 410.0f, 0.0f}, 0.04f},       // wood
        {{520.0f, 843.0f, 1290.0f}, 0.18f},    // metal
        {{95.0f, 210.0f, 0.0f}, 0.05f},        // stone
        {{1760.0f, 2637.0f, 3951.0f}, 0.12f},  // ice
        {{300.0f, 620.0f, 0.0f}, 0.03f},       // plastic
    };
    const Partials& ring = kRings[static_cast<int>(material)];
    for (float frequency : ring.frequencies) {
        if (frequency <= 0.0f) continue;
        Tone tone;
        tone.frequency = frequency * scale;
        // The tone outlasts its decay: three decays plus 0.05 s, so 0.17 s for wood and 0.59 s for
        // metal.
        tone.duration = ring.decay * 3.0f + 0.05f;
        tone.amplitude = amplitude;
        tone.envelope = Envelope{0.001f, ring.decay, 0.0f, 0.02f};
        out.Play(tone);
    }
}

Signal Knock(PropMaterial material, int variant, NoiseSource& noise) {
    Signal out(0.45f);
    // The second variant is 12% higher throughout the hit and the ring, so an ice knock filters at
    // 4200 and then 4704. The thud keeps its pitch.
    const float scale = 1.0f + 0.12f * static_cast<float>(variant);
    NoiseBurst hit;
    hit.duration = 0.08f;
    hit.amplitude = 0.6f;
    hit.filter = Filter::BandPass;
    hit.cutoff = (material == PropMaterial::Ice ? 4200.0f : 1200.0f) * scale;
    hit.envelope = Envelope{0.001f, 0.02f, 0.0f, 0.02f};
    out.Play(hit, noise);
    Ring(out, material, scale, 0.25f);
    // Only wood and stone get a low body under the hit, stone deeper at 70 against 110.
    if (material == PropMaterial::Wood || material == PropMaterial::Stone) {
        sound::kit::Thud(out, noise, 0.0f, material == PropMaterial::Stone ? 70.0f : 110.0f, 0.18f, 0.45f);
    }
    return sound::Finished(std::move(out), 0.7f);
}

Signal Crash(PropMaterial material, int variant, NoiseSource& noise) {
    Signal out(0.9f);
    const float scale = 1.0f + 0.1f * static_cast<float>(variant);
    sound::kit::Thud(out, noise, 0.0f, 80.0f * scale, 0.25f, 0.55f);
    // The pieces landing one after another after the first smash.
    for (int bit = 0; bit < 4; ++bit) {
        NoiseBurst rattle;
        // The rattles start 0.09 s apart and each is 0.08 quieter: 0.05, 0.14, 0.23 and 0.32 s at
        // 0.45 down to 0.21. The second variant shifts them all by 0.02 s.
        rattle.start = 0.05f + 0.09f * static_cast<float>(bit) + 0.02f * static_cast<float>(variant);
        rattle.duration = 0.07f;
        rattle.amplitude = 0.45f - 0.08f * static_cast<float>(bit);
        rattle.filter = Filter::BandPass;
        rattle.cutoff = (material == PropMaterial::Ice ? 5000.0f : 1800.0f) * scale;
        rattle.endCutoff = rattle.cutoff * 0.5f;
        rattle.envelope = Envelope{0.001f, 0.025f, 0.0f, 0.02f};
        out.Play(rattle, noise);
    }
    Ring(out, material, scale, 0.2f);
    // Metal and plastic have no extra layer; their ring alone sets them apart from the shared thud
    // and rattles.
    switch (material) {
        case PropMaterial::Wood: sound::kit::Creak(out, noise, 0.02f, 0.3f, 140.0f * scale, 0.3f); break;
        case PropMaterial::Ice: sound::kit::Sparkle(out, noise, 0.05f, 0.5f, 84.0f, 6, 0.25f); break;
        case PropMaterial::Stone: sound::kit::Blast(out, noise, 0.0f, 0.4f, 0.35f); break;
        case PropMaterial::Metal:
        case PropMaterial::Plastic: break;
    }
    out.Saturate(1.4f);
    return sound::Finished(std::move(out), 0.85f);
}

using Maker = Signal (*)(PropMaterial, int, NoiseSource&);

AudioGroupPtr MakeGroup(const char* kind, PropMaterial material, Maker make) {
    auto group = std::make_shared<AudioGroup>();
    group->type = AudioGroup::Type::RandomNotLast;
    for (int variant = 0; variant < kVariants; ++variant) {
        // A fixed seed for each variant and material gives every clip its own noise without
        // depending on the order of creation. Metal's second variant gets 20903 + 977 + 7919 =
        // 29799.
        NoiseSource noise(0x51A7u + static_cast<std::uint32_t>(variant) * 977u +
                          static_cast<std::uint32_t>(material) * 7919u);
        // The name joins kind, material number and a variant counted from 1: metal's second knock
        // is "propImpact1-2".
        const std::string name =
            std::string("prop") + kind + std::to_string(static_cast<int>(material)) + "-" + std::to_string(variant + 1);
        group->clipList.push_back(make(material, variant, noise).ToClip(name));
    }
    return group;
}

using Groups = std::array<AudioGroupPtr, kMaterials>;

/// Every material's at once: the start-up warm-up makes them on its own thread while the loading screen
/// shows, and a function's static is made once even when two threads ask for it together.
Groups MakeGroups(const char* kind, Maker make) {
    Groups groups;
    for (int material = 0; material < kMaterials; ++material) {
        groups[static_cast<std::size_t>(material)] = MakeGroup(kind, static_cast<PropMaterial>(material), make);
    }
    return groups;
}

const Groups& Impacts() {
    static const Groups groups = MakeGroups("Impact", Knock);
    return groups;
}

const Groups& Breaks() {
    static const Groups groups = MakeGroups("Break", Crash);
    return groups;
}

}  // namespace

AudioGroupPtr PropSounds::Impact(PropMaterial material) { return Impacts()[static_cast<std::size_t>(material)]; }

AudioGroupPtr PropSounds::Break(PropMaterial material) { return Breaks()[static_cast<std::size_t>(material)]; }

// The results are dropped on purpose; the calls only force both statics to be built now.
void PropSounds::Prepare() {
    Impacts();
    Breaks();
}

}  // namespace dashvale::world
