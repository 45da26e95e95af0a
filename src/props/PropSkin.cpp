#include "props/PropSkin.h"

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Renderer.h"
#include "props/DestructionEffect.h"
#include "services/Audio.h"
#include "services/AudioManager.h"
#include "services/GameEffect.h"

namespace dashvale {

namespace {

/// One clip of `group` on `source`, through the group's mixer group or else the master one.
void PlayOn(korvel::AudioSource& source, const AudioGroupPtr& group) {
    korvel::AudioClipPtr clip = group->GetClip();
    if (!clip) return;
    source.clip = std::move(clip);
    source.volume = group->volume;
    source.pitch = group->pitch;
    source.outputAudioMixerGroup = group->mixerAttach;
    if (!source.outputAudioMixerGroup && AudioManager::instance) {
        source.outputAudioMixerGroup = AudioManager::instance->masterAudioMixerGroup;
    }
    source.Play();
}

}  // namespace

void PropSkin::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(audioSource);
    visit(impactEffect);
    visit(breakEffect);
}

void PropSkin::Impact() {
    if (!gameObject()->activeInHierarchy()) return;
    if (impactSound && audioSource) PlayOn(*audioSource, impactSound);
    if (impactEffect) impactEffect->gameObject()->SetActive(true);
}

void PropSkin::Break(const korvel::Vector3& force) {
    if (DestructionEffect* debris = breakEffect.Get()) {
        debris->transform()->SetParent(nullptr);
        debris->gameObject()->SetActive(true);
        debris->SetForce(force);
        if (GameLogic* gameLogic = The::gameLogic.Get()) {
            const std::vector<korvel::Renderer*> renderers = debris->GetComponentsInChildren<korvel::Renderer>();
            gameLogic->FlashRenderers(renderers);
        }
    }
    if (!breakSound) return;
    GameLogic* gameLogic = The::gameLogic.Get();
    // The last break sound's time is shared by every prop, so a pile-up is heard once, not fifty times.
    if (gameLogic && korvel::Time::time - gameLogic->lastPlayedDestroySoundTime < BREAK_SOUND_INTERVAL &&
        gameLogic->lastPlayedDestroySoundTime > 0.0f) {
        return;
    }
    // The skin goes dark with its prop right after this, so the crash plays on a pooled carrier that lives on.
    Audio::PlayClipAt(breakSound, transform()->position());
    if (gameLogic) gameLogic->lastPlayedDestroySoundTime = korvel::Time::time;
}

}  // namespace dashvale
