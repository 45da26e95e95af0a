// The results screen's reward model: which item is next on the reward track, its copy on the model stage,
// and claiming it for an advertisement.

#include <algorithm>
#include <string>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/GameEffect.h"
#include "ui/GameUI.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/SdkCalls.h"
#include "ui/WatchAdButton.h"
#include "vehicles/CharSkin.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/RiderAnimator.h"
#include "vehicles/TeamSkin.h"

namespace dashvale {
namespace {

constexpr float SKATE_PIVOT_HEIGHT = 0.75f;  ///< boards sit low: their spin turns about a raised middle
constexpr float CLAIM_CAMERA_SECONDS = 1.0f;
constexpr float SKIN_CHANGE_SHOW_SECONDS = 1.5f;
constexpr float CLAIM_SHAKE_DURATION = 0.4f;
constexpr float CLAIM_SHAKE_POSITION = 0.2f;
constexpr float CLAIM_SHAKE_ROTATION = 15.0f;
constexpr float PURSE_LEAD_IN = 0.25f;

// Exact, case-sensitive match: the save lists identify items by the name of their game object.
bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps a save list free of duplicates, so claiming a name that is already listed leaves the list
// as it was.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (!Holds(names, name)) names.push_back(name);
}

// Null both when there is no player and when the player has no team skin; callers pass the result
// on as it is.
const TeamSkin* PlayerTeam() {
    const Player* player = The::player.Get();
    return player ? player->teamSkin : nullptr;
}

}  // namespace

// Takes the first item, in catalogue order, whose object name is in none of the three unlocked
// lists. With a track of A, B, C, where A is in `unlockedVehicles` and C in `unlockedAdSkins`, the
// answer is B. An empty or fully unlocked track gives null, which `SetupRewardModel` turns into
// the currency reward.
const InventoryItem* LevelCompleteScreen::NextRewardCandidate(const std::vector<const InventoryItem*>& rewardItems) {
    const Var::GameSaveData& save = Var::gameSaveData;
    for (const InventoryItem* item : rewardItems) {
        if (!item || !item->gameObject()) continue;
        const std::string& name = item->gameObject()->name;
        if (Holds(save.unlockedAdSkins, name) || Holds(save.unlockedVehicles, name) ||
            Holds(save.unlockedCharSkins, name)) {
            continue;
        }
        return item;
    }
    return nullptr;
}

// Position and scale are divided by the same constant, so a model keeps its size relative to its
// offset; the rotation has no length unit and is only converted from Euler angles.
void LevelCompleteScreen::PlaceOnStage(korvel::Transform& holder, const ItemOrientation& orientation) {
    holder.SetLocalPosition(orientation.position / CANVAS_UNITS_PER_STAGE_UNIT);
    holder.SetLocalRotation(korvel::math::Euler(orientation.rotation));
    holder.SetLocalScale(korvel::Vector3(orientation.scale / CANVAS_UNITS_PER_STAGE_UNIT));
}

