/*
 * Checks how visual effects and timed objects end: by a lifetime counted from enabling, by one
 * counted from the first play, by an explicit kill, or on a paused game through unscaled time. An
 * effect that ends hides its object, destroys it if so configured, or returns its carrier when it
 * came from the pool. Each test builds an effect, runs frames of 0.02 s past or short of the
 * lifetime, and looks at whether the object is active or still exists.
 */
#include "ServicesFixture.h"
#include "korvel/core/GameObject.h"
#include "korvel/render/ParticleSystem.h"
#include "services/DestroyAfterTime.h"
#include "services/GameEffect.h"

namespace dashvale::testing {
namespace {

class GameEffectTest : public ServicesTest {
protected:
    // Fields are filled in after the component is added and before any frame runs, so the first
    // update already sees the requested type and lifetime.
    GameEffect* Effect(GameEffect::GarbageCollectType type, float lifetime, bool destroyOnEnd = false) {
        korvel::GameObject* object = engine.CreateGameObject("Effect");
        auto* effect = object->AddComponent<GameEffect>();
        effect->garbageCollectType = type;
        effect->lifetime = lifetime;
        effect->destroyOnEnd = destroyOnEnd;
        effect->particleSystems.push_back(object->AddComponent<korvel::ParticleSystem>());
        return effect;
    }
};

struct EndCase {
    const char* name;
    GameEffect::GarbageCollectType type;
    bool played;
    bool endsByItself;
};

class EffectEnds : public GameEffectTest, public ::testing::WithParamInterface<EndCase> {};

// With a lifetime of 0.5 s, play comes at 0.2 s and the checks at 0.6 s and 0.8 s. At 0.6 s a
// count from enabling has run out, while a count from play stands at 0.4 s; at 0.8 s that one has
// reached 0.6 s and ended too.
TEST_P(EffectEnds, OnlyTheTypesThatCountTimeEndByThemselves) {
    GameEffect* effect = Effect(GetParam().type, 0.5f);
    RunSeconds(0.2);
    if (GetParam().played) effect->PlayAllParticleSystems();
    RunSeconds(0.4);
    const bool countsFromEnable = GetParam().type == GameEffect::GarbageCollectType::AfterTime;
    EXPECT_EQ(!effect->gameObject()->activeSelf(), GetParam().endsByItself && countsFromEnable);
    RunSeconds(0.2);
    EXPECT_EQ(!effect->gameObject()->activeSelf(), GetParam().endsByItself);
}

using Type = GameEffect::GarbageCollectType;
// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Types, EffectEnds,
                         ::testing::Values(EndCase{"AfterTime", Type::AfterTime, false, true},
                                           EndCase{"AfterTimeFromStartPlayed", Type::AfterTimeFromStart, true, true},
                                           EndCase{"AfterTimeFromStartNeverPlayed", Type::AfterTimeFromStart, false,
                                                   false},
                                           EndCase{"Manually", Type::Manually, true, false}),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(GameEffectTest, ManualEffectIsHiddenAndRestartsItsTimeWhenShownAgain) {
    GameEffect* effect = Effect(Type::AfterTime, 0.5f);
    RunSeconds(0.6);
    ASSERT_FALSE(effect->gameObject()->activeSelf());
    // The counter is cleared when the effect ends, which lets the same object be shown again with
    // its full lifetime.
    EXPECT_EQ(effect->time, 0.0f);
    effect->gameObject()->SetActive(true);
    // 0.4 s is short of the 0.5 s lifetime. Time left over from the first showing would already
    // have hidden the object here.
    RunSeconds(0.4);
    EXPECT_TRUE(effect->gameObject()->activeSelf()) << "a fresh half second";
    RunSeconds(0.2);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

TEST_F(GameEffectTest, KillEndsAManualEffectAndDestroysItWhenAsked) {
    GameEffect* kept = Effect(Type::Manually, 1.0f);
    GameEffect* doomed = Effect(Type::Manually, 1.0f, true);
    // Taken before the kill, because the raw effect pointer dangles once its object is gone.
    const korvel::Ref<korvel::GameObject> doomedObject(doomed->gameObject());
    kept->Kill();
    doomed->Kill();
    // Destruction is checked after a frame has run, since it need not be complete when Kill
    // returns.
    Run(1);
    EXPECT_FALSE(kept->gameObject()->activeSelf());
    EXPECT_FALSE(doomedObject);
}

TEST_F(GameEffectTest, PooledEffectEndsByReturningItsCarrier) {
    // No particle systems are given: the carrier's effect counts its 0.3 s without any.
    const GameEffect::GameEffectSettings settings{0.3f, false, {}};
    GameEffectPooledObject* carrier = pool->GetEffectObject(
        GameEffectPooledObject::PooledObjectGameEffectSettings(true, korvel::math::Identity(), settings));
    EXPECT_FALSE(carrier->idle());
    RunSeconds(0.4);
    EXPECT_TRUE(carrier->idle());
    EXPECT_FALSE(carrier->gameObject()->activeSelf());
}

TEST_F(GameEffectTest, UnscaledEffectRunsOutWhileTheGameIsPaused) {
    GameEffect* effect = Effect(Type::AfterTime, 0.3f);
    effect->useUnscaledTime = true;
    // A twin on game time serves as the control: it must still be showing after the same 0.4 s of
    // pause.
    GameEffect* scaled = Effect(Type::AfterTime, 0.3f);
    korvel::Time::timeScale = 0.0f;
    RunSeconds(0.4);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(scaled->gameObject()->activeSelf());
}

TEST_F(GameEffectTest, PlayStopAndColourReachEverySystem) {
    GameEffect* effect = Effect(Type::Manually, 1.0f);
    // The second system lives on another object, so the calls below must go through the list and
    // not search the effect's own object.
    effect->particleSystems.push_back(engine.CreateGameObject("Second")->AddComponent<korvel::ParticleSystem>());
    effect->PlayAllParticleSystems();
    EXPECT_TRUE(effect->started);
    for (const auto& system : effect->particleSystems) EXPECT_TRUE(system->isPlaying());
    effect->SetParticleColor(korvel::Color(1, 0, 0, 1), 1);
    EXPECT_EQ(effect->particleSystems[1]->main.startColor.color(), korvel::Color(1, 0, 0, 1));
    // Colouring index 1 leaves the system at index 0 at its white default.
    EXPECT_EQ(effect->particleSystems[0]->main.startColor.color(), korvel::Color::white());
    effect->SetParticleColor(korvel::Color(0, 0, 1, 1), 7);  // no such system: nothing happens
    effect->PauseAllParticleSystems();
    for (const auto& system : effect->particleSystems) EXPECT_TRUE(system->isPaused());
}

TEST_F(GameEffectTest, DestroyAfterTimeCountsGameOrRealTime) {
    korvel::GameObject* gameClock = engine.CreateGameObject("GameClock");
    gameClock->AddComponent<DestroyAfterTime>()->time = 0.3f;
    korvel::GameObject* realClock = engine.CreateGameObject("RealClock");
    auto* real = realClock->AddComponent<DestroyAfterTime>();
    real->time = 0.3f;
    real->useUnscaledTime = true;
    const korvel::Ref<korvel::GameObject> gameRef(gameClock), realRef(realClock);
    korvel::Time::timeScale = 0.0f;
    // During the pause the real clock passes 0.3 s and the game clock stays at zero. The game
    // clock needs the second run, after the scale is back at 1, to expire.
    RunSeconds(0.4);
    EXPECT_TRUE(gameRef);
    EXPECT_FALSE(realRef);
    korvel::Time::timeScale = 1.0f;
    RunSeconds(0.4);
    EXPECT_FALSE(gameRef);
}

}  // namespace
}  // namespace dashvale::testing
