/*
 * Builds the mixer once and shares out its parts: the catalogue is filled through it, the audio
 * manager gets the mixer with its master group, and the object pool gets the effects group for its
 * own output.
 */
#include "content/sound/SoundSetup.h"

#include "catalogue/ResourceManager.h"
#include "content/sound/SoundCatalogue.h"
#include "content/sound/SoundLibrary.h"
#include "korvel/core/GameObject.h"
#include "services/AudioManager.h"
#include "services/ObjectPooling.h"

namespace dashvale::sound {

void SetUpSound(korvel::GameObject& managers, ResourceManager& resources) {
    const GameMixer mixer = BuildGameMixer();
    FillSoundCatalogue(resources.sounds, SoundLibrary::Shared(), mixer);
    auto* audioManager = managers.AddComponent<AudioManager>();
    audioManager->masterAudioMixer = mixer.mixer;
    audioManager->masterAudioMixerGroup = mixer.master;
    managers.AddComponent<ObjectPooling>()->audioMixer = mixer.effects;
}

}  // namespace dashvale::sound
