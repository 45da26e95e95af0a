/*
 * Leads the player through the chest game from opening the screen to leaving it. Open spends the
 * keys, resets the chests and settles the prizes before any animation starts. IntroSequence then
 * ends by showing a button whose tap starts StartSequence, which in turn starts AppearAnimation to
 * bring in the grid and allow opening. The way out runs through Continue, which saves and queues a
 * scene restart. The timed steps are coroutines, and canOpenChests and the kept routine handle tie
 * them to the rest of the screen.
 */
#include "ui/ChestGameScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/GameEffect.h"
#include "ui/CatalogueSound.h"
#include "ui/ChestButton.h"
#include "ui/GameUI.h"
#include "ui/KeyIndicator.h"
#include "ui/SdkCalls.h"

namespace dashvale {
namespace {

constexpr float INTRO_LEAD_IN = 0.85f;     ///< s before the keys are counted in
// StartSequence waits this long between the closing trigger and the intro trigger.
constexpr float INTRO_CLOSE_SECONDS = 1.05f;
// Added to the closing time, this keeps the intro screen up for 1.05 + 0.25 = 1.3 s after the tap.
constexpr float GRID_CUE_SECONDS = 0.25f;

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Cycles through the prizes the player doesn't own yet, in catalogue order. With 3 left and 7
// games played the index is 7 % 3 = 1, the second one. Ownership is matched by the object's name,
// so renaming a prize object makes an unlocked skin winnable again. Returns null once nothing is
// left.
const InventoryItem* ChestGameScreen::WinnableItem(const std::vector<const InventoryItem*>& chestGamePrizes,
                                                   int chestGamesPlayed) {
    std::vector<const InventoryItem*> candidates;
    for (const InventoryItem* item : chestGamePrizes) {
        if (item && item->gameObject() && !Holds(Var::gameSaveData.unlockedCharSkins, item->gameObject()->name)) {
            candidates.push_back(item);
        }
    }
    if (candidates.empty()) return nullptr;
    const int count = static_cast<int>(candidates.size());
    // In C++ the remainder of a negative number is negative, so a count of -1 from the save would
    // index out of range; with 3 candidates this turns it into 2.
    const int index = ((chestGamesPlayed % count) + count) % count;
    return candidates[static_cast<std::size_t>(index)];
}

// Each bonus level adds a tenth of the amount: 50 coins at level 3 give 50 + 150 / 10 = 65.
// Fractions are kept, so 25 at level 1 is 27.5.
float ChestGameScreen::ChestCoins(int amount, int coinBonusLevel) {
    const float coins = static_cast<float>(amount);
    return coins + coins * static_cast<float>(coinBonusLevel) / 10.0f;
}

// Here the bonus is a fraction and not a level: 500 coins with 0.25 give 625. The sum is done in
// float and only widened at the end.
double ChestGameScreen::BigPurseCoins(int bigRewardCurrency, float coinBonus) {
    const float coins = static_cast<float>(bigRewardCurrency);
    return static_cast<double>(coins + coinBonus * coins);
}

void ChestGameScreen::Open(bool useAnimation, bool setPreviousMenu) {
    // A repeated call would empty the keys, count another game and add prizes again.
    if (open) return;
    MenuScreen::Open(useAnimation, setPreviousMenu);
    GameUI* gameUI = The::gameUI.Get();
    if (KeysUI* keys = gameUI ? gameUI->keys.Get() : nullptr) keys->Hide(false);
    // The three keys are spent on this game; the save that follows the prize list writes it.
    Var::gameSaveData.keyCount = 0;

    for (const korvel::Ref<ChestButton>& chest : chestButtons) {
        if (chest) chest->SetUp();
    }
    if (Player* player = The::player.Get()) {
        if (GameEffect* confetti = player->victoryParticles.Get()) confetti->StopAllParticleSystems();
    }
    // Everything that belongs to later stages is hidden, and the sequences bring the parts back
    // when their turn comes.
    ShowObject(chooseChest, false);
    for (korvel::Button* button : {continueButton.Get(), moreKeysButton.Get(), noThanksButton.Get(),
                                   getRewardButton.Get()}) {
        ShowObject(button, false);
    }
    ShowObject(bigReward, false);
    ShowObject(introScreen, true);

    // The prizes and the winning try are settled before the intro starts.
    GenerateBestPrizeGraphics();
    GetRewardIteration();
    StartCoroutine(IntroSequence());
}

// Picks the skin for this game and counts the game as played, so it belongs once in each opening.
// The pick uses the count before it goes up, which makes the first game take the first candidate.
// Without a candidate skinToWin is left as it was, so callers must go by the return value.
bool ChestGameScreen::SetWinableItem() {
    std::vector<const InventoryItem*> list;
    if (const ResourceManager* resources = The::resources.Get()) {
        for (const std::shared_ptr<InventoryItem>& item : resources->chestGamePrizes) list.push_back(item.get());
    }
    Var::GameSaveData& save = Var::gameSaveData;
    const InventoryItem* candidate = WinnableItem(list, save.chestGamesPlayed);
    if (candidate) skinToWin = candidate;
    // Stops at the largest int, because signed overflow is undefined.
    if (save.chestGamesPlayed < std::numeric_limits<int>::max()) ++save.chestGamesPlayed;
    save.Save();
    return candidate != nullptr;
}

// Adds one main prize, a skin or else the big purse, and fills the list with coin prizes up to
// PRIZE_COUNT. The preview shows the picture of whichever main prize was added.
void ChestGameScreen::GenerateBestPrizeGraphics() {
    const ResourceManager* resources = The::resources.Get();
    const InventoryItem* purse = resources ? resources->templates.coinPounch.get() : nullptr;
    korvel::Image* preview = bestRewardPreview.Get();
    if (SetWinableItem()) {
        prizes.push_back(ChestPrizeType::Skin);
        // Not checked for null, since SetWinableItem returns true only after setting it.
        if (preview) preview->sprite = skinToWin->previewImage;
    } else {
        prizes.push_back(ChestPrizeType::BigCurrency);
        if (preview && purse) preview->sprite = purse->previewImage;
    }
    currentAmount.insert(currentAmount.end(), DashvaleInitializer::randomCurrency.begin(),
                         DashvaleInitializer::randomCurrency.end());
    while (static_cast<int>(prizes.size()) < PRIZE_COUNT) prizes.push_back(ChestPrizeType::Currency);
}

// Settles whether the first or the second try is marked for the reward; a call marks one at most.
// The second draw happens only after the first fails, so chances of 0.25 and 0.5 mark the first
// try in 25% of games, the second in 0.75 * 0.5 = 37.5%, and neither in the rest. A first game
// skips the draws and takes the second try.
void ChestGameScreen::GetRewardIteration() {
    if (Var::gameSaveData.chestGameFirstPlay) {
        rewardInSecondTry = true;
        return;
    }
    const NorvanGameConfig& config = GameConfigSource::Current();
    if (korvel::Random::value() < config.chestRewardChanceFirstTry) {
        rewardInFirstTry = true;
        return;
    }
    if (korvel::Random::value() < config.chestRewardChanceSecondTry) rewardInSecondTry = true;
}

korvel::Routine ChestGameScreen::IntroSequence() {
    co_await korvel::WaitForSeconds{INTRO_LEAD_IN};
    for (const korvel::Ref<KeyIndicator>& key : introScreenKeyIndicators) {
        if (key) key->Collect();
        // An empty indicator still takes its delay. Three entries at 0.3 s bring the button after
        // 0.85 + 0.9 + 0.2 = 1.95 s.
        co_await korvel::WaitForSeconds{keyDelay};
    }
    co_await korvel::WaitForSeconds{0.2f};
    ShowObject(getRewardButton.Get(), true);
}

void ChestGameScreen::GetRewardButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    // Hidden before the sequence starts, so a second tap can't start another one.
    ShowObject(getRewardButton.Get(), false);
    StartCoroutine(StartSequence());
}

korvel::Routine ChestGameScreen::StartSequence() {
    // The chests are switched off here so that AppearAnimation can bring them in one at a time.
    for (const korvel::Ref<ChestButton>& chest : chestButtons) ShowObject(chest.Get(), false);
    ShowObject(tooltipAnimator.Get(), false);
    if (korvel::UiAnimator* screenAnimator = animator.Get()) screenAnimator->SetTrigger(INTRO_SCREEN_CLOSE_ID);
    co_await korvel::WaitForSeconds{INTRO_CLOSE_SECONDS};
    if (korvel::UiAnimator* screenAnimator = animator.Get()) screenAnimator->SetTrigger(INTRO_ID);
    co_await korvel::WaitForSeconds{GRID_CUE_SECONDS};
    ShowObject(introScreen, false);
    PlayCatalogueSound(&ResourceManager::Sounds::chestGridAppear);
    if (GameLogic* gameLogic = The::gameLogic.Get()) {
        // The handle is kept so that Close can stop the routine on the object that started it.
        appearAnimation_ = gameLogic->StartCoroutine(AppearAnimation());
    } else {
        appearAnimation_ = StartCoroutine(AppearAnimation());
    }
}

korvel::Routine ChestGameScreen::AppearAnimation() {
    // Runs on the race flow's object, so it must find this screen alive after every wait.
    const korvel::Ref<ChestGameScreen> self(this);
    // Stays false until the grid is complete. Nine chests at 0.1 s each allow opening after 0.1 +
    // 0.9 + 0.35 + 0.5 = 1.85 s.
    canOpenChests = false;
    ShowObject(bestRewardPreview.Get(), false);
    co_await korvel::WaitForSeconds{0.1f};
    if (!self) co_return;
    for (std::size_t i = 0; i < chestButtons.size(); ++i) {
        // The reference is read anew in each round, because a chest may have gone during the
        // waits.
        if (ChestButton* chest = chestButtons[i].Get()) chest->gameObject()->SetActive(true);
        co_await korvel::WaitForSeconds{chestDelay};
        if (!self) co_return;
    }
    co_await korvel::WaitForSeconds{0.35f};
    if (!self) co_return;
    ShowObject(bestRewardPreview.Get(), true);
    if (korvel::UiAnimator* pose = skinAnimator.Get()) {
        pose->SetInteger(POSTURE_ID, SKIN_POSTURE_ID);
        pose->SetBool(FLAILING_ID, false);
    }
    co_await korvel::WaitForSeconds{0.5f};
    if (!self) co_return;
    canOpenChests = true;
    // The hint follows half a second after opening is allowed, so a quick player can tap before it
    // shows.
    co_await korvel::WaitForSeconds{0.5f};
    if (!self) co_return;
    if (korvel::UiAnimator* tooltip = tooltipAnimator.Get()) {
        tooltip->gameObject()->SetActive(true);
        tooltip->SetTrigger("Show");
    }
    DelayedChestAttention(0.0f);
}

void ChestGameScreen::NoThanksButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    Continue();
}

