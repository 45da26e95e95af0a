// Opening chests, the prize choice, the main-prize panel, more keys and the attention the closed chests draw.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/The.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/math/Random.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "save/UpgradeType.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "ui/CatalogueSound.h"
#include "ui/ChestButton.h"
#include "ui/ChestGameScreen.h"
#include "ui/GameUI.h"
#include "ui/KeyIndicator.h"
#include "ui/SdkCalls.h"
#include "korvel/math/NumberFormat.h"
#include "ui/WatchAdButton.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

constexpr float REVEAL_DELAY = 0.4f;        ///< s from the tap to the chest's content showing
constexpr float COIN_FLIGHT_DELAY = 0.3f;
constexpr float CHEST_COINS_POS_Z = -20.0f;
constexpr float PURSE_COINS_POS_Z = -60.0f;
constexpr float MAIN_PRIZE_BLOCK = 0.5f;    ///< s taps are refused before the prize panel shows
// The claimed purse holds its panel open for 2 s plus 0.035 s for each coin icon, counted up to
// 40. Ten coins give 2.35 s, and 40 or more give 3.4 s.
constexpr float CLAIM_BASE_SECONDS = 2.0f;
constexpr float CLAIM_SECONDS_PER_ICON = 0.035f;
constexpr int CLAIM_MAX_ICONS = 40;
constexpr float END_BUTTONS_DELAY = 2.5f;
constexpr float ATTENTION_STEP = 0.1f;      ///< s between chests wiggling in turn
constexpr float ATTENTION_AFTER_OPEN = 4.0f;

void Click() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
}

// Null while there is no game UI or it has no counter, so callers test the result before paying
// through it.
CurrencyUI* Counter() {
    GameUI* gameUI = The::gameUI.Get();
    return gameUI ? gameUI->currency.Get() : nullptr;
}

/// Fractions of a coin reach the balance at once; the whole coins fly (none for an amount below one).
int AddFractionKeepWhole(double coins) {
    // An amount of 12.5 adds 0.5 to the balance here and returns 12, which the caller hands to
    // PlayCurrencyAnimation to be paid. A result that is infinite or not a number pays nothing,
    // and a whole part too big for an int is capped, since casting it would be undefined.
    if (!std::isfinite(coins)) return 0;
    const double whole = std::floor(coins);
    Var::gameSaveData.AddCurrency(CurrencyType::Coins, coins - whole);
    if (whole <= 0.0) return 0;
    return whole >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(whole);
}

// Null when the resources or the purse template are not there; the caller then sets an empty
// sprite.
korvel::SpritePtr PursePicture() {
    const ResourceManager* resources = The::resources.Get();
    const InventoryItem* purse = resources ? resources->templates.coinPounch.get() : nullptr;
    return purse ? purse->previewImage : nullptr;
}

// Keeps the saved unlock lists free of duplicates and in the order the items were won.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

bool ChestGameScreen::MainPrizeComesNow(const PrizeOdds& odds, float r, bool last) {
    // In a phase that may hold the main prize, a draw below 0.5 wins and the last key wins
    // whatever the draw. The three chests of such a phase therefore carry it with chances of 1/2,
    // 1/4 and 1/4.
    const bool chance = r < 0.5f || last;
    // Before the first advertisement the prize needs rewardInFirstTry, and between the two
    // rewardInSecondTry. After both no flag is asked, so the third phase always gives it by its
    // last key.
    if (!odds.firstAdWatched) return chance && odds.rewardInFirstTry && !odds.secondAdWatched;
    if (!odds.secondAdWatched) return chance && odds.rewardInSecondTry;
    return chance;
}

ChestGameScreen::ChestPrizeType ChestGameScreen::TakeOrdinaryPrize(std::vector<ChestPrizeType>& prizes) {
    if (prizes.empty()) return ChestPrizeType::Currency;
    // Coins go first, so the main prize stays in the list as long as possible: {Skin, Currency}
    // gives Currency, and the next call gives Skin.
    const auto coins = std::find(prizes.begin(), prizes.end(), ChestPrizeType::Currency);
    const auto taken = coins != prizes.end() ? coins : prizes.begin();
    const ChestPrizeType prize = *taken;
    prizes.erase(taken);
    return prize;
}

bool ChestGameScreen::CheckOpened() const {
    // True means that a chest is still closed, despite the name; EndButtonsSequence relies on this
    // to choose between more keys and continue. Empty references do not count as closed.
    return std::any_of(chestButtons.begin(), chestButtons.end(),
                       [](const korvel::Ref<ChestButton>& chest) { return chest && !chest->opened; });
}

