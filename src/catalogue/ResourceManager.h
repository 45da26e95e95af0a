#pragma once

#include "korvel/core/Component.h"
#include "services/AudioGroup.h"

namespace dashvale {

/// The game's catalogue of assets by role. For now it carries the sound catalogue; the rest of the catalogue
/// joins it in declaration order as the systems that read it arrive.
class ResourceManager final : public korvel::Component {
public:
    /// One sound group per game event, and the few timings that go with them, in the catalogue's order.
    struct Sounds {
        AudioGroupPtr mainMenuLoop, slowMotion, chargePower, raceWon, raceLost, raceStart, speedBoostCharge,
            speedBoostRamp, landingBoost, rampTakeOff, vehicleLandSoft, vehicleLandHard, vehicleKilled,
            vehicleCollsion, enterWater, enterWaterHard, leaveWater, driveGroundLoop, skiddingLoop, driveWaterLoop,
            midAirLoop;
        float midAirFadeIn = 0.15f;   ///< s
        float midAirFadeOut = 0.15f;  ///< s
        AudioGroupPtr drawSwords, swordSwing, startCarEngine, carFlip, throwObject, grabObject, pawnFall, skinChange,
            currencyExplosion, collectCoin, currencyCount, collectMagnet, collectCoinWithMagnet, collectSwords,
            collectChestKey, countChestKey, getCrown, loseCrown, click, upgrade, notEnoughCoins, progressBarBleep,
            fastSwish, awaySwish, rewardPopup, gameCompRewardCountAppear, rewardProgressAppear, rewardZoomIn,
            rewardClaim;
        float progressbarBleepCooldown = 0.1f;      ///< s
        float currencyAnimationAudioCooldown = 0.0f;  ///< s
        AudioGroupPtr chestAttention, chestGameScreenOpen, chestGameGetBigReward, openChest, chestJump, chestLand,
            bigChestOpen, chestNoKeys, chestGridAppear, shopTabOpen, shopClose, shopSelect, shopEquip, shopBuy;
    };

    Sounds sounds;
};

}  // namespace dashvale