// Chooses the reward and leaves behind what the claim reads later: `rewardType` picks the branch
// in `ClaimSequence`, and `rewardObject` tells `WearReward` what to unlock.
void LevelCompleteScreen::SetupRewardModel() {
    std::vector<const InventoryItem*> track;
    if (const ResourceManager* resources = The::resources.Get()) {
        // The track borrows raw pointers for this call alone; the catalogue's shared pointers keep
        // the ownership.
        for (const std::shared_ptr<InventoryItem>& item : resources->rewardItems) track.push_back(item.get());
    }
    const InventoryItem* candidate = NextRewardCandidate(track);
    // Back to a neutral pose before a model goes on, so a turn or offset left on the pivot does
    // not carry over to the new one.
    if (korvel::Transform* pivot = rewardPivot.Get()) {
        pivot->SetLocalRotation(korvel::math::Identity());
        pivot->SetLocalPosition(korvel::Vector3(0.0f));
    }
    if (!candidate) {
        ShowGroup(currencyHolder, true);
        ShowGroup(currencyRewardHolder, true);
        canLosePrize = true;
        rewardType = RewardType::Currency;
        rewardObjectAnimation = false;
        // The currency model is already part of the screen, so nothing is instantiated; it still
        // gets the team skin and UI set-up below, like an item.
        rewardObject = currencyRewardObject.Get();
        if (currencyText) currencyText->text = korvel::Format("+{0}", gemReward);
    } else {
        ShowGroup(currencyHolder, false);
        ShowGroup(currencyRewardHolder, false);
        canLosePrize = false;
        rewardType = RewardType::Item;
        korvel::Transform* holder = itemRewardHolder.Get();
        InventoryItem* copy = holder ? engine().Instantiate(candidate, holder) : nullptr;
        if (copy) {
            // The name is the item's identity: `WearReward` saves it and looks the item up by it,
            // and `NextRewardCandidate` compares it with the save. Under a different name the
            // claimed item would be offered again.
            copy->gameObject()->name = candidate->gameObject()->name;
            // The copy itself sits at the identity, so the holder alone carries the orientation
            // meant for this screen.
            copy->transform()->SetLocalPosition(korvel::Vector3(0.0f));
            copy->transform()->SetLocalRotation(korvel::math::Identity());
            copy->transform()->SetLocalScale(korvel::Vector3(1.0f));
            PlaceOnStage(*holder, candidate->levelCompleteScreenOrientation);
        }
        rewardObject = copy;
        rewardObjectAnimation = false;
        // A failed copy is null, and `dynamic_cast` of null is null, so both branches are skipped
        // without a check of their own.
        if (auto* vehicle = dynamic_cast<PawnSkin*>(copy)) {
            rewardObjectAnimation = true;
            // The kind is read from the object name, case included: a name containing "Skate" gets
            // a pivot height of 0.75, any other vehicle 0.
            const bool skate = vehicle->gameObject()->name.find("Skate") != std::string::npos;
            if (korvel::Transform* centre = vehicle->centerPivot.Get()) {
                centre->SetLocalPosition(korvel::Vector3(0.0f, skate ? SKATE_PIVOT_HEIGHT : 0.0f, 0.0f));
            }
        } else if (auto* rider = dynamic_cast<CharSkin*>(copy)) {
            rider->Setup(nullptr);
        }
    }
    if (InventoryItem* model = rewardObject.Get()) {
        model->SetTeamSkin(PlayerTeam());
        model->SetupForUI(REWARD_MODEL_RENDER_QUEUE);
    }
    RefreshRewardModel();
}

// Does nothing unless the reward is a rider. The scale is set to fixed x and y values, not
// multiplied, so calling this again does not enlarge the space further; z keeps its value.
void LevelCompleteScreen::RefreshRewardModel() {
    const auto* rider = dynamic_cast<const CharSkin*>(rewardObject.Get());
    if (!rider) return;
    if (korvel::RectTransform* space = rewardObjectSpace.Get()) {
        const korvel::Vector3 scale = space->transform()->localScale();
        space->transform()->SetLocalScale(korvel::Vector3(CHAR_SKIN_SPACE_SCALE, CHAR_SKIN_SPACE_SCALE, scale.z));
    }
    const PawnSkeleton* rig = rider->skeleton.Get();
    if (RiderAnimator* pose = rig ? rig->animator.Get() : nullptr) {
        // The emote number goes in before the trigger, so it is already there when the animator
        // reacts to the win.
        pose->SetInteger(EMOTE_ID_INTEGER, CHAR_SKIN_EMOTE_ID);
        pose->SetTrigger(WIN_TRIGGER);
    }
}

// The buttons go off before the advertisement is asked for, so a second tap cannot ask for another
// meanwhile. The callback holds a `Ref`, not `this`, because the answer may come after the screen
// is gone.
void LevelCompleteScreen::AdRewardButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    ToggleButtons(false);
    const korvel::Ref<LevelCompleteScreen> self(this);
    SdkCalls::ShowRewarded(REWARDED_ITEM, [self](bool watched) {
        if (LevelCompleteScreen* screen = self.Get()) screen->OnRewardWatched(watched);
    });
}

// Only an unwatched advertisement gives the buttons back; after a watched one they stay off while
// the claim runs.
void LevelCompleteScreen::OnRewardWatched(bool watched) {
    if (!watched) {
        if (WatchAdButton* offer = getRewardButton ? getRewardButton->GetComponent<WatchAdButton>() : nullptr) {
            offer->CheckAd(false);
        }
        ToggleButtons(true);
        return;
    }
    StartCoroutine(ClaimSequence());
}

