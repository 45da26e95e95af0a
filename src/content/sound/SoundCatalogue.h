#pragma once

#include "catalogue/ResourceManager.h"
#include "korvel/audio/AudioMixer.h"

namespace dashvale::sound {

class SoundLibrary;

/// The game's mixer: music, effects and interface sounds under a master whose volume is exposed as
/// "Volume" for the audio switch. The racers' drive loops have a group of their own inside the effects, with
/// a voice limit, so a full field of racers sounds like the few nearest and not like a swarm.
struct GameMixer {
    korvel::AudioMixerPtr mixer;
    korvel::AudioMixerGroupPtr master;
    korvel::AudioMixerGroupPtr music;
    korvel::AudioMixerGroupPtr effects;
    korvel::AudioMixerGroupPtr engines;  ///< under `effects`
    korvel::AudioMixerGroupPtr ui;
};

GameMixer BuildGameMixer();

/// Gives every sound group of the catalogue its clips from the library, its clip selection and its mixer group.
void FillSoundCatalogue(ResourceManager::Sounds& sounds, const SoundLibrary& library, const GameMixer& mixer);

}  // namespace dashvale::sound
