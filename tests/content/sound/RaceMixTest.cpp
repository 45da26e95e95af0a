/*
 * Runs a race for two seconds and inspects the engine loops of the whole field. It checks that the
 * listener sits at the camera, that the player's engine has a real voice, and that the rivals who
 * are heard stay quieter and within the voice limit. No sound device is used; the results come
 * from the state of the audio sources.
 */
#include <gtest/gtest.h>

#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "racers/Player.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnEffects.h"

namespace dashvale::testing {
namespace {

/// The real game scene with sound: what a race sounds like is decided by the scene's listener, the racers'
/// emitters and the mixer's voice limits together.
class RaceMixTest : public GameSceneTest {
protected:
    // Converts at 60 frames a second and drops any fraction: 0.05 gives 3 frames, 2.0 gives 120.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f)); }

    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
};

TEST_F(RaceMixTest, AFullFieldIsHeardAsThePlayersEngineOverItsNearestFewRivals) {
    // Past the first practice race, which is raced alone.
    WriteFile(GameFile(), R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 5, "tutorialLevel": 1}, "freshInstall": false})");
    engine.scenes().LoadScene("Game");
    RunSeconds(0.05f);
    ASSERT_TRUE(The::gameLogic && The::player && The::camera && The::resources);
    The::gameLogic->StartGame();
    RunSeconds(2.0f);

    const korvel::Vector3 ears = audio.listener().position;
    EXPECT_LT(korvel::math::Distance(ears, The::camera->transform()->position()), 1e-3f)
        << "the race is heard from the camera";

    const korvel::AudioSource* own = The::player->effects->engineAudioSource.Get();
    ASSERT_TRUE(own && own->isPlaying());
    EXPECT_FALSE(own->isVirtual());
    const int voices = The::resources->sounds.driveGroundLoop->mixerAttach->voiceLimit();
    // With a limit of one, the player's engine would take the only voice and no rival could be
    // compared with it.
    ASSERT_GT(voices, 1);
    int playing = 0, heard = 0;
    for (const Pawn* racer : engine.FindObjectsOfType<Pawn>()) {
        const korvel::AudioSource* engineLoop = racer->effects ? racer->effects->engineAudioSource.Get() : nullptr;
        if (!engineLoop || !engineLoop->isPlaying()) continue;
        ++playing;
        // A virtual source still counts as playing but is not heard, so the two counts differ by
        // the loops that were left without a voice.
        if (engineLoop->isVirtual()) continue;
        ++heard;
        if (engineLoop != own) {
            EXPECT_LT(engineLoop->Audibility(audio.listener()), 0.75f * own->Audibility(audio.listener()))
                << "a rival's engine stays under the player's";
        }
    }
    // Without more loops than voices, the limit checked next would hold without ever being put to
    // use.
    EXPECT_GT(playing, voices) << "the field is larger than the voice limit";
    EXPECT_LE(heard, voices);
}

}  // namespace
}  // namespace dashvale::testing
