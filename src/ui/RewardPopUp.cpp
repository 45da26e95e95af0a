/*
 * Presents a reward, either a currency purse or a skin, and hands it over when the player claims
 * it. Setup opens the pop-up, chooses the model and starts OpenSequence, which brings up the claim
 * button after a delay. ClaimReward then replaces that sequence with ClaimRewardSequence, where
 * the two kinds part: a purse plays the counter's animation, a skin is granted, put on and
 * celebrated. sequence_ holds the running coroutine, reward_ the item on offer and rewardType the
 * branch to take. Close saves and lets go of the reward.
 */
#include "ui/RewardPopUp.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/GameEffect.h"
#include "services/GameEffectPooledObject.h"
#include "services/ObjectPooling.h"
#include "shop/Ownership.h"
#include "shop/PlayerWardrobe.h"
#include "shop/ShopAdvertising.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"
#include "ui/GameUI.h"
#include "ui/MainMenu.h"
#include "vehicles/CharSkin.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/RiderAnimator.h"
#include "vehicles/TeamSkin.h"

namespace dashvale {
namespace {

constexpr float CLAIM_APPLY_WAIT = 0.5f;        ///< s between the claim and the skin going on
constexpr float PURSE_CLOSE_DELAY = 1.5f;       ///< s before the purse's pop-up closes, plus a share per icon
constexpr float PURSE_CLOSE_PER_ICON = 0.02f;
constexpr int MAX_ICONS = 40;
constexpr float PURSE_WAIT = 1.0f;
constexpr float HINT_DELAY = 1.2f;
constexpr float SKIN_SHOW_WAITS[] = {0.5f, 1.0f};
constexpr float CAMERA_RETURN_WAIT = 0.75f;
constexpr float SHAKE_SECONDS = 0.4f;
constexpr float SHAKE_POSITION = 0.2f;
constexpr float SHAKE_ROTATION = 15.0f;

void Show(const korvel::Ref<korvel::GameObject>& object, bool shown) {
    if (korvel::GameObject* target = object.Get()) target->SetActive(shown);
}

void Show(const korvel::Ref<korvel::RectTransform>& rect, bool shown) {
    if (korvel::RectTransform* target = rect.Get()) target->gameObject()->SetActive(shown);
}

// Null when either the UI or its main menu is missing, so callers test the result.
MainMenu* Menu() {
    const GameUI* gameUI = The::gameUI.Get();
    return gameUI ? gameUI->mainMenu.Get() : nullptr;
}

// Read from the current configuration at each call: once for the text in Setup and again at the
// claim.
int PurseAmount() { return GameConfigSource::Current().menuAttentionButtonGemCount; }

}  // namespace

void RewardPopUp::Setup(const InventoryItem& reward) {
    Open(true, true);
    reward_ = &reward;
    if (korvel::RectTransform* pivot = rewardPivot.Get()) {
        // LateUpdate turns and lifts the pivot for vehicles, so an earlier reward may have left it
        // out of place.
        pivot->transform()->SetLocalRotation(korvel::math::Identity());
        pivot->transform()->SetLocalPosition(korvel::Vector3(0.0f));
    }
    Show(claimButton, false);
    if (MainMenu* menu = Menu()) menu->HideTutorial();
    // The model of the previous reward goes first, so copies do not pile up under the holder.
    if (korvel::GameObject* old = itemCopy_.Get()) engine().Destroy(old);
    itemCopy_ = nullptr;
    // Undoes the scale that RefreshRewardObject sets for riders.
    if (korvel::RectTransform* space = rewardObjectSpace.Get()) space->transform()->SetLocalScale(korvel::Vector3(1.0f));

    // The runtime type decides: whatever is not a currency item takes the skin path.
    const bool purse = dynamic_cast<const CurrencyInventoryItem*>(&reward) != nullptr;
    Show(currencyTextHolder, purse);
    if (korvel::Text* name = title.Get()) name->text = purse ? std::string() : reward.gameObject()->name;
    if (purse) {
        rewardType = RewardType::Currency;
        Show(currencyRewardHolder, true);
        rewardObject = currencyRewardObject.Get();
        if (korvel::Text* amount = currencyText.Get()) amount->text = "+" + std::to_string(PurseAmount());
        rewardObjectAnimation = false;
    } else {
        rewardType = RewardType::Item;
        Show(currencyRewardHolder, false);
        ShowItem(reward);
    }
    RefreshRewardObject();
    // An OpenSequence left from an earlier Setup would show the claim button too soon for this
    // reward.
    StopCoroutine(sequence_);
    sequence_ = StartCoroutine(OpenSequence());
}

// Shows a copy, so posing, tinting and fading the model leave the original item alone. Without a
// holder nothing is made.
void RewardPopUp::ShowItem(const InventoryItem& item) {
    korvel::RectTransform* holder = itemRewardHolder.Get();
    if (!holder) return;
    const std::string& name = item.gameObject()->name;
    korvel::GameObject* copy = engine().Instantiate(item.gameObject(), holder->transform());
    // Set explicitly, so the copy carries the item's own name whatever Instantiate gave it.
    copy->name = name;
    copy->transform()->SetLocalPosition(korvel::Vector3(0.0f));
    copy->transform()->SetLocalRotation(korvel::math::Identity());
    copy->transform()->SetLocalScale(korvel::Vector3(1.0f));
    copy->SetActive(true);
    itemCopy_ = copy;
    rewardObject = copy->GetComponent<InventoryItem>();
    const ItemOrientation& pose = item.levelCompleteScreenOrientation;
    korvel::Transform* node = holder->transform();
    // The item's pose goes on the holder, replacing that of the item before, while the copy keeps
    // a neutral transform inside it.
    node->SetLocalPosition(pose.position);
    node->SetLocalEulerAngles(pose.rotation);
    node->SetLocalScale(korvel::Vector3(pose.scale));
    const bool vehicle = dynamic_cast<const PawnSkin*>(&item) != nullptr;
    rewardObjectAnimation = vehicle;
    if (vehicle) {
        // Boards lie flat: lifted, they turn about their middle.
        const bool board = name.find("Skate") != std::string::npos;
        // The lift goes on the copy because the holder carries the item's pose and the pivot's
        // position is rewritten each frame by LateUpdate.
        copy->transform()->SetLocalPosition(korvel::Vector3(0.0f, board ? SKATE_PIVOT_HEIGHT : 0.0f, 0.0f));
    } else if (auto* rider = dynamic_cast<CharSkin*>(rewardObject.Get())) {
        rider->Setup(nullptr);
    }
    if (GameCamera* camera = The::camera.Get()) {
        const GameLogic* logic = The::gameLogic.Get();
        const bool mainMenu = logic && logic->CurrentGameState() == GameLogic::GameState::MainMenu;
        // Without a game logic the level-complete framing is used. An unset framing leaves the
        // camera as it is.
        if (auto framing = mainMenu ? camera->skinChangeMainMenuOrientation : camera->skinChangeLevelCompleteOrientation) {
            camera->currentOrientation = framing;
        }
    }
}

void RewardPopUp::RefreshRewardObject() {
    InventoryItem* model = rewardObject.Get();
    if (!model) return;
    const Player* player = The::player.Get();
    model->SetTeamSkin(player ? player->teamSkin : nullptr);
    model->SetupForUI(UI_RENDER_QUEUE);
    auto* rider = dynamic_cast<CharSkin*>(model);
    if (!rider) return;
    if (korvel::RectTransform* space = rewardObjectSpace.Get()) {
        // Only x and y change and z is kept. The scale is set, not multiplied, so calling this
        // again does not enlarge the rider further.
        const korvel::Vector3 scale = space->transform()->localScale();
        space->transform()->SetLocalScale(korvel::Vector3(RIDER_SPACE_SCALE, RIDER_SPACE_SCALE, scale.z));
    }
    const PawnSkeleton* rig = rider->skeleton.Get();
    if (RiderAnimator* pose = rig ? rig->animator.Get() : nullptr) {
        pose->SetInteger(EMOTE_ID_INTEGER, RIDER_EMOTE);
        pose->SetTrigger(WIN_TRIGGER);
    }
}

korvel::Routine RewardPopUp::OpenSequence() {
    co_await korvel::WaitForSeconds{CLAIM_BUTTON_DELAY};
    Show(claimButton, true);
    if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.rewardPopup);
}

