/*
 * Exercises the audio service on a live engine with sound output switched off, moving time forward
 * in fixed frames of 0.02 s. A play request takes a carrier from the pool and hands back the
 * GameSound on it; the tests read that sound's source and position, then run frames until the clip
 * is over and check whether the carrier is idle again. The mute flag and the time scale are
 * global, so tests change them freely and rely on the fixture's TearDown to restore them. Sounds
 * that belong to no pool are covered too: they destroy their own object.
 */
#include "ServicesFixture.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "services/Audio.h"
#include "services/GameSound.h"

namespace dashvale::testing {
namespace {

class AudioServiceTest : public ServicesTest {
protected:
    static float Volume(const korvel::AudioMixer& m) {
        // Starts at a value that none of the tests expect, so a read that leaves it untouched
        // cannot pass as a real level.
        float decibels = 1.0f;
        m.GetFloat(AudioManager::VOLUME_PARAMETER_NAME, decibels);
        return decibels;
    }
    static korvel::AudioSource& Emitter(GameSound* sound) { return *sound->source; }
};

TEST_F(AudioServiceTest, VolumeIsSetInDecibelsOnTheMasterAndTheSwitchMutes) {
    AudioManager::SetVolume(0.5f);
    // Volume maps linearly onto the range from -80 to 0 dB, so 0.5 lands halfway at -40. A
    // logarithmic conversion would give about -6.
    EXPECT_FLOAT_EQ(Volume(*mixer), -40.0f);
    Audio::SetEnabled(false);
    EXPECT_TRUE(AudioManager::Mute());
    EXPECT_FLOAT_EQ(Volume(*mixer), -80.0f);
    EXPECT_EQ(mixer->master()->EffectiveGain(), 0.0f);
    Audio::SetEnabled(true);
    // Switching sound back on goes to full level; the 0.5 set earlier is not restored.
    EXPECT_FLOAT_EQ(Volume(*mixer), 0.0f);
    EXPECT_TRUE(Audio::Enabled());
}

TEST_F(AudioServiceTest, TheNextScenesMixerStartsMutedWhenTheGameIsMuted) {
    Audio::SetEnabled(false);
    auto nextMixer = std::make_shared<korvel::AudioMixer>();
    nextMixer->ExposeParameter(AudioManager::VOLUME_PARAMETER_NAME, nextMixer->master());
    korvel::GameObject* object = engine.CreateGameObject("NextScene");
    // The component is added while the object is inactive so that its mixer can be assigned first.
    // No frame runs afterwards, so the mute has to be applied during the activation itself.
    object->SetActive(false);
    object->AddComponent<AudioManager>()->masterAudioMixer = nextMixer;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(Volume(*nextMixer), -80.0f);
}

TEST_F(AudioServiceTest, GroupPlaysAtItsPositionWithItsFactorsAndFallsBackToTheMasterGroup) {
    auto group = std::make_shared<AudioGroup>();
    group->clipList = {Clip(0.5f)};
    group->volume = 0.5f;
    group->pitch = 1.5f;
    GameSound* sound = Audio::PlayClipAt(group, korvel::Vector3(3, 4, 5), 0.8f, 1.0f, 1.2f);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(Emitter(sound).isPlaying());
    // Group and call factors multiply: 0.5 * 0.8 = 0.4 for volume, and 1.5 * 1.2 = 1.8 for pitch
    // below.
    EXPECT_FLOAT_EQ(Emitter(sound).volume, 0.4f);
    EXPECT_FLOAT_EQ(Emitter(sound).pitch, 1.8f);
    EXPECT_EQ(Emitter(sound).spatialBlend, 1.0f);
    EXPECT_EQ(sound->transform()->position(), korvel::Vector3(3, 4, 5));
    EXPECT_EQ(Emitter(sound).outputAudioMixerGroup, mixer->master()) << "a group without routing goes to the master";

    group->mixerAttach = mixer->CreateGroup("Effects");
    // The overload without a position gives a flat sound: spatial blend 0, placed at the origin.
    GameSound* routed = Audio::PlayClip(group);
    EXPECT_EQ(Emitter(routed).outputAudioMixerGroup, group->mixerAttach);
    EXPECT_EQ(Emitter(routed).spatialBlend, 0.0f);
    EXPECT_EQ(routed->transform()->position(), korvel::Vector3(0.0f));
}

TEST_F(AudioServiceTest, CarrierGoesBackWhenItsClipIsOverAndAFlatOneAlsoWhilePaused) {
    GameSound* positional = Audio::PlayClipAt(Clip(0.3f), korvel::Vector3(1, 0, 0), nullptr);
    GameSound* flat = Audio::PlayClip(Clip(0.3f), nullptr);
    auto* positionalCarrier = positional->GetComponent<AudioPooledObject>();
    auto* flatCarrier = flat->GetComponent<AudioPooledObject>();
    korvel::Time::timeScale = 0.0f;
    // 0.4 s is 20 frames, longer than the 0.3 s clips, yet game time does not move while the scale
    // is 0.
    RunSeconds(0.4);
    EXPECT_TRUE(flatCarrier->idle()) << "flat sounds go back on the wall clock";
    EXPECT_FALSE(positionalCarrier->idle()) << "positional ones on game time";
    korvel::Time::timeScale = 1.0f;
    RunSeconds(0.4);
    EXPECT_TRUE(positionalCarrier->idle());
    EXPECT_EQ(Idle<AudioPooledObject>(), 30);
}

TEST_F(AudioServiceTest, LoopingSoundKeepsItsCarrier) {
    GameSound* loop = Audio::PlayClipAt(Clip(0.2f), korvel::Vector3(0.0f), nullptr, 1.0f, 1.0f, 1.0f, true, true);
    // Two and a half clip lengths, so a sound that did not loop would have returned its carrier by
    // now.
    RunSeconds(0.5);
    EXPECT_FALSE(loop->GetComponent<AudioPooledObject>()->idle());
    EXPECT_TRUE(Emitter(loop).isPlaying());
}

TEST_F(AudioServiceTest, ASoundWithNoIdleCarrierLeftMakesANewOne) {
    // No frame runs inside the loop, so none of these sounds can end and all 30 prepared carriers
    // stay taken.
    for (int i = 0; i < 30; ++i) Audio::PlayClip(Clip(1.0f), nullptr);
    EXPECT_EQ(Idle<AudioPooledObject>(), 0);
    GameSound* extra = Audio::PlayClip(Clip(1.0f), nullptr);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool->audioParent->childCount(), 31);
    RunSeconds(1.1);
    // The extra carrier joins the pool for good instead of being destroyed after its use.
    EXPECT_EQ(Idle<AudioPooledObject>(), 31);
}

TEST_F(AudioServiceTest, MissingClipOrPoolIsLoggedAndPlaysNothing) {
    korvel::LogCapture log;
    EXPECT_EQ(Audio::PlayClip(korvel::AudioClipPtr(), nullptr), nullptr);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Warning, "Audio clip was not played, because it does not exist!"));
    EXPECT_EQ(Audio::PlayClip(AudioGroupPtr()), nullptr);
    // A group that exists but has an empty clip list is refused just like a null one.
    EXPECT_EQ(Audio::PlayClipAt(std::make_shared<AudioGroup>(), korvel::Vector3(0.0f)), nullptr);

    engine.Destroy(pool->gameObject());
    // The frame lets the destruction take effect. The fixture's pool pointer must not be used
    // after this.
    Run(1);
    log.Clear();
    EXPECT_EQ(Audio::PlayClip(Clip(0.1f), nullptr), nullptr);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "Object Pooling script is not present in the scene!"));
}

