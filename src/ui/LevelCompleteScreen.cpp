/*
 * Drives the results screen from its opening to the next race. Open notes which kind of level was
 * finished, fills the labels, hides the button groups and starts OpeningSequence, which ends at
 * the practice continue button or in Continue. Continue picks the next step from
 * rewardProgressShown and xpSequenceShown, which are raised as the phases run, so gems or bonus
 * coins come before experience. NextScreen saves and hands over to the chest game or a scene
 * restart.
 */
#include "ui/LevelCompleteScreen.h"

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
#include "korvel/input/Input.h"
#include "korvel/render/Renderer.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "ui/SdkCalls.h"
#include "ui/CatalogueSound.h"
#include "ui/ChestGameScreen.h"
#include "ui/GameUI.h"
#include "ui/OrdinalSuffix.h"
#include "korvel/math/NumberFormat.h"

namespace dashvale {
namespace {

constexpr float VICTORY_MUSIC_DELAY = 8.0f;  ///< s before the menu music comes back after a win
constexpr float DEFEAT_MUSIC_DELAY = 3.0f;
constexpr float RESULTS_MUSIC_VOLUME = 0.75f;
constexpr float RESULTS_MUSIC_FADE = 2.0f;
constexpr int CHEST_GAME_KEYS = 3;

// Open starts this on GameLogic, not on the screen. GameLogic is looked up again after the wait
// because it may have gone by then.
korvel::Routine FadeMusicLater(float delay) {
    co_await korvel::WaitForSeconds{delay};
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->FadeMainMenuSound(RESULTS_MUSIC_VOLUME, RESULTS_MUSIC_FADE);
}

}  // namespace

std::string LevelCompleteScreen::CongratsText(int place) {
    return place == 1 ? "YOU'RE THE BEST!" : "YOU DID YOUR BEST!";
}

float LevelCompleteScreen::PlaceShift(int place) { return place >= 10 ? WIDE_PLACE_SHIFT : 0.0f; }

void LevelCompleteScreen::Open(bool useAnimation, bool setPreviousMenu) {
    // A second call on an open screen would hide the content again and start another
    // OpeningSequence.
    if (open) return;
    const Var::GameSaveData& save = Var::gameSaveData;
    showPracticeContent = save.levelPack.tutorialLevel <= 0;
    isBonusLevel = save.transitionLevelActive;

    ShowGroup(practiceContent, false);
    ShowGroup(finishContent, !showPracticeContent);
    MenuScreen::Open(useAnimation, setPreviousMenu);
    if (korvel::UiAnimator* screenAnimator = animator.Get()) screenAnimator->SetBool(BONUS_BOOL, isBonusLevel);

    if (isBonusLevel) {
        // Both amounts are kept in fields because the bonus payouts read them later. With 30 coins
        // and a base of 100 they are 130 and 650; without a player the coins count as 0.
        const Player* player = The::player.Get();
        bonusBaseCurrency = (player ? static_cast<double>(player->coins) : 0.0) + GameConfigSource::Current().bonusBaseAdReward;
        adBonusCurrencyCount = BONUS_AD_MULTIPLIER * bonusBaseCurrency;
        if (bonusCurrencyText) bonusCurrencyText->text = korvel::math::GetNumberWithSuffix(bonusBaseCurrency);
        if (bonusAdRewardText) bonusAdRewardText->text = korvel::math::GetNumberWithSuffix(adBonusCurrencyCount);
    }

    ShowGroup(receivedGemsHolderObject, false);
    GameUI* gameUI = The::gameUI.Get();
    if (HudUI* hud = gameUI ? gameUI->hud.Get() : nullptr) hud->HidePlaceText();
    Refresh();

    const bool victory = IsVictory();
    PlayCatalogueSound(victory ? &ResourceManager::Sounds::raceWon : &ResourceManager::Sounds::raceLost);
    if (GameLogic* gameLogic = The::gameLogic.Get()) {
        gameLogic->StartCoroutine(FadeMusicLater(victory ? VICTORY_MUSIC_DELAY : DEFEAT_MUSIC_DELAY));
    }
    if (hintText) hintText->gameObject()->SetActive(!victory);

    // SetRewardProgress and GetXPSequence measure against this goal, so it has to be set before
    // the experience phase.
    rewardGoal = Var::GetNextRewardGoal();
    ShowGroup(continueButtonContent, false);
    ShowGroup(rewardButtonContent, false);
    ShowGroup(doubleButtonContent, false);
    ShowGroup(bonusLevelButtonContent, false);
    if (gameUI) {
        if (HudUI* hud = gameUI->hud.Get()) hud->gameObject()->SetActive(false);
        gameUI->HideCurrency(false);
        if (KeysUI* keys = gameUI->keys.Get()) keys->Hide(false);
    }

    // The list is filled before the queue is set, because SetPlayerRenderQueue walks just what was
    // collected.
    CollectPlayerRenderers();
    SetPlayerRenderQueue(RESULTS_RENDER_QUEUE);

    if (!showPracticeContent) SetupRewardModel();
    StartCoroutine(OpeningSequence());
}

void LevelCompleteScreen::Refresh() {
    const int place = PlayerPlace();
    if (placeNumberText) placeNumberText->text = std::to_string(place);
    if (placeSuffixText) placeSuffixText->text = OrdinalSuffix(place);
    if (congratsText) congratsText->text = CongratsText(place);
    // Only x depends on the place, 0 for 9th and 80 for 10th; y is read back so that the panel
    // keeps its height.
    if (finishContentHolder) {
        finishContentHolder->SetAnchoredPosition(
            korvel::Vector2(PlaceShift(place), finishContentHolder->anchoredPosition().y));
    }
}

void LevelCompleteScreen::Update() {
    // A tap ends any wait for an interstitial that never reports closing.
    if (korvel::Input::Of(engine()).GetMouseButtonDown(0)) interstitialClosed = true;
}

void LevelCompleteScreen::LateUpdate() {
    if (showPracticeContent) return;
    InventoryItem* model = rewardObject.Get();
    if (!model) return;
    // The 3D model does not take on the canvas group's alpha by itself, so the value is copied
    // each frame. Without a group the model is drawn fully visible.
    const korvel::CanvasGroup* group = canvasGroup.Get();
    model->SetVisibility(group ? group->alpha : 1.0f);
    if (rewardObjectAnimation) AnimateRewardModel();
}

void LevelCompleteScreen::AnimateRewardModel() {
    korvel::Transform* pivot = rewardPivot.Get();
    if (!pivot) return;
    // The angle is worked out in double and wrapped below 360 before it becomes a float, so the
    // spin stays smooth in a long session. At 40 degrees per second, a clock of 10 s gives 400,
    // wrapped to 40.
    const double clock = korvel::Time::timeAsDouble;
    pivot->SetLocalRotation(korvel::math::Euler(0.0f, static_cast<float>(std::fmod(SPIN_DEGREES_PER_SECOND * clock, 360.0)), 0.0f));
    // The sine repeats about every 3.14 s, and 20 canvas units over 200 make a swing of 0.1 stage
    // units either way.
    const float height = BOB_HEIGHT * static_cast<float>(std::sin(2.0 * clock));
    pivot->SetLocalPosition(korvel::Vector3(0.0f, height / CANVAS_UNITS_PER_STAGE_UNIT, 0.0f));
}

korvel::Routine LevelCompleteScreen::OpeningSequence() {
    co_await korvel::WaitForSeconds{1.0f};
    if (showPracticeContent) {
        ShowGroup(practiceContent, true);
        co_await korvel::WaitForSeconds{0.25f};
        ShowGroup(continueButtonContent, true);
        co_return;
    }
    const korvel::Ref<LevelCompleteScreen> self(this);
    // When ShowInterstitial returns false the flag becomes true and the wait below ends at once.
    // Otherwise it stays false until the callback or a tap raises it. The callback checks self
    // because it may arrive after the screen has gone.
    interstitialClosed = !SdkCalls::ShowInterstitial(INTERSTITIAL_LEVEL_COMPLETED, [self] {
        if (self) self->interstitialClosed = true;
    });
    co_await korvel::WaitUntil([this] { return interstitialClosed; });
    co_await korvel::WaitForSeconds{0.1f};
    Continue();
}

void LevelCompleteScreen::Continue() {
    // With both flags up the last phase has been reached and this call leaves. The buttons are
    // disabled first so that a second tap cannot run NextScreen again.
    if (rewardProgressShown && xpSequenceShown) {
        ToggleButtons(false);
        if (!rewardCollected) Close(true);
        NextScreen();
        return;
    }
    // A practice race runs none of the phases, so its flags stay down and it has to be caught
    // before the code below starts one.
    if (showPracticeContent) {
        NextScreen();
        return;
    }
    if (rewardProgressShown) {
        StartCoroutine(XpPhase());
        return;
    }
    ShowGroup(continueButtonContent, false);
    // A bonus level raises the flag here, while for gems GetCurrencySequence raises it during the
    // payout. The stored handle lets StopRewardPhase end either phase after a watched
    // advertisement.
    if (isBonusLevel) {
        rewardProgressShown = true;
        rewardSequence_ = StartCoroutine(BonusPhase());
    } else {
        rewardSequence_ = StartCoroutine(GemPhase());
    }
}

void LevelCompleteScreen::NextScreen() {
    Var::gameSaveData.Save();
    SetPlayerRenderQueue(RACE_RENDER_QUEUE);
    // Two keys restart the scene, three or more open the chest game. If that screen is not found,
    // the code falls through to the restart, so the player is not left on the results.
    if (Var::gameSaveData.keyCount >= CHEST_GAME_KEYS) {
        if (ChestGameScreen* chestGame = MenuScreen::FindMenuScreen<ChestGameScreen>()) {
            chestGame->Open(true, true);
            return;
        }
        korvel::Log::Error("Can't find menu screen ChestGameScreen");
    }
    SdkCalls::ShowInterstitial(INTERSTITIAL_CONTINUE);
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->RestartScene(RESTART_DELAY);
}

// Changes whether the buttons respond, not whether they are visible; showing and hiding is done
// through their groups or objects.
void LevelCompleteScreen::ToggleButtons(bool toggle) {
    for (korvel::Button* button : {continueButton.Get(), doubleButton.Get(), doubleNoThanksButton.Get(),
                                   getRewardButton.Get(), rewardNoThanksButton.Get(), bonusLevelAdButton.Get(),
                                   bonusNoThanksButton.Get()}) {
        if (button) button->interactable = toggle;
    }
}

void LevelCompleteScreen::ContinueButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    Continue();
}