void RewardPopUp::ClaimReward() {
    // Only once the claim button shows: not in the first moments, and not twice.
    const korvel::GameObject* button = claimButton.Get();
    // A pop-up without a claim button skips the button test and needs only to be open with a
    // reward.
    if (!open || !reward_ || (button && !button->activeSelf())) return;
    StopCoroutine(sequence_);
    sequence_ = StartCoroutine(ClaimRewardSequence());
}

korvel::Routine RewardPopUp::ClaimRewardSequence() {
    const bool purse = rewardType == RewardType::Currency;
    // Hiding the button is also what makes ClaimReward turn down a second press while this
    // sequence runs.
    Show(claimButton, false);
    // A skin's pop-up animates away while the skin goes on the player.
    if (!purse && animator) animator->SetTrigger(CLOSE_TRIGGER);
    co_await korvel::WaitForSeconds{CLAIM_APPLY_WAIT};
    // Read after the wait, since Close may have cleared reward_ in the meantime.
    const InventoryItem* reward = reward_.Get();
    if (!purse && reward) GrantSkin(*reward);
    if (purse) {
        const int amount = PurseAmount();
        GameUI* gameUI = The::gameUI.Get();
        const CurrencyInventoryItem* ownPurse = currencyRewardObject.Get();
        if (CurrencyUI* counter = gameUI ? gameUI->currency.Get() : nullptr) {
            // Without a purse object, gems and the counter's own transform stand in for its type
            // and transform.
            counter->PlayCurrencyAnimation(ownPurse ? ownPurse->currencyType : CurrencyType::Gems, amount,
                                           ownPurse ? *ownPurse->transform() : *counter->transform(), false, -20.0f,
                                           true);
        }
        // Limits the extra delay: an amount of 100 counts as 40 icons, a negative one as 0.
        const float icons = static_cast<float>(std::clamp(amount, 0, MAX_ICONS));
        // Runs beside this sequence. Ten icons give 1.5 + 0.02 × 10 = 1.7 s and 40 give 2.3 s,
        // while this sequence reaches its own Close after 1 + 0.75 = 1.75 s, so either may come
        // first.
        StartCoroutine(CloseSequence(PURSE_CLOSE_DELAY + PURSE_CLOSE_PER_ICON * icons));
        co_await korvel::WaitForSeconds{PURSE_WAIT};
    } else {
        if (const ShopScreen* shop = MenuScreen::FindMenuScreen<ShopScreen>()) {
            for (const korvel::Ref<ShopTab>& tab : shop->shopTabs) {
                // Has to follow GrantSkin, so that the tabs are refreshed against the new
                // ownership.
                if (tab) tab->RefreshItems();
            }
        }
        // Also runs alongside: the hints are due after 1.2 s, ahead of the close at 0.5 + 1.0 +
        // 0.75 = 2.25 s.
        if (GameLogic* logic = The::gameLogic.Get()) logic->StartCoroutine(ShowTutorialSequence(HINT_DELAY));
        CelebrateOnPlayer();
        for (float wait : SKIN_SHOW_WAITS) co_await korvel::WaitForSeconds{wait};
    }
    if (GameCamera* camera = The::camera.Get()) {
        // ShowItem replaced the camera's framing for the reward; reporting the current state again
        // lets the camera choose its own.
        if (const GameLogic* logic = The::gameLogic.Get()) camera->GameStateChanged(logic->CurrentGameState());
    }
    co_await korvel::WaitForSeconds{CAMERA_RETURN_WAIT};
    // The skin's close animation has already played.
    Close(purse);
}

