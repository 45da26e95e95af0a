#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ContentSet.h"
#include "catalogue/Level.h"
#include "items/Coin.h"
#include "items/KeyPickup.h"
#include "items/PowerupItem.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/render/Material.h"
#include "korvel/ui/Sprite.h"
#include "save/CurrencyType.h"
#include "services/AudioGroup.h"
#include "track/TrackPiece.h"
#include "world/Environment.h"

namespace korvel {
class GameObject;
}

namespace dashvale {

class CharSkin;
class CurrencyInventoryItem;
class GameEffect;
class InventoryItem;
class MeleeRing;
class Opponent;
class PawnSkin;
class Player;
class RewardObject;
class TeamSkin;

/// The game's catalogue: every template, effect, sound, sprite, skin list and content set the code asks for
/// by role, and the one content decision of the game, which content set a level is built from. Registers
/// itself as `The::resources`.
class ResourceManager final : public korvel::Component {
public:
    struct Templates {
        korvel::Ref<GameEffect> KeyUI;  ///< the flying key of the keys display
        korvel::Ref<korvel::GameObject> UICoin, UIGem;  ///< flying currency icons
        korvel::Ref<Player> player;
        korvel::Ref<Opponent> opponent;
        korvel::Ref<RewardObject> crownPawnReward;  ///< the leader's crown
        korvel::Ref<Coin> coin;
        korvel::Ref<KeyPickup> key;
        std::vector<korvel::Ref<PowerupItem>> powerUps;
        std::shared_ptr<CurrencyInventoryItem> coinPounch, gemPounch;  ///< bundles whose previews the shop shows
    };

    struct Effects {
        korvel::Ref<GameEffect> coinCollect, explosion, pawnExplosion, boostEffect, skinChange, confettiLoop;
    };

    struct Weapons {
        korvel::Ref<MeleeRing> meleeRing;
    };

    struct Materials {
        korvel::MaterialPtr whiteFlash;  ///< the hit flash
    };

    using CurrencyTypeIcons = std::map<CurrencyType, korvel::SpritePtr>;

    struct Sprites {
        struct Shop {
            korvel::SpritePtr availableNormalBackground, availableSelectedBackground, buyableNormalBackground,
                buyableSelectedBackground, inUseNormalBackground;
            CurrencyTypeIcons currencyTypeIcons;
            korvel::SpritePtr vehicleSkinIcon, charSkinIcon, emoteIcon;
        };

        korvel::SpritePtr settingsButtonEnabled, settingsButtonDisabled, activeUpgradeButton, inactiveUpgradeButton,
            adUpgradeButton, coinIcon, inactiveCoinIcon;
        Shop shop;
    };

    struct Levels {
        std::vector<LevelPtr> tutorialLevels;
    };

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

    Templates templates;
    Effects effects;
    Weapons weapons;
    Sprites sprites;
    Materials materials;
    Sounds sounds;
    std::vector<EnvironmentPtr> environments;       ///< progression order; the save's `environmentId` indexes it
    std::vector<EnvironmentPtr> bonusEnvironments;  ///< one is drawn for each transition level
    std::vector<korvel::Ref<TrackPiece>> defaultTrackPieces;  ///< templates, one per shape
    std::vector<Environment::TrackGeometrySkin> defaultGeometrySkins;  ///< fallback skins per shape
    Environment::PropGraphics defaultPropGraphics;
    ContentSetPtr allContent = std::make_shared<ContentSet>();  ///< every content a remote set may name
    Levels levels;
    std::vector<ContentSetPtr> bonusLevelContentSets;
    std::vector<ContentSetPtr> trackPieceContentSets;
    std::vector<ContentSetPtr> finishLineContentSets;
    std::vector<std::shared_ptr<PawnSkin>> allSkins;
    std::vector<std::shared_ptr<CharSkin>> allCharSkins;
    std::vector<std::shared_ptr<TeamSkin>> teamSkins;
    std::vector<std::shared_ptr<InventoryItem>> rewardItems;
    std::vector<std::shared_ptr<InventoryItem>> chestGamePrizes;
    std::vector<std::string> userNames;  ///< opponent names
    std::vector<std::string> congratsTexts, killTexts;

    void Awake() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The first piece template of that shape; none, with the error logged, when there is none.
    const TrackPiece* GetTrackPiece(TrackPiece::TrackShapeType shape) const;
    /// The current environment variation's skin for the shape, else the default one, else none.
    const Environment::TrackGeometrySkin* GetTrackGeometrySkin(TrackPiece::TrackShapeType shape) const;
    const Environment::TrackGeometrySkin* GetDefaultsTrackGeometrySkin(TrackPiece::TrackShapeType shape) const;
    /// The track material of the current variation's skin for the shape; none without one.
    korvel::MaterialPtr GetTrackPieceMaterialFromSkinPool(TrackPiece::TrackShapeType shape) const;
    /// The content set of the level about to be built: bonus, remote or built-in sets.
    ContentSetPtr GetCurrentContentSet() const;
    ContentSetPtr GetCurrentFinishLineContentSet() const;
    /// The most advanced set the overall level has reached, or the randomized rotation past the last one.
    static ContentSetPtr GetContentSet(const std::vector<ContentSetPtr>& contentSetList, bool finishLine);
    static ContentSetPtr GetContentSetFromRandomizedList(const std::vector<ContentSetPtr>& contentSetList,
                                                         int lastContentSetLevel);
    /// The remote tutorial levels when there are any, else the built-in ones.
    const std::vector<LevelPtr>& GetTutorialLevels() const;
    static const std::vector<LevelPtr>& TutorialLevelsInPlay(const std::vector<LevelPtr>& builtIn);
    /// The reward item of that exact object name; none when the reward track has none.
    const InventoryItem* GetRewardItem(std::string_view itemName) const;
};

}  // namespace dashvale
