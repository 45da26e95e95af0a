#pragma once

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "services/Audio.h"

namespace dashvale {

/// Plays one of the catalogue's sounds flat, at full volume and pitch, as the menus' sounds play; nothing
/// without a catalogue.
inline void PlayCatalogueSound(AudioGroupPtr ResourceManager::Sounds::*sound) {
    if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.*sound, 1.0f, 1.0f);
}

}  // namespace dashvale
