/*
 * Turns the recipe lists into audio clips stored by group name, along with a loop flag for each
 * group. Every variant gets a noise source seeded from its group and number, so adding or
 * reordering recipes leaves other clips' noise unchanged.
 */
#include "content/sound/SoundLibrary.h"

#include "content/sound/SoundRecipes.h"

namespace dashvale::sound {
namespace {

/// A seed per clip from its name and variant, so each clip's noise is its own whatever order they are made in.
std::uint32_t SeedOf(std::string_view group, int variant) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // The cast keeps the hash the same on platforms where char is signed and where it is not.
    for (char c : group) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return (hash ^ static_cast<std::uint32_t>(variant + 1)) * 16777619u;
}

}  // namespace

// Fading comes first, so the peak is set on the signal as it will be heard.
Signal Finished(Signal signal, float peak) {
    signal.FadeEdges();
    signal.Normalize(peak);
    return signal;
}

SoundLibrary SoundLibrary::Build() {
    SoundLibrary library;
    for (auto recipes : {RaceSoundRecipes(), PickupSoundRecipes(), InterfaceSoundRecipes(), LoopSoundRecipes()}) {
        for (const SoundRecipe& recipe : recipes) {
            std::vector<korvel::AudioClipPtr>& clips = library.groups_[recipe.group];
            for (int variant = 0; variant < recipe.variants; ++variant) {
                NoiseSource noise(SeedOf(recipe.group, variant));
                // Numbers start at 1 and appear only when a group has several variants: click, or
                // click1 and click2.
                const std::string name = std::string(recipe.group) + (recipe.variants > 1 ? std::to_string(variant + 1) : "");
                clips.push_back(recipe.make(variant, noise).ToClip(name));
            }
            library.loops_[recipe.group] = recipe.loop;
        }
    }
    return library;
}

const SoundLibrary& SoundLibrary::Shared() {
    static const SoundLibrary library = Build();
    return library;
}

const std::vector<korvel::AudioClipPtr>& SoundLibrary::Clips(std::string_view group) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const std::vector<korvel::AudioClipPtr> none;
    auto it = groups_.find(group);
    return it == groups_.end() ? none : it->second;
}

bool SoundLibrary::IsLoop(std::string_view group) const {
    auto it = loops_.find(group);
    return it != loops_.end() && it->second;
}

}  // namespace dashvale::sound
