/*
 * Fills a fresh sound catalogue from the shared sound library and a newly built mixer, then checks
 * the result from three sides: completeness, routing and loudness. The mixer comes first, because
 * filling the catalogue attaches its groups to the sounds. From there a clip's level is its own
 * samples times the effective gain of its group, so the tests follow both the clips and the chain
 * of groups up to the master.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "catalogue/ResourceManager.h"
#include "content/sound/SoundCatalogue.h"
#include "content/sound/SoundLibrary.h"
#include "korvel/core/Log.h"

namespace dashvale::testing {
namespace {

TEST(SoundCatalogueTest, EveryGroupOfTheCatalogueGetsItsSoundsAndRouting) {
    // Capturing starts before the mixer and catalogue are built, so an error logged by either step
    // is counted below.
    korvel::LogCapture log;
    const sound::GameMixer mixer = sound::BuildGameMixer();
    ResourceManager::Sounds sounds;
    sound::FillSoundCatalogue(sounds, sound::SoundLibrary::Shared(), mixer);
    EXPECT_EQ(log.Count(korvel::LogLevel::Error), 0);

    // Written out by hand, since the fields of a struct cannot be looped over. A sound added to
    // the library without a line here makes the two counts of 64 below disagree.
    const AudioGroupPtr groups[] = {
        sounds.mainMenuLoop, sounds.slowMotion, sounds.chargePower, sounds.raceWon, sounds.raceLost,
        sounds.raceStart, sounds.speedBoostCharge, sounds.speedBoostRamp, sounds.landingBoost, sounds.rampTakeOff,
        sounds.vehicleLandSoft, sounds.vehicleLandHard, sounds.vehicleKilled, sounds.vehicleCollsion,
        sounds.enterWater, sounds.enterWaterHard, sounds.leaveWater, sounds.driveGroundLoop, sounds.skiddingLoop,
        sounds.driveWaterLoop, sounds.midAirLoop, sounds.drawSwords, sounds.swordSwing, sounds.startCarEngine,
        sounds.carFlip, sounds.throwObject, sounds.grabObject, sounds.pawnFall, sounds.skinChange,
        sounds.currencyExplosion, sounds.collectCoin, sounds.currencyCount, sounds.collectMagnet,
        sounds.collectCoinWithMagnet, sounds.collectSwords, sounds.collectChestKey, sounds.countChestKey,
        sounds.getCrown, sounds.loseCrown, sounds.click, sounds.upgrade, sounds.notEnoughCoins,
        sounds.progressBarBleep, sounds.fastSwish, sounds.awaySwish, sounds.rewardPopup,
        sounds.gameCompRewardCountAppear, sounds.rewardProgressAppear, sounds.rewardZoomIn, sounds.rewardClaim,
        sounds.chestAttention, sounds.chestGameScreenOpen, sounds.chestGameGetBigReward, sounds.openChest,
        sounds.chestJump, sounds.chestLand, sounds.bigChestOpen, sounds.chestNoKeys, sounds.chestGridAppear,
        sounds.shopTabOpen, sounds.shopClose, sounds.shopSelect, sounds.shopEquip, sounds.shopBuy};
    std::set<const korvel::AudioClip*> used;
    for (const AudioGroupPtr& group : groups) {
        // Asserted rather than expected: the lines after it dereference the group and take its
        // first clip, which would be undefined on a null pointer or an empty list.
        ASSERT_TRUE(group);
        ASSERT_FALSE(group->clipList.empty());
        EXPECT_TRUE(group->mixerAttach) << group->clipList.front()->name();
        // Holds in both directions: a group with two or more clips must pick at random without
        // repeating the last, and a group with one clip must not, as it has nothing else to pick.
        EXPECT_EQ(group->type == AudioGroup::Type::RandomNotLast, group->clipList.size() > 1);
        // insert reports false when the pointer is already in the set, so a clip used by two
        // groups fails here, as does a group listed twice above.
        for (const auto& clip : group->clipList) EXPECT_TRUE(used.insert(clip.get()).second) << "shared: " << clip->name();
    }
    EXPECT_EQ(std::size(groups), 64u);
    // The 64 groups above have clips and share none, so a library of exactly 64 groups leaves none
    // over.
    EXPECT_EQ(sound::SoundLibrary::Shared().groups().size(), 64u) << "every sound made is in the catalogue";
    EXPECT_EQ(sounds.mainMenuLoop->mixerAttach, mixer.music);
    EXPECT_EQ(sounds.click->mixerAttach, mixer.ui);
    EXPECT_EQ(sounds.midAirFadeIn, 0.15f);
    EXPECT_EQ(sounds.progressbarBleepCooldown, 0.1f);
    EXPECT_EQ(sounds.currencyAnimationAudioCooldown, 0.0f);
}

TEST(SoundCatalogueTest, TheMixerExposesTheMasterVolume) {
    const sound::GameMixer mixer = sound::BuildGameMixer();
    // By arithmetic -80 dB is a gain of 0.0001, yet the checks below ask for exactly 0: the bottom
    // of the scale has to mean silence, not merely very quiet.
    ASSERT_TRUE(mixer.mixer->SetFloat("Volume", -80.0f));
    EXPECT_EQ(mixer.effects->EffectiveGain(), 0.0f);
    EXPECT_EQ(mixer.engines->EffectiveGain(), 0.0f) << "the racers' own group is under the switch too";
    EXPECT_EQ(mixer.music->parent(), mixer.master);
}

// The long sounds that carry each part of the game on their own, through their mixer groups: the menu music,
// the player's engine at full speed on the road and the wind of a jump. One loudness for the three, so going
// from the menu to a race, or from the road into the air, never jumps in level.
TEST(SoundCatalogueTest, TheMenuMusicAndTheRacesLoopsSitAtOneLoudness) {
    const sound::GameMixer mixer = sound::BuildGameMixer();
    ResourceManager::Sounds sounds;
    sound::FillSoundCatalogue(sounds, sound::SoundLibrary::Shared(), mixer);
    const auto level = [](const AudioGroup& group) {
        const auto& samples = group.clipList.front()->samples();
        double sum = 0.0;
        // Summed as double because a full-scale 16-bit sample squared is about 1.07 billion, and a
        // 32-bit integer would overflow by the third one.
        for (std::int16_t s : samples) sum += double(s) * s;
        const double rms = std::sqrt(sum / double(samples.size())) / 32768.0;
        // Decibels relative to full scale: an rms of 0.5 through a gain of 0.5 is 0.25, or about
        // -12 dB. Silence gives minus infinity, so a muted group cannot pass as close to an
        // audible one.
        return 20.0 * std::log10(rms * group.mixerAttach->EffectiveGain());
    };
    const double music = level(*sounds.mainMenuLoop);
    // 4 dB is a factor of about 1.6 in amplitude. Both loops are measured against the music, so
    // they may lie up to 8 dB from one another.
    EXPECT_NEAR(level(*sounds.driveGroundLoop), music, 4.0) << "the engine against the menu music, in dB";
    EXPECT_NEAR(level(*sounds.midAirLoop), music, 4.0) << "the wind against the menu music, in dB";
}

}  // namespace
}  // namespace dashvale::testing
