/*
 * Runs the sound layer in a small scene without an output device: sound is muted, the layer is set
 * up, one frame runs, and then a click is played. The order matters, because the mute must already
 * be in force when the new mixer appears.
 */
#include <gtest/gtest.h>

#include "catalogue/ResourceManager.h"
#include "content/sound/SoundSetup.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "services/Audio.h"
#include "services/AudioManager.h"
#include "services/GameSound.h"
#include "services/ObjectPooling.h"

namespace dashvale::testing {
namespace {

TEST(SoundSetupTest, AGameSceneWithTheSoundLayerPlaysCatalogueSoundsThroughTheirGroups) {
    // Declared before the audio system, which holds on to it, so the audio system is destroyed
    // first.
    korvel::Engine engine;
    korvel::AudioSystem audio(engine, korvel::AudioOptions{korvel::AudioOutput::None, {}});
    korvel::GameObject* managers = engine.CreateGameObject("Managers");
    auto* resources = managers->AddComponent<ResourceManager>();
    Audio::SetEnabled(false);  // as a saved setting would, before the scene's first frame
    sound::SetUpSound(*managers, *resources);
    engine.Frame(0.02);

    float volume = 0.0f;
    ASSERT_TRUE(AudioManager::instance->masterAudioMixer->GetFloat("Volume", volume));
    EXPECT_EQ(volume, -80.0f) << "the run's mute reaches the new scene's mixer";
    // The click below needs sound switched on. The setting is held outside the scene, so it would
    // otherwise also stay off for later tests.
    Audio::SetEnabled(true);

    GameSound* click = Audio::PlayClip(resources->sounds.click);
    // Asserted because the following lines read the source of the returned sound.
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->source->outputAudioMixerGroup, resources->sounds.click->mixerAttach);
    EXPECT_TRUE(click->source->isPlaying());
    EXPECT_EQ(ObjectPooling::Instance->audioMixer, AudioManager::instance->masterAudioMixer->FindGroup("Effects"));
}

}  // namespace
}  // namespace dashvale::testing