// Records the skin as owned and current, then puts it on the player. Whatever is not a CharSkin is
// treated as a vehicle. The changed save is written when the pop-up closes.
void RewardPopUp::GrantSkin(const InventoryItem& item) {
    Var::GameSaveData& save = Var::gameSaveData;
    const std::string& name = item.gameObject()->name;
    // Does nothing when the name is not in the list.
    std::erase(save.unlockedAdSkins, name);
    if (dynamic_cast<const CharSkin*>(&item)) {
        Ownership::Own(save.unlockedCharSkins, name);
        save.currentCharSkinName = name;
        ShopAdvertising::TrackItemAcquired(name);
        PlayerWardrobe::WearCharSkin(name);
    } else {
        Ownership::Own(save.unlockedVehicles, name);
        save.currentSkinName = name;
        ShopAdvertising::TrackItemAcquired(name);
        PlayerWardrobe::WearVehicle(name);
    }
}

void RewardPopUp::CelebrateOnPlayer() {
    const ResourceManager* resources = The::resources.Get();
    // Without resources the whole celebration is skipped, the camera shake included.
    if (!resources) return;
    Audio::PlayClip(resources->sounds.skinChange);
    const Player* player = The::player.Get();
    ObjectPooling* pool = ObjectPooling::Instance.Get();
    // The effect needs a player to stand at and a pool to come from; the sound and the shake do
    // without both.
    if (const GameEffect* effect = resources->effects.skinChange.Get(); effect && player && pool) {
        GameEffectPooledObject* made = pool->GetEffectObject(effect, player->transform()->position());
        GameEffect* shown = made ? made->tempEffect.Get() : nullptr;
        if (shown && player->teamSkin) shown->SetParticleColor(player->teamSkin->color);
    }
    if (GameCamera* camera = The::camera.Get()) camera->Shake(SHAKE_SECONDS, SHAKE_POSITION, SHAKE_ROTATION);
}

