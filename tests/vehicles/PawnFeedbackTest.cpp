/*
 * Checks what a player sees and hears when something happens to a pawn: death, respawn, landing,
 * skidding, water, a change of vehicle, cheap mode and power-ups. The fixture builds a race scene
 * with a catalogue in which the sounds under test have clips of their own, a pool for one-shot
 * sounds and effects, and a live GameLogic. Racer creates an equipped pawn with two riders; a test
 * then calls the pawn's methods directly and reads its audio sources, particles, riders and
 * animators. Several globals are shared with other tests, so TearDown has to put them back. Where
 * a rule depends on time, some tests advance the clock by hand and others run steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "content/vehicles/PawnLooks.h"
#include "content/vehicles/RacerKit.h"
#include "game/GameLogic.h"
#include "items/PowerUp.h"
#include "startup/GameInitializer.h"
#include "track/Surface.h"
#include "korvel/audio/AudioClip.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"
#include "save/Var.h"
#include "services/GameEffect.h"
#include "services/GameSound.h"
#include "services/ObjectPooling.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/PawnTestContext.h"
#include "vehicles/RiderAnimator.h"

namespace dashvale::testing {
namespace {

using Death = Pawn::DeathType;
using State = GameLogic::GameState;

/// The pipe scene with the real racer kit, the catalogue's vehicles and riders, a pool for one-shot sounds
/// and effects, a race in play and the camera next to the racers, so every pawn sound is in range.
class PawnFeedbackTest : public PawnTest {
protected:
    void SetUp() override {
        PawnTest::SetUp();
        BuildChain(3);
        engine.CreateGameObject("Pool")->AddComponent<ObjectPooling>();
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        The::resources = resources;
        ResourceManager::Sounds& s = resources->sounds;
        // Each slot gets a group with exactly one clip of its own, so a test can tell which sound
        // was chosen by comparing clip pointers.
        for (AudioGroupPtr* slot : {&s.pawnFall, &s.grabObject, &s.vehicleKilled, &s.vehicleLandHard, &s.rampTakeOff,
                                    &s.enterWater, &s.enterWaterHard, &s.leaveWater, &s.driveWaterLoop,
                                    &s.driveGroundLoop, &s.skiddingLoop}) {
            *slot = std::make_shared<AudioGroup>();
            (*slot)->clipList = {korvel::AudioClip::Create("clip" + std::to_string(clips++),
                                                           std::vector<std::int16_t>(4000, 100), 1, 8000)};
        }
        content::FillPawnLooks(engine, *resources);
        // Live, for the sequences it runs (respawns, flashes); start-up counts as done.
        GameInitializer::initialized = true;
        logic = engine.CreateGameObject("GameLogic")->AddComponent<GameLogic>();
        // Var::links is global, so the previous function is kept here and put back in TearDown.
        cameraLink = Var::links.cameraPosition;
        Var::links.cameraPosition = [] { return std::optional<korvel::Vector3>(korvel::Vector3(0.0f)); };
        Step();  // the pool makes its carriers; the race flow opens its menu
        // Set after the step, because the race flow opens its menu during it and would replace the
        // state.
        logic->currentGameState = State::Gameplay;
    }

    // Undoes the global changes before the base class takes down the scene. GameLogic and the
    // catalogue are components of that scene, so the pointers to them must not outlive it.
    void TearDown() override {
        GameInitializer::initialized = false;
        Var::links.cameraPosition = cameraLink;
        The::gameLogic = nullptr;
        The::resources = nullptr;
        PawnTest::TearDown();
    }

    /// A racer with the kit and the first two-seat vehicle of the catalogue, past its first frame.
    Pawn& Racer(float z = 5.0f) {
        Pawn& pawn = Spawn(z);
        content::EquipRacer(engine, pawn);
        pawn.graphicsHolder = engine.CreateGameObject("GraphicsHolder", pawn.transform())->transform();
        // Takes the first vehicle with exactly two holders. If the catalogue had none, no vehicle
        // would be put on here, which is why the death test asserts two riders before going on.
        for (const auto& skin : resources->allSkins) {
            if (skin->charSkinHolders.size() == 2) {
                pawn.SetSkin(skin.get());
                break;
            }
        }
        Step();
        return pawn;
    }

    /// The pooled one-shot sound now playing `group`'s clip, if any.
    GameSound* Playing(const AudioGroupPtr& group) const {
        for (GameSound* sound : engine.FindObjectsOfType<GameSound>()) {
            const korvel::AudioSource* source = sound->source.Get();
            // The source has to be playing as well as hold the clip, since a pooled source may
            // keep a clip after it has finished. The group must be non-null and have at least one
            // clip.
            if (source && source->isPlaying() && source->clip == group->clipList.front()) return sound;
        }
        return nullptr;
    }

    static const korvel::Rigidbody* BodyOf(const CharSkin& rider) { return rider.body.Get(); }

    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
    ResourceManager* resources = nullptr;
    GameLogic* logic = nullptr;
    std::function<std::optional<korvel::Vector3>()> cameraLink;
    int clips = 0;
};

struct DeathCase {
    Death type;
    // A pointer to member and not a group, because the table is built before any fixture has a
    // catalogue. The test applies it to its own resources.
    AudioGroupPtr ResourceManager::Sounds::*sound;  ///< none: silent
    // The upward speed the riders are expected to have right after the death.
    float kickY;
    // Inclusive bounds on the magnitude of the angular velocity; the exact spin is left open, and
    // 0 to 0 means no spin at all.
    int minSpin, maxSpin;
    bool flash;
    bool explosion;
    // Whether the sound is attached to the first rider and so moves with it.
    bool soundRidesWithRider;
};

class DeathFeedbackTable : public PawnFeedbackTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathFeedbackTable, SoundEffectKickAndFlashFollowTheCause) {
    const DeathCase& c = GetParam();
    Pawn& pawn = Racer();
    ASSERT_EQ(pawn.charSkins.size(), 2u);
    // Skidding is switched on first so that the check below shows that the death switched it off.
    pawn.ToggleSkidding(true);
    pawn.worldSpaceVelocity = korvel::Vector3(0.0f, 0.0f, 30.0f);
    // Effects may exist before the death, so only growth in their number counts as an explosion.
    const std::size_t effectsBefore = engine.FindObjectsOfType<GameEffect>().size();
    pawn.Death(korvel::Vector3(2.0f, 0.0f, 0.0f), c.type);

    EXPECT_FALSE(pawn.skidding);
    EXPECT_FALSE(pawn.charsAttached);
    EXPECT_FALSE(pawn.collider->enabled());
    // Each rider must be let go completely: no parent, its own collider on and its body under
    // physics with gravity. If one of these were missed, it would hang in the air, follow the
    // vehicle or fall through the track.
    for (const auto& ref : pawn.charSkins) {
        const CharSkin& rider = *ref;
        EXPECT_EQ(rider.transform()->parent(), nullptr);
        EXPECT_TRUE(rider.shapeCollider->enabled());
        EXPECT_FALSE(BodyOf(rider)->isKinematic());
        EXPECT_TRUE(BodyOf(rider)->useGravity());
        // The push given to Death, the pawn's own velocity and the kick add up: for BruhGrab (2,
        // 0, 0) + (0, 0, 30) + (0, 25, 0) gives (2, 25, 30).
        EXPECT_EQ(BodyOf(rider)->velocity(), korvel::Vector3(2.0f, c.kickY, 30.0f));
        const float spin = korvel::math::Magnitude(BodyOf(rider)->angularVelocity());
        EXPECT_GE(spin, static_cast<float>(c.minSpin) - 1e-3f);
        EXPECT_LE(spin, static_cast<float>(c.maxSpin) + 1e-3f);
        EXPECT_TRUE(rider.skeleton->animator->GetBool(Pawn::FLAILING_BOOL));
        const auto* part = rider.gameObject()->GetComponentInChildren<korvel::MeshRenderer>(true);
        // Read straight after the death with no step in between, so the flash material has to be
        // applied by the call itself.
        EXPECT_EQ(part->sharedMaterial && part->sharedMaterial->name == "WhiteFlash", c.flash);
    }
    // A row without a sound has a null member pointer, which must not be applied to the catalogue.
    GameSound* sound = c.sound ? Playing(resources->sounds.*c.sound) : nullptr;
    EXPECT_EQ(sound != nullptr, c.sound != nullptr);
    if (sound) {
        EXPECT_FLOAT_EQ(sound->source->minDistance, 20.0f);
        EXPECT_FLOAT_EQ(sound->source->maxDistance, 80.0f);
        EXPECT_EQ(sound->attachedToTransform.Get() == pawn.charSkins.front()->transform(), c.soundRidesWithRider);
    }
    EXPECT_EQ(engine.FindObjectsOfType<GameEffect>().size() > effectsBefore, c.explosion);
}

using S = ResourceManager::Sounds;
// Fallout is the only row without a flash and the only one whose sound rides with a rider;
// Explosion is the only one that spawns an effect. WallSplat and None expect the same result: a
// flash, but no sound, kick or spin.
INSTANTIATE_TEST_SUITE_P(Causes, DeathFeedbackTable,
                         ::testing::Values(DeathCase{Death::Fallout, &S::pawnFall, 0.0f, 3, 4, false, false, true},
                                           DeathCase{Death::BruhGrab, &S::grabObject, 25.0f, 10, 14, true, false, false},
                                           DeathCase{Death::Explosion, &S::vehicleKilled, 14.0f, 8, 14, true, true, false},
                                           DeathCase{Death::WallSplat, nullptr, 0.0f, 0, 0, true, false, false},
                                           DeathCase{Death::None, nullptr, 0.0f, 0, 0, true, false, false}));

TEST_F(PawnFeedbackTest, RespawnSeatsTheRidersAgainWithAPoofInTeamColour) {
    // Shortened before the racer is made, so that the 50 steps below are enough for the whole
    // respawn.
    tuning.config.opponentRespawnTime = 0.1f;
    Pawn& pawn = Racer();
    pawn.SetTeamSkin(resources->teamSkins[2].get());
    pawn.Death(korvel::Vector3(0.0f), Death::Explosion);
    // Counted after the death, so the explosion's own effect is already included and only
    // something spawned later can raise the number.
    const std::size_t effectsBefore = engine.FindObjectsOfType<GameEffect>().size();
    Step(50);
    ASSERT_FALSE(pawn.dead);
    EXPECT_TRUE(pawn.charsAttached);
    EXPECT_TRUE(pawn.collider->enabled());
    EXPECT_TRUE(pawn.body->isKinematic());
    const PawnSkin& vehicle = *pawn.vehicleSkin;
    // The reverse of what the death did to each rider: back under its own seat with no offset,
    // collider off, body kinematic and no longer flailing. A rider left under physics would drift
    // out of its seat.
    for (std::size_t i = 0; i < pawn.charSkins.size(); ++i) {
        const CharSkin& rider = *pawn.charSkins[i];
        EXPECT_EQ(rider.transform()->parent(), vehicle.charSkinHolders[i].transform.Get());
        EXPECT_EQ(rider.transform()->localPosition(), korvel::Vector3(0.0f));
        EXPECT_FALSE(rider.shapeCollider->enabled());
        EXPECT_TRUE(BodyOf(rider)->isKinematic());
        EXPECT_FALSE(rider.skeleton->animator->GetBool(Pawn::FLAILING_BOOL));
    }
    EXPECT_GT(engine.FindObjectsOfType<GameEffect>().size(), effectsBefore);
}

TEST_F(PawnFeedbackTest, LandingFeedbackRestsForAThirdOfASecondAfterEachOne) {
    Pawn& pawn = Racer();
    korvel::AudioSource& thud = *pawn.effects->collisionAudioSource;
    korvel::ParticleSystem& dust = *pawn.effects->landing;
    // Time runs from the last landing that gave feedback. The second and third landings come 0.1
    // and 0.3 s after it and stay silent; the fourth comes 0.62 s after it and is heard. Its own
    // wait of 0.32 s is less than a third of a second, so it also shows that silent landings do
    // not restart the rest.
    const struct {
        float wait;  ///< s in the air before landing
        bool feedback;
    } landings[] = {{0.1f, true}, {0.1f, false}, {0.2f, false}, {0.32f, true}, {0.5f, true}};
    for (const auto& landing : landings) {
        pawn.LeaveGround(Pawn::PhysicsMode::HalfPipe);
        // Both are stopped before each landing, and the dust is cleared too, so what plays
        // afterwards can only come from this landing.
        thud.Stop();
        dust.Stop(true, korvel::ParticleSystem::StopBehavior::StopEmittingAndClear);
        korvel::Time::time += landing.wait;  // the clock the cooldown reads
        pawn.Land(Pawn::PhysicsMode::HalfPipe);
        EXPECT_EQ(thud.isPlaying(), landing.feedback) << "after " << landing.wait;
        EXPECT_EQ(dust.isPlaying(), landing.feedback) << "after " << landing.wait;
        if (landing.feedback) {
            EXPECT_EQ(thud.clip, resources->sounds.vehicleLandHard->clipList.front());
        }
    }
}

TEST_F(PawnFeedbackTest, NoLandingFeedbackInTheMainMenu) {
    Pawn& pawn = Racer();
    logic->currentGameState = State::MainMenu;
    pawn.LeaveGround(Pawn::PhysicsMode::HalfPipe);
    // A full second puts the pawn well past the landing cooldown, so the silence can only be due
    // to the menu. The landing itself must still count.
    korvel::Time::time += 1.0f;
    pawn.Land(Pawn::PhysicsMode::HalfPipe);
    EXPECT_FALSE(pawn.effects->collisionAudioSource->isPlaying());
    EXPECT_FALSE(pawn.effects->landing->isPlaying());
    EXPECT_TRUE(pawn.grounded);
}

TEST_F(PawnFeedbackTest, SkidSmokeAlwaysFollowsTheSwitchButTheLoopOnlyDuringTheRace) {
    const struct {
        State state;
        bool loopPlays;
    } cases[] = {{State::Gameplay, true}, {State::MainMenu, false}, {State::LevelComplete, false}};
    for (const auto& c : cases) {
        Pawn& pawn = Racer();
        logic->currentGameState = c.state;
        korvel::AudioSource& loop = *pawn.effects->skiddingAudioSource;
        pawn.ToggleSkidding(true);
        Step(20);
        EXPECT_TRUE(pawn.effects->skidEffect->isPlaying()) << static_cast<int>(c.state);
        EXPECT_EQ(loop.isPlaying(), c.loopPlays) << static_cast<int>(c.state);
        // Checked in each state: the loop's clip is in place even where the loop is not allowed to
        // play.
        EXPECT_EQ(loop.clip, resources->sounds.skiddingLoop->clipList.front());
        pawn.ToggleSkidding(true);  // already on: nothing restarts
        pawn.ToggleSkidding(false);
        // The steps give the loop time to fade out, as it does not stop at the moment of the
        // switch.
        Step(20);
        EXPECT_FALSE(pawn.effects->skidEffect->isEmitting()) << static_cast<int>(c.state);
        EXPECT_FALSE(loop.isPlaying()) << static_cast<int>(c.state);
        // Each racer starts at the same place, so the old one is removed before the next case
        // spawns its own.
        engine.Destroy(pawn.gameObject());
        Step();
    }
}

// Runs the same jump for a running rider and a seated one. Both lose their skid smoke, but only
// the runner flails in the air, and landing must end that for either.
TEST_F(PawnFeedbackTest, LeavingTheGroundStopsSkidSmokeAndLetsRunnersFlail) {
    for (const auto position : {PawnSkin::CharacterPositionType::Running, PawnSkin::CharacterPositionType::Car}) {
        Pawn& pawn = Racer();
        pawn.vehicleSkin->characterPosition = position;
        // Started by hand, so that there is smoke for LeaveGround to stop.
        for (auto& smoke : pawn.effects->skidParticles) smoke->Play();
        pawn.LeaveGround(Pawn::PhysicsMode::HalfPipe);
        for (auto& smoke : pawn.effects->skidParticles) EXPECT_FALSE(smoke->isEmitting());
        const bool runner = position == PawnSkin::CharacterPositionType::Running;
        for (const auto& rider : pawn.charSkins) {
            EXPECT_EQ(rider->skeleton->animator->GetBool(Pawn::FLAILING_BOOL), runner);
        }
        korvel::Time::time += 1.0f;
        pawn.Land(Pawn::PhysicsMode::HalfPipe);
        for (const auto& rider : pawn.charSkins) EXPECT_FALSE(rider->skeleton->animator->GetBool(Pawn::FLAILING_BOOL));
        engine.Destroy(pawn.gameObject());
        Step();
    }
}

TEST_F(PawnFeedbackTest, LiquidsSplashInAndOutAndLoopTheWaterWhileInside) {
    // Whether the pawn is on the ground when it enters decides the splash: grounded takes
    // enterWater, airborne takes enterWaterHard. Leaving sounds the same in both cases.
    const struct {
        bool grounded;
        AudioGroupPtr ResourceManager::Sounds::*entry;
    } cases[] = {{true, &S::enterWater}, {false, &S::enterWaterHard}};
    for (const auto& c : cases) {
        Pawn& pawn = Racer();
        pawn.grounded = c.grounded;
        auto* pool = engine.CreateGameObject("Pool")->AddComponent<Liquid>();
        pawn.EnterLiquid(*pool);
        PawnEffects& fx = *pawn.effects;
        EXPECT_EQ(fx.collisionAudioSource->clip, (resources->sounds.*c.entry)->clipList.front());
        EXPECT_TRUE(fx.groundTextureAudioSource->isPlaying());
        EXPECT_EQ(fx.groundTextureAudioSource->clip, resources->sounds.driveWaterLoop->clipList.front());
        EXPECT_TRUE(fx.waterParticles->isPlaying());
        pawn.EnterLiquid(*pool);  // already inside: no second splash
        // One call ends the water loop and the spray although EnterLiquid ran twice, so entries
        // are not counted.
        pawn.LeaveLiquid();
        EXPECT_EQ(fx.collisionAudioSource->clip, resources->sounds.leaveWater->clipList.front());
        EXPECT_FALSE(fx.groundTextureAudioSource->isPlaying());
        EXPECT_FALSE(fx.waterParticles->isEmitting());
        engine.Destroy(pawn.gameObject());
        Step();
    }
}

TEST_F(PawnFeedbackTest, VehiclesBringTheirOwnLoopsOrTheCatalogueOnes) {
    auto ownEngine = std::make_shared<AudioGroup>();
    ownEngine->clipList = {korvel::AudioClip::Create("rumble", std::vector<std::int16_t>(400, 50), 1, 8000)};
    Pawn& pawn = Racer();
    EXPECT_EQ(pawn.effects->engineAudioSource->clip, resources->sounds.driveGroundLoop->clipList.front());
    PawnSkin* loud = resources->allSkins.back().get();
    // Only the engine loop is the vehicle's own. The skid loop is left unset, and the check below
    // expects the catalogue's clip for it, so each loop falls back by itself.
    loud->engineLoop = ownEngine;
    pawn.SetSkin(loud);
    EXPECT_EQ(pawn.effects->engineAudioSource->clip, ownEngine->clipList.front());
    EXPECT_EQ(pawn.effects->skiddingAudioSource->clip, resources->sounds.skiddingLoop->clipList.front());
    loud->engineLoop = nullptr;
}

// The pose is spoilt while cheap mode is on, with a posture of -1 and flailing set. Ending the
// mode has to work the posture out again from the vehicle's characterPosition and clear the
// flailing, not keep what the animator happens to hold.
TEST_F(PawnFeedbackTest, CheapModeEndingRestoresTheRidersPose) {
    Pawn& pawn = Racer();
    RiderAnimator& animator = *pawn.charSkins.front()->skeleton->animator;
    pawn.SwitchCheapMode(true);
    animator.SetInteger(Pawn::POSTURE_ID, -1);
    animator.SetBool(Pawn::FLAILING_BOOL, true);
    pawn.SwitchCheapMode(false);
    EXPECT_TRUE(pawn.graphicsHolder->gameObject()->activeSelf());
    EXPECT_EQ(animator.GetInteger(Pawn::POSTURE_ID), static_cast<int>(pawn.vehicleSkin->characterPosition));
    EXPECT_FALSE(animator.GetBool(Pawn::FLAILING_BOOL));
}

TEST_F(PawnFeedbackTest, ATumblingRiderKnocksOutOtherRacersButNeverThePlayerOrItsOwn) {
    // The racers stand well apart along the track, and the contacts are made by calling
    // OnTriggerEnter directly, so the test does not depend on where a rider tumbles.
    Pawn& victim = Racer(20.0f);
    Pawn& owner = Racer(5.0f);
    owner.Death(korvel::Vector3(0.0f), Death::Fallout);
    CharSkin& rider = *owner.charSkins.front();
    // The owner's own collider comes first and must have no effect on the victim; the same rider
    // then knocks the victim out on touching it.
    rider.OnTriggerEnter(*owner.collider);
    EXPECT_FALSE(victim.dead);
    rider.OnTriggerEnter(*victim.collider);
    EXPECT_TRUE(victim.dead);
    // Seated riders are harmless.
    Pawn& bystander = Racer(30.0f);
    CharSkin& seated = *bystander.charSkins.front();
    Pawn& other = Racer(40.0f);
    seated.OnTriggerEnter(*other.collider);
    EXPECT_FALSE(other.dead);
}

TEST_F(PawnFeedbackTest, EachRemovalTakesOnlyItsOwnKindOfPowerUp) {
    using Type = PowerUp::PowerUpType;
    // A weapon goes only with RemoveWeapon and a magnet only with RemoveMagnet, while a generic
    // power-up goes with either. That makes three kinds times two removals, six racers in all.
    const struct {
        Type held;
        bool weaponRemovalDrops, magnetRemovalDrops;
    } cases[] = {{Type::Weapon, true, false}, {Type::Magnet, false, true}, {Type::Generic, true, true}};
    for (const auto& c : cases) {
        // Picks which of the two removals is called. Just one runs per racer, so a drop can be put
        // down to that call alone.
        for (const bool weaponFirst : {true, false}) {
            Pawn& pawn = Racer();
            auto* given = engine.CreateTemplate("PowerUp")->AddComponent<PowerUp>();
            // The kind is set before the power-up is handed over, so the pawn receives it with its
            // final type.
            given->type = c.held;
            pawn.SetWeapon(given);
            ASSERT_TRUE(pawn.powerUp);
            EXPECT_EQ(pawn.powerUp->ownerPawn.Get(), &pawn);  // set up for its holder
            EXPECT_TRUE(pawn.powerUpActive);
            const bool drops = weaponFirst ? c.weaponRemovalDrops : c.magnetRemovalDrops;
            if (weaponFirst) {
                pawn.RemoveWeapon();
            } else {
                pawn.RemoveMagnet();
            }
            EXPECT_EQ(!pawn.powerUp, drops) << static_cast<int>(c.held) << (weaponFirst ? " weapon" : " magnet");
            // The flag has to change together with the reference: a pawn that keeps its power-up
            // stays active, and one that drops it does not.
            EXPECT_EQ(pawn.powerUpActive, !drops);
            engine.Destroy(pawn.gameObject());
            Step();
        }
    }
}

}  // namespace
}  // namespace dashvale::testing