void ChestGameScreen::TryOpenChest(ChestButton& chest) {
    // Taps on an open chest, or while canOpenChests is off, are dropped without sound or
    // animation. Only a closed chest tapped without keys gets the refusal below.
    if (chest.opened || !canOpenChests) return;
    if (keyCount <= 0) {
        chest.Play(ChestButton::RESIST_ID);
        if (korvel::UiAnimator* offer = moreKeysButtonAnimator.Get()) offer->SetTrigger(ATTENTION_ID);
        PlayCatalogueSound(&ResourceManager::Sounds::chestNoKeys);
        return;
    }
    StopChestAttention();
    Click();
    PlayCatalogueSound(&ResourceManager::Sounds::openChest);
    // Marked before the reveal routine starts, so a second tap during the 0.4 s delay is turned
    // away above and cannot spend another key on this chest.
    chest.opened = true;
    chest.Play(ChestButton::OPEN_ID);
    StartCoroutine(OpenChestSequence(korvel::Ref<ChestButton>(&chest)));
}

void ChestGameScreen::RemoveKeys() {
    // Lowering the count first makes it the index of the icon to switch off: going from 3 keys to
    // 2 switches off icon 2. The range check covers a screen with fewer icons than keys.
    --keyCount;
    if (keyCount >= 0 && keyCount < static_cast<int>(keyIndicators.size())) {
        if (KeyIndicator* key = keyIndicators[static_cast<std::size_t>(keyCount)].Get()) key->SetInactive();
    }
}

korvel::Routine ChestGameScreen::OpenChestSequence(korvel::Ref<ChestButton> chest) {
    RemoveKeys();
    co_await korvel::WaitForSeconds{REVEAL_DELAY};
    // The chest may be destroyed during the wait, so the reference is tested again before use.
    if (!chest) co_return;
    chest->Reveal();
    // RemoveKeys has already run, so a count of 0 here means this chest took the phase's last key.
    const ChestPrizeType prize = OpenChest(keyCount <= 0);
    if (prize == ChestPrizeType::Currency) {
        if (korvel::GameObject* row = chest->rewards.currency.Get()) row->SetActive(true);
        if (currentAmount.empty()) {
            korvel::Log::Warning("The chest game has no coin amounts: a coin chest opens empty");
        } else {
            const int drawn = currentAmount[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(currentAmount.size())))];
            const float coins = ChestCoins(drawn, Var::gameSaveData.flipRewardUpgradeLevel);
            if (korvel::Text* amount = chest->rewards.currencyAmount.Get()) amount->text = korvel::math::GetNumberWithSuffix(coins);
            // The label shows the full amount, while the balance gets only the fraction now. The
            // whole coins follow after the flight delay, through the counter.
            const int whole = AddFractionKeepWhole(coins);
            co_await korvel::WaitForSeconds{COIN_FLIGHT_DELAY};
            // The counter is looked up only after the wait and the chest is tested once more,
            // because either may have gone in the meantime.
            if (CurrencyUI* counter = Counter(); counter && chest) {
                counter->PlayCurrencyAnimation(CurrencyType::Coins, whole, *chest->transform(), false, CHEST_COINS_POS_Z, true);
            }
        }
    } else if (korvel::Image* preview = chest->rewards.bestItemPreview.Get()) {
        preview->sprite = prize == ChestPrizeType::Skin && skinToWin ? skinToWin->previewImage : PursePicture();
        preview->gameObject()->SetActive(true);
    }
    // Opening the chest stopped the wiggling, and this starts it again 4 s later. After the last
    // key ChestAttention returns at once, so the closed chests then stay still.
    DelayedChestAttention(ATTENTION_AFTER_OPEN);
}

ChestGameScreen::ChestPrizeType ChestGameScreen::OpenChest(bool last) {
    if (!mainPrizeReceived) {
        const float r = korvel::Random::value();
        const PrizeOdds odds{rewardInFirstTry, rewardInSecondTry, firstAdWatched, secondAdWatched};
        const bool now = MainPrizeComesNow(odds, r, last);
        // The first-play flag is cleared only when the main prize is granted in the second phase,
        // between the two advertisements.
        if (now && firstAdWatched && !secondAdWatched) Var::gameSaveData.chestGameFirstPlay = false;
        // The purse is looked for before the skin, and the first one found is taken out of the
        // list. mainPrizeReceived then skips this block, so later chests use the ordinary choice.
        for (ChestPrizeType main : {ChestPrizeType::BigCurrency, ChestPrizeType::Skin}) {
            const auto found = std::find(prizes.begin(), prizes.end(), main);
            if (!now || found == prizes.end()) continue;
            prizes.erase(found);
            mainPrizeReceived = true;
            // Stops end buttons that are still waiting from coming up over the prize panel. When
            // this was the last key, ClaimSequence brings them up after the claim instead.
            StopCoroutine(endButtonsRoutine_);
            StartCoroutine(MainPrizeSequence(main));
            return main;
        }
    }
    const ChestPrizeType prize = TakeOrdinaryPrize(prizes);
    if (prize != ChestPrizeType::Currency) {
        StopCoroutine(endButtonsRoutine_);
        StartCoroutine(MainPrizeSequence(prize));
        return prize;
    }
    // Coins from the last key open no panel, so the end of the phase is started here.
    if (last) {
        ShowEndButtons(false);
        ShowObject(chooseChest, false);
    }
    return prize;
}

