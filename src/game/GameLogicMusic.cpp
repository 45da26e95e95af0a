/*
 * Starts the main menu loop silent and moves its volume over time in a coroutine. The handle of
 * the running fade is kept, so that a new fade replaces the old one.
 */
#include <algorithm>

#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Time.h"
#include "services/AudioManager.h"

namespace dashvale {

void GameLogic::PlayMainMenuMusic() {
    korvel::AudioSource* music = musicAudioSource.Get();
    const ResourceManager* resources = The::resources.Get();
    if (!music || !resources || !resources->sounds.mainMenuLoop) return;
    AudioGroup& loop = *resources->sounds.mainMenuLoop;
    // The fade starts from the volume it finds, so music begun here stays silent until one raises
    // it.
    music->volume = 0.0f;
    if (loop.mixerAttach) {
        music->outputAudioMixerGroup = loop.mixerAttach;
    } else if (const AudioManager* audioManager = AudioManager::instance.Get()) {
        music->outputAudioMixerGroup = audioManager->masterAudioMixerGroup;
    }
    music->clip = loop.GetClip();
    music->Play();
}

void GameLogic::FadeMainMenuSound(float target, float time) {
    // Two fades at once would both write the volume every frame.
    StopCoroutine(mainMenuSoundFade);
    mainMenuSoundFade = StartCoroutine(MainMenuSoundFade(target, time));
}

korvel::Routine GameLogic::MainMenuSoundFade(float target, float time) {
    korvel::Ref<korvel::AudioSource> source = musicAudioSource;
    if (!source) co_return;
    const float startVolume = source->volume;
    if (!source->isPlaying()) source->Play();
    float t = 0.0f;
    while (t < 1.0f) {
        co_await korvel::NextFrame{};
        if (!source) co_return;
        // A fade of no length lands at once instead of dividing by zero.
        t = time > 0.0f ? t + korvel::Time::deltaTime / time : 1.0f;
        // From 0.2 towards 1.0, t = 0.5 gives 0.6; the min keeps a long last frame from
        // overshooting the target.
        source->volume = startVolume + (target - startVolume) * std::min(t, 1.0f);
    }
    if (target <= 0.0f) source->Stop();
    mainMenuSoundFade = korvel::Coroutine();
}

}  // namespace dashvale
