/*
 * Checks the pool that lends out sound, effect and basic carriers. A request takes an idle carrier
 * or makes a new one, fills it from the settings and shows it; a return, at once or after a delay,
 * hides it and lists it as available again. The tests count idle carriers and engine objects to
 * show that none is lost, listed twice or handed out after its destruction. Many of them depend on
 * no frame running between requests, because effects end and delayed returns fall due only as time
 * advances.
 */
#include "ServicesFixture.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/render/ParticleSystem.h"
#include "services/GameEffect.h"

namespace dashvale::testing {
namespace {

using Settings = GameEffectPooledObject::PooledObjectGameEffectSettings;

class ObjectPoolingTest : public ServicesTest {
protected:
    /// An effect template with one particle system in a child.
    GameEffect* EffectTemplate(float lifetime) {
        // The particle system sits in a child, so copying the root has to bring the child along
        // for the copy to have a system of its own.
        korvel::GameObject* root = engine.CreateTemplate("Sparks");
        auto* effect = root->AddComponent<GameEffect>();
        effect->lifetime = lifetime;
        korvel::GameObject* child = engine.CreateGameObject("Particles", root->transform());
        effect->particleSystems.push_back(child->AddComponent<korvel::ParticleSystem>());
        return effect;
    }
};

// The fixture has already run the one frame in which the pool fills itself.
TEST_F(ObjectPoolingTest, FirstFrameMakesThirtySoundAndThirtyEffectCarriers) {
    EXPECT_EQ(ObjectPooling::Instance, pool);
    EXPECT_EQ(Idle<AudioPooledObject>(), 30);
    EXPECT_EQ(Idle<GameEffectPooledObject>(), 30);
    EXPECT_EQ(Idle<BasicPooledObject>(), 0) << "basic carriers are made on demand";
    ASSERT_TRUE(pool->audioParent && pool->effectParent && pool->basicParent);
    EXPECT_EQ(pool->audioParent->gameObject()->name, "AudioObjects");
    EXPECT_EQ(pool->effectParent->childCount(), 30);
    EXPECT_EQ(pool->effectParent->GetChild(0)->gameObject()->name, "EffectObject");
    EXPECT_FALSE(pool->effectParent->GetChild(0)->gameObject()->activeSelf()) << "idle carriers are hidden";
}

TEST_F(ObjectPoolingTest, TheThirtyFirstEffectMakesACarrierThatStaysInThePool) {
    GameEffect* sparks = EffectTemplate(0.5f);
    std::vector<GameEffectPooledObject*> inUse;
    // All requests fall within one frame, so no carrier returns in between and the last one finds
    // the pool empty.
    for (int i = 0; i < 31; ++i) inUse.push_back(pool->GetEffectObject(sparks, korvel::Vector3(i, 0, 0)));
    EXPECT_EQ(Idle<GameEffectPooledObject>(), 0);
    EXPECT_EQ(pool->effectParent->childCount(), 31);
    RunSeconds(0.6);  // every effect ends by itself and returns its carrier
    EXPECT_EQ(Idle<GameEffectPooledObject>(), 31);
}

TEST_F(ObjectPoolingTest, ReusedEffectCarriersDoNotPileUpCopies) {
    GameEffect* sparks = EffectTemplate(0.05f);
    korvel::ParticleSystem* particles = sparks->particleSystems[0].Get();
    const GameEffect::GameEffectSettings fromParticles{0.05f, false, {particles}};
    RunSeconds(0.1);
    // Baseline with the template already in place, so a later difference can come only from the
    // requests below.
    const std::size_t settled = engine.objectCount();
    for (int round = 0; round < 40; ++round) {
        pool->GetEffectObject(sparks, korvel::Vector3(0, 1, 0));
        pool->GetEffectObject(Settings(korvel::Vector3(0, 2, 0), true, korvel::math::Identity(), fromParticles));
        // 0.1 s is twice the lifetime, so both carriers are back before the next round. The 80
        // requests therefore go through the 30 prepared carriers repeatedly, and any copy left
        // behind would raise the object count.
        RunSeconds(0.1);
    }
    EXPECT_EQ(engine.objectCount(), settled);
}

TEST_F(ObjectPoolingTest, EffectRequestFillsTheCarrierWithCopiesAtThePlaceAsked) {
    GameEffect* sparks = EffectTemplate(2.0f);
    GameEffectPooledObject* carrier = pool->GetEffectObject(sparks, korvel::Vector3(5, 0, 0));
    ASSERT_TRUE(carrier->tempEffect);
    EXPECT_NE(carrier->tempEffect.Get(), sparks);
    // Two running effects would count the same lifetime twice, so the copy's own component is
    // switched off and its lifetime is taken over by the carrier's effect.
    EXPECT_FALSE(carrier->tempEffect->enabled()) << "the carrier's own effect keeps the time";
    EXPECT_EQ(carrier->gameEffect->lifetime, 2.0f);
    EXPECT_EQ(carrier->tempEffect->transform()->parent(), carrier->transform());
    EXPECT_EQ(carrier->tempEffect->transform()->position(), korvel::Vector3(5, 0, 0));

    korvel::ParticleSystem* particles = sparks->particleSystems[0].Get();
    const Settings request(korvel::Vector3(0, 3, 0), true, korvel::math::Identity(),
                           GameEffect::GameEffectSettings{1.5f, true, {particles, particles}});
    GameEffectPooledObject* filled = pool->GetEffectObject(request);
    EXPECT_EQ(filled->gameEffect->particleSystems.size(), 2u);
    EXPECT_TRUE(filled->gameEffect->useUnscaledTime);
    // A request made from loose particle systems has no effect to copy, so the slot for one stays
    // empty.
    EXPECT_FALSE(filled->tempEffect);
    EXPECT_EQ(filled->gameEffect->particleSystems[0]->transform()->position(), korvel::Vector3(0, 3, 0));
}

TEST_F(ObjectPoolingTest, WrongRequestIsLoggedAndLeavesTheCarrierShownButEmpty) {
    korvel::LogCapture log;
    // The plain base settings carry no effect data. The carrier is still taken and shown, and the
    // caller gets it back rather than null.
    GameEffectPooledObject* carrier = pool->GetEffectObject(PooledObject::PooledObjectSettings(true));
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "Incorrect type of settings in Pooled Game Effect!"));
    EXPECT_TRUE(carrier->gameObject()->activeSelf());
    EXPECT_TRUE(carrier->gameEffect->particleSystems.empty());