korvel::Routine ChestGameScreen::MainPrizeSequence(ChestPrizeType prize) {
    // TryOpenChest refuses taps during this half second, so no further chest opens between the
    // winning one and its panel.
    canOpenChests = false;
    co_await korvel::WaitForSeconds{MAIN_PRIZE_BLOCK};
    canOpenChests = true;
    ShowBigReward(prize);
}

void ChestGameScreen::ShowBigReward(ChestPrizeType prize) {
    if (prize == ChestPrizeType::Currency) return;
    PlayCatalogueSound(&ResourceManager::Sounds::chestGameGetBigReward);
    ShowObject(bigReward, true);
    ShowObject(claimButton.Get(), true);
    if (korvel::UiAnimator* panel = bigRewardAnimator.Get()) panel->SetTrigger(OPEN_TRIGGER);
    korvel::Image* preview = bigRewardPreview.Get();
    if (prize == ChestPrizeType::Skin) {
        if (preview && skinToWin) preview->sprite = skinToWin->previewImage;
        // The skin is unlocked and saved as the panel opens, not on the claim. This branch leaves
        // coinsWonAmount alone, and ClaimSequence pays only when that is above zero.
        UnlockSkin();
        ShowObject(bigRewardCurrency, false);
        ShowObject(bigRewardHeader, true);
        return;
    }
    if (preview) preview->sprite = PursePicture();
    ShowObject(bigRewardCurrency, true);
    ShowObject(bigRewardHeader, false);
    coinsWonAmount = BigPurseCoins(GameConfigSource::Current().bigRewardCurrency, Var::GetUpgradeValue(UpgradeType::CoinBonus));
    if (korvel::Text* amount = bigRewardCurrencyText.Get()) amount->text = korvel::math::GetNumberWithSuffix(coinsWonAmount);
}

void ChestGameScreen::UnlockSkin() {
    // The game object's name is the key under which the item is saved, so an item without an
    // object cannot be unlocked.
    if (!skinToWin || !skinToWin->gameObject()) return;
    const std::string& name = skinToWin->gameObject()->name;
    Var::GameSaveData& save = Var::gameSaveData;
    // The item's class decides which list it joins, and the new skin also becomes the current one.
    // An item of neither class changes no list but is still reported.
    if (dynamic_cast<const CharSkin*>(skinToWin)) {
        AddOnce(save.unlockedCharSkins, name);
        save.currentCharSkinName = name;
    } else if (dynamic_cast<const PawnSkin*>(skinToWin)) {
        AddOnce(save.unlockedVehicles, name);
        save.currentSkinName = name;
    }
    SdkCalls::ItemAcquired(name);
    save.Save();
}

void ChestGameScreen::ClaimRewardButton() {
    ShowObject(claimButton.Get(), false);
    Click();
    StartCoroutine(ClaimSequence());
}

korvel::Routine ChestGameScreen::ClaimSequence() {
    if (coinsWonAmount > 0.0) {
        const int whole = AddFractionKeepWhole(coinsWonAmount);
        if (CurrencyUI* counter = Counter()) {
            korvel::Image* from = bigRewardPreview.Get();
            // Without the purse's picture the coins set off from the counter itself.
            const korvel::Transform& start = from ? *from->transform() : *counter->transform();
            counter->PlayCurrencyAnimation(CurrencyType::Coins, whole, start, false, PURSE_COINS_POS_Z, true);
        }
        co_await korvel::WaitForSeconds{CLAIM_BASE_SECONDS +
                                        CLAIM_SECONDS_PER_ICON * static_cast<float>(std::min(whole, CLAIM_MAX_ICONS))};
    }
    if (korvel::UiAnimator* panel = bigRewardAnimator.Get()) panel->SetTrigger(CLOSE_ID);
    // With keys left the player goes back to the grid. Otherwise the end buttons come without
    // their 2.5 s delay, since the claim has already taken its time.
    if (keyCount > 0) {
        StopCoroutine(endButtonsRoutine_);
    } else {
        ShowEndButtons(true);
        ShowObject(chooseChest, false);
    }
}