TEST_F(AudioServiceTest, ACarrierDoesNotPassOneUsesRolloffToTheNext) {
    GameSound* death = Audio::PlayClipAt(Clip(0.1f), korvel::Vector3(0.0f), nullptr);
    Emitter(death).minDistance = 20.0f;
    Emitter(death).maxDistance = 80.0f;
    RunSeconds(0.2);
    // No frame runs in the loop, so nothing comes back. 31 requests against 30 carriers therefore
    // must include the one used above.
    for (int i = 0; i < 31; ++i) {  // whichever carrier comes next, none remembers that rolloff
        GameSound* next = Audio::PlayClipAt(Clip(0.1f), korvel::Vector3(0.0f), nullptr);
        EXPECT_EQ(Emitter(next).minDistance, 1.0f);
        EXPECT_EQ(Emitter(next).maxDistance, 500.0f);
    }
}

TEST_F(AudioServiceTest, AttachedSoundFollowsItsNodeWithBothOffsets) {
    korvel::GameObject* pawn = engine.CreateGameObject("Pawn");
    pawn->transform()->SetPosition(korvel::Vector3(10, 0, 0));
    pawn->transform()->SetRotation(korvel::math::Euler(0, 90, 0));  // its forward is world +x
    GameSound* sound = Audio::PlayClipAt(Clip(1.0f), korvel::Vector3(0.0f), nullptr);
    sound->attachedToTransform = pawn->transform();
    sound->localOffset = korvel::Vector3(0, 0, 2);
    sound->offset = korvel::Vector3(0, 1, 0);
    // The pawn moves after the sound is attached, so the position has to be recomputed in the
    // frame. The local offset (0, 0, 2) turns into world (2, 0, 0), giving 20 + 2 and a height of
    // 0 + 1.
    pawn->transform()->SetPosition(korvel::Vector3(20, 0, 0));
    Run(1);
    EXPECT_NEAR(glm::distance(sound->transform()->position(), korvel::Vector3(22, 1, 0)), 0.0f, 1e-4f);
}

TEST_F(AudioServiceTest, ASoundPlayerOfItsOwnDestroysItsObjectWhenTheClipIsOver) {
    korvel::GameObject* object = engine.CreateGameObject("OneOff");
    auto* emitter = object->AddComponent<korvel::AudioSource>();
    emitter->clip = Clip(0.3f);
    auto* sound = object->AddComponent<GameSound>();
    sound->timeScalePitch = true;
    korvel::Time::timeScale = 0.5f;
    emitter->Play();
    // A Ref turns false once its object is destroyed, so it can be tested when the raw pointer no
    // longer can.
    const korvel::Ref<korvel::GameObject> alive(object);
    Run(1);
    EXPECT_FLOAT_EQ(emitter->pitch, 0.5f) << "the pitch follows the time scale";
    RunSeconds(0.2);
    EXPECT_TRUE(alive);
    // About 0.22 s have passed here and 0.42 s after the next run, on either side of the 0.3 s
    // clip. Counted in game time at half speed, 0.42 s would be just 0.21 s and the object would
    // still exist.
    RunSeconds(0.2);
    EXPECT_FALSE(alive) << "gone after the clip's length in real time";
}

}  // namespace
}  // namespace dashvale::testing