    log.Clear();
    AudioPooledObject* sound = pool->GetAudioObject(
        AudioPooledObject::PooledObjectAudioSettings(true, 0.0f, false, GameSound::AudioSettings{}));
    // Initialised directly, as the pool's own request for sounds takes the audio settings type.
    sound->Initialize(PooledObject::PooledObjectSettings(true));
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "Audio settings got invalid settings"));
}

TEST_F(ObjectPoolingTest, DelayedReturnOnRealTimeHappensWhileTheGameIsPaused) {
    PooledObject* realTime = pool->GetBasicObject(PooledObject::PooledObjectSettings(true));
    PooledObject* gameTime = pool->GetBasicObject(PooledObject::PooledObjectSettings(true));
    // The last argument picks the clock: false counts real time, true counts game time.
    pool->ReturnObject(realTime, 0.5f, false);
    pool->ReturnObject(gameTime, 0.5f, true);
    korvel::Time::timeScale = 0.0f;
    RunSeconds(0.6);
    EXPECT_TRUE(realTime->idle());
    EXPECT_FALSE(gameTime->idle()) << "game time stands still";
    korvel::Time::timeScale = 1.0f;
    RunSeconds(0.6);
    EXPECT_TRUE(gameTime->idle());
}

TEST_F(ObjectPoolingTest, AReturnMeantForOneUseNeverEndsTheNext) {
    PooledObject* carrier = pool->GetBasicObject(PooledObject::PooledObjectSettings(true));
    pool->ReturnObject(carrier, 0.5f, true);
    // The immediate return overtakes the delayed one, which is still waiting when the carrier goes
    // out again.
    pool->ReturnObject(carrier);  // back early
    pool->ReturnObject(carrier);  // and once more, by mistake
    EXPECT_EQ(Idle<BasicPooledObject>(), 1) << "listed once";
    // The sole basic carrier is idle, so the next request must reuse it. That puts a second use in
    // progress when the first use's 0.5 s delay runs out.
    EXPECT_EQ(pool->GetBasicObject(PooledObject::PooledObjectSettings(true)), carrier);
    RunSeconds(0.6);
    EXPECT_FALSE(carrier->idle()) << "the first use's delayed return is stale";
    // Had the stale return gone through, the carrier would be idle and this request would get it
    // again.
    EXPECT_NE(pool->GetBasicObject(PooledObject::PooledObjectSettings(true)), carrier);
}

TEST_F(ObjectPoolingTest, CarrierDestroyedWithItsParentIsNeverHandedOutAgain) {
    korvel::GameObject* pawn = engine.CreateGameObject("Pawn");
    AudioPooledObject* inUse = pool->GetAudioObject(
        AudioPooledObject::PooledObjectAudioSettings(true, 1.0f, false, GameSound::AudioSettings{}));
    inUse->transform()->SetParent(pawn->transform());
    // The delay ends within the 0.4 s run below, so the pool has to cope with a pending return
    // whose carrier no longer exists.
    pool->ReturnObject(inUse, 0.2f, true);  // due after the pawn is gone
    // An idle one that something hung under the pawn anyway.
    AudioPooledObject* idle = pool->GetAudioObject(
        AudioPooledObject::PooledObjectAudioSettings(true, 1.0f, false, GameSound::AudioSettings{}));
    pool->ReturnObject(idle);
    // Must follow the return, because returning a sound carrier moves it back under the pool's own
    // parent.
    idle->transform()->SetParent(pawn->transform());
    engine.Destroy(pawn);
    RunSeconds(0.4);
    EXPECT_EQ(Idle<AudioPooledObject>(), 28) << "both went with the pawn";
    // 40 requests use up the 28 survivors and force 12 new carriers, so a dead entry left anywhere
    // in the list would be reached.
    for (int i = 0; i < 40; ++i) {
        AudioPooledObject* taken = pool->GetAudioObject(
            AudioPooledObject::PooledObjectAudioSettings(true, 0.0f, false, GameSound::AudioSettings{}));
        ASSERT_NE(taken, nullptr);
        EXPECT_TRUE(taken->gameObject()->activeInHierarchy());
    }
}

TEST_F(ObjectPoolingTest, ReturnedSoundCarrierComesHomeSoItSurvivesItsFormerParent) {
    korvel::GameObject* pawn = engine.CreateGameObject("Pawn");
    AudioPooledObject* attached = pool->GetAudioObject(
        AudioPooledObject::PooledObjectAudioSettings(true, 1.0f, false, GameSound::AudioSettings{}));
    attached->transform()->SetParent(pawn->transform());
    pool->ReturnObject(attached);
    // The move home happens inside the return itself, before any frame, so destroying the pawn
    // straight afterwards cannot take the carrier with it.
    EXPECT_EQ(attached->transform()->parent(), pool->audioParent.Get());
    engine.Destroy(pawn);
    Run(1);
    EXPECT_EQ(Idle<AudioPooledObject>(), 30);
}

}  // namespace
}  // namespace dashvale::testing