void LevelCompleteScreen::NoThanksButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    Continue();
}

void LevelCompleteScreen::RewardProgressAppear() { PlayCatalogueSound(&ResourceManager::Sounds::rewardProgressAppear); }

void LevelCompleteScreen::RewardZoomIn() { PlayCatalogueSound(&ResourceManager::Sounds::rewardZoomIn); }

void LevelCompleteScreen::ShowGroup(const korvel::Ref<korvel::GameObject>& group, bool show) const {
    if (korvel::GameObject* object = group.Get()) object->SetActive(show);
}

int LevelCompleteScreen::PlayerPlace() const {
    const Player* player = The::player.Get();
    // A missing player counts as first place, so IsVictory is true then.
    return player ? player->racePosition : 1;
}

bool LevelCompleteScreen::IsVictory() const { return PlayerPlace() == 1; }

void LevelCompleteScreen::CollectPlayerRenderers() {
    renderers.clear();
    if (Player* player = The::player.Get()) {
        for (korvel::Renderer* renderer : player->GetComponentsInChildren<korvel::Renderer>(true)) {
            renderers.emplace_back(renderer);
        }
    }
}

void LevelCompleteScreen::SetPlayerRenderQueue(int queue) {
    for (const korvel::Ref<korvel::Renderer>& part : renderers) {
        korvel::Renderer* renderer = part.Get();
        // Skips renderers that have gone since they were collected and those without a shared
        // material.
        if (!renderer || !renderer->sharedMaterial) continue;
        renderer->material()->renderQueue = queue;
    }
}

