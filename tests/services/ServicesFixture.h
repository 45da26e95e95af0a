#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "korvel/audio/AudioSystem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "services/AudioManager.h"
#include "services/ObjectPooling.h"

namespace dashvale::testing {

/// A silent clip of the given length, for timing.
inline korvel::AudioClipPtr Clip(float seconds, const char* name = "clip") {
    return korvel::AudioClip::Create(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)), 1,
                                     1000);
}

/// A scene with the pool and the audio manager, as the game scene has them, and no sound output.
class ServicesTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        mixer = std::make_shared<korvel::AudioMixer>();
        mixer->ExposeParameter(AudioManager::VOLUME_PARAMETER_NAME, mixer->master());
        korvel::GameObject* managers = engine.CreateGameObject("Managers");
        auto* manager = managers->AddComponent<AudioManager>();
        manager->masterAudioMixer = mixer;
        manager->masterAudioMixerGroup = mixer->master();
        pool = managers->AddComponent<ObjectPooling>();
        pool->audioMixer = mixer->CreateGroup("Pooled");
        Run(1);  // the pool fills itself on its first frame
    }

    void TearDown() override {
        AudioManager::mute = false;
        korvel::Time::timeScale = 1.0f;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(std::lround(seconds / kFrame))); }

    template <class Kind>
    int Idle() const {
        int count = 0;
        for (const auto& carrier : pool->availableObjects) count += dynamic_cast<Kind*>(carrier.Get()) != nullptr;
        return count;
    }

    korvel::Engine engine;
    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
    korvel::AudioMixerPtr mixer;
    ObjectPooling* pool = nullptr;
};

}  // namespace dashvale::testing