void ChestGameScreen::ContinueButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    Continue();
}

void ChestGameScreen::Continue() {
    // Once: a second tap while the fade runs would queue a second reload.
    for (korvel::Button* button : {continueButton.Get(), noThanksButton.Get(), moreKeysButton.Get()}) {
        if (button) button->interactable = false;
    }
    // Written before the restart is queued, so the saved state doesn't depend on this scene living
    // on. Without a race flow there is no restart, but the save and the interstitial call still
    // happen.
    Var::gameSaveData.Save();
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->RestartScene(RESTART_DELAY);
    SdkCalls::ShowInterstitial(INTERSTITIAL_CONTINUE);
}

void ChestGameScreen::Close(bool useAnimation) {
    MenuScreen::Close(useAnimation);
    for (const korvel::Ref<ChestButton>& chest : chestButtons) ShowObject(chest.Get(), false);
    if (useAnimation) {
        // Goes through the race flow because StartSequence started the routine there.
        if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->StopCoroutine(appearAnimation_);
    }
}

// These handlers pass a pointer to member, so the catalogue is looked up only when the sound
// plays. Event and sound names don't always match: the big chest's landing plays bigChestOpen and
// its appearance chestGameScreenOpen.
void ChestGameScreen::ChestJumpEvent() { PlayCatalogueSound(&ResourceManager::Sounds::chestJump); }
void ChestGameScreen::ChestLandEvent() { PlayCatalogueSound(&ResourceManager::Sounds::chestLand); }
void ChestGameScreen::BigChestLandEvent() { PlayCatalogueSound(&ResourceManager::Sounds::bigChestOpen); }
void ChestGameScreen::BigChestAppearEvent() { PlayCatalogueSound(&ResourceManager::Sounds::chestGameScreenOpen); }
void ChestGameScreen::FastSwishEvent() { PlayCatalogueSound(&ResourceManager::Sounds::fastSwish); }
void ChestGameScreen::AwaySwishEvent() { PlayCatalogueSound(&ResourceManager::Sounds::awaySwish); }

// Switches the component's whole game object, not just the component. Null is ignored, which lets
// callers pass Get() unchecked.
void ChestGameScreen::ShowObject(korvel::Component* component, bool show) const {
    if (component) component->gameObject()->SetActive(show);
}

void ChestGameScreen::ShowObject(const korvel::Ref<korvel::GameObject>& object, bool show) const {
    if (korvel::GameObject* target = object.Get()) target->SetActive(show);
}

void ChestGameScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    // The base class reports its own references first; the ones below are those this screen adds.
    MenuScreen::VisitReferences(visit);
    visit(chestButtons);
    visit(keyIndicators);
    visit(introScreenKeyIndicators);
    visit(moreKeysButtonAnimator);
    visit(bigRewardAnimator);
    visit(continueButton);
    visit(moreKeysButton);
    visit(noThanksButton);
    visit(claimButton);
    visit(getRewardButton);
    visit(bestRewardPreview);
    visit(bigRewardPreview);
    visit(chooseChest);
    visit(bigReward);
    visit(bigRewardCurrency);
    visit(bigRewardHeader);
    visit(introScreen);
    visit(bigRewardCurrencyText);
    visit(tooltipAnimator);
    visit(skinAnimator);
}

}  // namespace dashvale