// Passes on the base class's references first, then the Ref fields of this class and the renderer
// list. A Ref added to the class needs its own line here, or visitors will not reach it.
void LevelCompleteScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(placeNumberText);
    visit(placeSuffixText);
    visit(congratsText);
    visit(continueButtonContent);
    visit(rewardButtonContent);
    visit(doubleButtonContent);
    visit(bonusLevelButtonContent);
    visit(currencyHolder);
    visit(bonusCurrencyHolder);
    visit(bonusCurrencyText);
    visit(gameHud);
    visit(watchAdButtonAnimator);
    visit(noThanksButtonAnimator);
    visit(continueButton);
    visit(doubleButton);
    visit(doubleNoThanksButton);
    visit(bonusLevelAdButton);
    visit(bonusNoThanksButton);
    visit(getRewardButton);
    visit(rewardNoThanksButton);
    visit(declineRewardText);
    visit(loseRewardText);
    visit(currencyText);
    visit(receivedGemsHolderObject);
    visit(rewardProgressBar);
    visit(gemIconTransform);
    visit(rewardProgressText);
    visit(gemsReceivedText);
    visit(adGemsText);
    visit(bonusAdRewardText);
    visit(rewardObjectSpace);
    visit(itemRewardHolder);
    visit(currencyRewardHolder);
    visit(rewardPivot);
    visit(currencyRewardObject);
    visit(hintText);
    visit(finishContent);
    visit(rewardContent);
    visit(practiceContent);
    visit(finishContentHolder);
    visit(rewardObject);
    visit(renderers);
}

}  // namespace dashvale
