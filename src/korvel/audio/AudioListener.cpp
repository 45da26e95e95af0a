/*
 * Registers an enabled listener with its engine's audio system and withdraws it when disabled.
 */
#include "korvel/audio/AudioListener.h"

#include "korvel/audio/AudioSystem.h"

namespace korvel {

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Of(engine())) system->Add(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Of(engine())) system->Remove(*this);
}

}  // namespace korvel