void ChestGameScreen::ShowEndButtons(bool afterClaim) {
    // Only one end-button routine may run, or an older one could show its buttons after the newer
    // one has hidden them.
    StopCoroutine(endButtonsRoutine_);
    endButtonsRoutine_ = StartCoroutine(EndButtonsSequence(afterClaim));
}

korvel::Routine ChestGameScreen::EndButtonsSequence(bool afterClaim) {
    for (korvel::Button* button : {moreKeysButton.Get(), noThanksButton.Get(), continueButton.Get()}) {
        ShowObject(button, false);
    }
    if (!afterClaim) co_await korvel::WaitForSeconds{END_BUTTONS_DELAY};
    if (CheckOpened()) {
        ShowObject(moreKeysButton.Get(), true);
        // The refusal button comes later than the offer, by the time set in the game config.
        co_await korvel::WaitForSeconds{GameConfigSource::Current().noThanksButtonTimeout};
        ShowObject(noThanksButton.Get(), true);
        co_return;
    }
    ShowObject(tooltipAnimator.Get(), false);
    ShowObject(continueButton.Get(), true);
}

void ChestGameScreen::MoreKeysAdButton() {
    Click();
    // The answer can arrive after the screen is gone, so the callback holds a reference it can
    // test rather than a bare this.
    const korvel::Ref<ChestGameScreen> self(this);
    SdkCalls::ShowRewarded(REWARDED_KEYS, [self](bool watched) {
        ChestGameScreen* screen = self.Get();
        if (!screen) return;
        if (watched) {
            screen->GetKeys();
            return;
        }
        korvel::Button* button = screen->moreKeysButton.Get();
        if (WatchAdButton* offer = button ? button->GetComponent<WatchAdButton>() : nullptr) offer->CheckAd(false);
    });
}

void ChestGameScreen::GetKeys() {
    // The routine may still be waiting to show the no-thanks button, which would otherwise appear
    // after being hidden below.
    StopCoroutine(endButtonsRoutine_);
    // The first call opens the second phase and the next one the third. MainPrizeComesNow reads
    // the phase from these two flags.
    if (firstAdWatched) {
        secondAdWatched = true;
    } else {
        firstAdWatched = true;
    }
    keyCount = KEYS_PER_PHASE;
    // The offer goes at once, so a second tap cannot buy a phase the grid has no chests for.
    ShowObject(moreKeysButton.Get(), false);
    ShowObject(noThanksButton.Get(), false);
    StartCoroutine(GetKeysSequence());
}

korvel::Routine ChestGameScreen::GetKeysSequence() {
    for (const korvel::Ref<KeyIndicator>& key : keyIndicators) {
        if (key) key->SetActive();
        co_await korvel::WaitForSeconds{keyDelay};
    }
    ShowObject(chooseChest, true);
    DelayedChestAttention(0.0f);
}

void ChestGameScreen::DelayedChestAttention(float time) {
    // At most one delayed start is pending, and a new request restarts the wait with its own time.
    StopCoroutine(delayedChestAttention_);
    delayedChestAttention_ = StartCoroutine(DelayedChestAttentionSequence(time));
}

korvel::Routine ChestGameScreen::DelayedChestAttentionSequence(float time) {
    co_await korvel::WaitForSeconds{time};
    // ChestAttention calls StopChestAttention, which would otherwise stop the very routine that is
    // making the call.
    delayedChestAttention_ = korvel::Coroutine();  // ends here; the attention below may start a new one
    ChestAttention();
}

void ChestGameScreen::ChestAttention() {
    // Without keys the repeating chain ends here, until GetKeysSequence starts it again with no
    // delay.
    if (keyCount <= 0 || chestAttention_.IsRunning()) return;
    StopChestAttention();
    chestAttention_ = StartCoroutine(ChestAttentionSequence());
}

korvel::Routine ChestGameScreen::ChestAttentionSequence() {
    const ResourceManager* resources = The::resources.Get();
    for (const korvel::Ref<ChestButton>& chest : chestButtons) {
        if (!chest || chest->opened) continue;
        chest->Play(ChestButton::ATTENTION_ID);
        if (resources) Audio::PlayClip(resources->sounds.chestAttention, 1.0f, 1.0f);
        co_await korvel::WaitForSeconds{ATTENTION_STEP};
    }
    // The handle is cleared so that the next round is not taken for one still running. With six
    // closed chests a round lasts 0.6 s, and the next starts 4 s after it.
    chestAttention_ = korvel::Coroutine();
    DelayedChestAttention(ATTENTION_PERIOD);
}

void ChestGameScreen::StopChestAttention() {
    StopCoroutine(chestAttention_);
    StopCoroutine(delayedChestAttention_);
    chestAttention_ = korvel::Coroutine();
    delayedChestAttention_ = korvel::Coroutine();
}

}  // namespace dashvale