// Runs one of two endings. Currency: a 0.25 s lead-in, then the payout sequence to its end. Item:
// the camera and hide animation get 1 s, the new skin is shown for 1.5 s, and after the save and
// another 0.1 s the screen continues, about 2.6 s in all.
korvel::Routine LevelCompleteScreen::ClaimSequence() {
    const ResourceManager* resources = The::resources.Get();
    if (resources) Audio::PlayClip(resources->sounds.rewardClaim, 1.0f, 1.0f);
    // Set before the first wait, so the reward already counts as collected while the animations
    // play.
    rewardCollected = true;
    ShowGroup(rewardButtonContent, false);

    if (rewardType == RewardType::Currency) {
        co_await korvel::WaitForSeconds{PURSE_LEAD_IN};
        if (GameUI* gameUI = The::gameUI.Get()) gameUI->UnhideCurrency(true);
        korvel::GameObject* purseArea = rewardContent.Get();
        currencySequence_ = StartCoroutine(GetCurrencySequence(CurrencyType::Gems, gemReward,
                                                               purseArea ? purseArea->transform() : nullptr, true));
        co_await currencySequence_;
        co_return;
    }

    if (GameCamera* camera = The::camera.Get()) {
        // A camera without this orientation keeps the one it has.
        if (camera->skinChangeLevelCompleteOrientation) camera->currentOrientation = camera->skinChangeLevelCompleteOrientation;
    }
    if (korvel::UiAnimator* screenAnimator = animator.Get()) screenAnimator->SetTrigger(HIDE_TRIGGER);
    co_await korvel::WaitForSeconds{CLAIM_CAMERA_SECONDS};

    // Comes after the camera wait so that the change happens in view.
    WearReward();
    co_await korvel::WaitForSeconds{SKIN_CHANGE_SHOW_SECONDS};
    // Must follow `WearReward`, which puts the new names into the save data, and come before
    // `Continue` moves on.
    Var::gameSaveData.Save();
    co_await korvel::WaitForSeconds{0.1f};
    Continue();
}

// Plays the effects, then records the item, then dresses the player. The save data is written
// ahead of the catalogue lookup, so the unlock stands even if the item is not found there or there
// is no player.
void LevelCompleteScreen::WearReward() {
    const ResourceManager* resources = The::resources.Get();
    Player* player = The::player.Get();
    if (resources) Audio::PlayClip(resources->sounds.skinChange, 1.0f, 1.0f);
    const GameEffect* sparkle = resources ? resources->effects.skinChange.Get() : nullptr;
    if (sparkle && player) {
        if (GameEffect* effect = engine().Instantiate(sparkle, player->transform()->position(), korvel::math::Identity())) {
            if (player->teamSkin) effect->SetParticleColor(player->teamSkin->color);
        }
    }
    if (GameCamera* camera = The::camera.Get()) camera->Shake(CLAIM_SHAKE_DURATION, CLAIM_SHAKE_POSITION, CLAIM_SHAKE_ROTATION);

    const InventoryItem* model = rewardObject.Get();
    if (!model) return;
    const std::string name = model->gameObject()->name;
    Var::GameSaveData& save = Var::gameSaveData;
    const bool vehicle = dynamic_cast<const PawnSkin*>(model) != nullptr;
    // The type decides both the list and the "current" field, so a new vehicle leaves the chosen
    // rider alone and the other way round.
    if (vehicle) {
        AddOnce(save.unlockedVehicles, name);
        save.currentSkinName = name;
    } else if (dynamic_cast<const CharSkin*>(model)) {
        AddOnce(save.unlockedCharSkins, name);
        save.currentCharSkinName = name;
    }
    SdkCalls::ItemAcquired(name);
    // The player gets the catalogue's item, not the stage copy, which hangs under this screen's
    // holder.
    const InventoryItem* worn = resources ? resources->GetRewardItem(name) : nullptr;
    if (!worn) {
        korvel::Log::Error("The reward item ", name, " is not in the catalogue");
        return;
    }
    if (!player) return;
    if (const auto* skin = dynamic_cast<const PawnSkin*>(worn)) {
        player->SetSkin(skin);
    } else if (const auto* rider = dynamic_cast<const CharSkin*>(worn)) {
        player->SetSkin(rider);
    }
}

}  // namespace dashvale