korvel::Routine RewardPopUp::CloseSequence(float delay) {
    co_await korvel::WaitForSeconds{delay};
    if (MainMenu* menu = Menu()) menu->ShowTutorial();
    Close(true);
}

// Touches no member after the wait, because it runs on the game logic and not on this pop-up.
korvel::Routine RewardPopUp::ShowTutorialSequence(float delay) {
    co_await korvel::WaitForSeconds{delay};
    if (MainMenu* menu = Menu()) menu->ShowTutorial();
}

void RewardPopUp::Close(bool useAnimation) {
    // Saves only if still open on entry, so a second Close, as a purse can get from its two
    // sequences, does not save again.
    if (open) Var::gameSaveData.Save();
    MenuScreen::Close(useAnimation);
    // The reward is dropped only once the base class has really marked the screen closed.
    if (!open) reward_ = nullptr;
}

void RewardPopUp::LateUpdate() {
    const korvel::CanvasGroup* group = canvasGroup.Get();
    // The model has to be faded along with the pop-up's canvas group; without a group it stays
    // fully visible.
    if (InventoryItem* model = rewardObject.Get()) model->SetVisibility(group ? group->alpha : 1.0f);
    if (!rewardObjectAnimation) return;
    korvel::RectTransform* pivot = rewardPivot.Get();
    if (!pivot) return;
    const float clock = korvel::Time::time;
    // Angle and height come from the clock and are not added up per frame, so the frame rate does
    // not change the motion, and the height stays within BOB_HEIGHT of zero.
    pivot->transform()->SetLocalEulerAngles(korvel::Vector3(0.0f, SPIN_SPEED * clock, 0.0f));
    pivot->transform()->SetLocalPosition(korvel::Vector3(0.0f, BOB_HEIGHT * std::sin(BOB_SPEED * clock), 0.0f));
}

void RewardPopUp::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(currencyRewardObject);
    visit(claimButton);
    visit(currencyTextHolder);
    visit(rewardObjectSpace);
    visit(itemRewardHolder);
    visit(currencyRewardHolder);
    visit(rewardPivot);
    visit(currencyText);
    visit(rewardObject);
    visit(reward_);
    visit(itemCopy_);
}

}  // namespace dashvale
