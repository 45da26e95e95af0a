#pragma once

#include <span>

#include "content/sound/Synth.h"

namespace dashvale::sound {

/// How to make one sound group: `variants` clips (1 to 3), each from `make` with its variant number and a
/// noise generator seeded for that clip alone.
struct SoundRecipe {
    const char* group;
    int variants;
    bool loop;
    Signal (*make)(int variant, NoiseSource& noise);
};

/// Final touch of a one-shot: at rest at both ends, at the given peak.
Signal Finished(Signal signal, float peak);

std::span<const SoundRecipe> RaceSoundRecipes();       ///< race events and vehicles
std::span<const SoundRecipe> PickupSoundRecipes();     ///< pickups, weapons, crown, currency
std::span<const SoundRecipe> InterfaceSoundRecipes();  ///< menus, rewards, chest game, shop
std::span<const SoundRecipe> LoopSoundRecipes();       ///< the looping sounds and the menu music

}  // namespace dashvale::sound
