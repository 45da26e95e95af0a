#pragma once

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "services/Audio.h"

namespace dashvale {

/// Plays one of the catalogue's sound groups flat, at volume 1; nothing without a catalogue.
class CatalogueSound {
public:
    CatalogueSound() = delete;

    static void Play(AudioGroupPtr ResourceManager::Sounds::*sound) {
        if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.*sound);
    }
};

}  // namespace dashvale
