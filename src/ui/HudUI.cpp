/*
 * Copies race state into the HUD's widgets: level number, place, progress bar and a speed
 * read-out. Setup sets the level caption and the first visibility, Refresh updates progress and
 * place, and RefreshDebug fills the speed figures. Player, game logic and save are read anew on
 * each call, so a widget changes only when its method runs. Widget references are tested before
 * use, so a HUD lacking some of them still works. The tutorial finger is the one timed part,
 * hidden by a coroutine that runs on GameLogic.
 */
#include "ui/HudUI.h"

#include <cstdint>
#include <cstdio>

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Math.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "platform/OsServices.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "ui/OrdinalSuffix.h"

namespace dashvale {
namespace {

const char* const PRACTICE_CAPTION = "<size=60>练习关卡</size>";

void SetActive(const korvel::Ref<korvel::GameObject>& object, bool value) {
    if (korvel::GameObject* target = object.Get()) target->SetActive(value);
}

// The buffer size bounds the write, so an extremely large float is cut short rather than written
// past the end; 12.34 gives "12.3".
std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

}  // namespace

std::string HudUI::PlaceCaption(int racePosition, bool tutorialRace) {
    if (tutorialRace) return PRACTICE_CAPTION;
    return korvel::Format("{0}<size=60>{1}</size>", racePosition, OrdinalSuffix(racePosition));
}

std::string HudUI::LevelCaption(int overallLevel) {
    // Widened: the counter comes from the save, and the last level it can hold is still shown one higher.
    return korvel::Format("{0}", std::int64_t{overallLevel} + 1);
}

// The level caption is written here and not in Refresh, so a changed level shows only after
// another Setup.
void HudUI::Setup() {
    SetActive(debugContent, OsServices::IsDevelopmentBuild());
    SetActive(tutorialFinger, false);
    if (levelText) levelText->text = LevelCaption(Var::gameSaveData.levelPack.overallLevel);
}

void HudUI::Refresh() {
    // Without a player the bar keeps its last fill, whereas the place below falls back to 1.
    if (const Player* player = The::player.Get(); player && progressBar) progressBar->fillAmount = player->raceProgress;
    UpdatePlaceText();
}

void HudUI::UpdatePlaceText() {
    if (!placeText) return;
    const GameLogic* gameLogic = The::gameLogic.Get();
    const Player* player = The::player.Get();
    // Missing game logic counts as an ordinary race, so the practice caption needs both the object
    // and its tutorial flag.
    placeText->text = PlaceCaption(player ? player->racePosition : 1, gameLogic && gameLogic->tutorial);
}

void HudUI::RefreshDebug() {
    const Player* player = The::player.Get();
    if (!player) return;
    const float max = player->GetMaxSpeed();
    // Only the z part of the velocity counts as speed here; sideways and vertical motion are left
    // out. At 15 with a maximum of 30 the bar is half full.
    const float forward = player->velocity.z;
    const NorvanGameConfig& config = GameConfigSource::Current();
    if (speedBarImage) speedBarImage->fillAmount = korvel::math::InverseLerp(0.0f, max, forward);
    if (speedText) speedText->text = OneDecimal(forward) + "/" + OneDecimal(max);
    if (AddedDownHillText) {
        AddedDownHillText->text = "Downhill Max: " + OneDecimal(player->addedDownhillMaxSpeed) + "/" +
                                  OneDecimal(config.pawnSpeedDownhillMax);
    }
    if (addedTempMaxText) {
        addedTempMaxText->text = "Boost Max: " + OneDecimal(player->addedTempMaxSpeed) + "/" +
                                 OneDecimal(config.pawnSpeedTempBoost);
    }
}

void HudUI::ShowProgressBar() { SetActive(progressBarObject, true); }
void HudUI::HideProgressBar() { SetActive(progressBarObject, false); }

void HudUI::ShowPlaceText() {
    if (placeText) placeText->gameObject()->SetActive(true);
}

void HudUI::HidePlaceText() {
    if (placeText) placeText->gameObject()->SetActive(false);
}

void HudUI::ShowTutorialFinger() {
    SetActive(tutorialFinger, true);
    // On GameLogic, which stays active while the HUD's parts come and go.
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->StartCoroutine(HideTutorialFinger());
}

korvel::Routine HudUI::HideTutorialFinger() {
    // The routine runs on GameLogic and can outlive this HUD, so the reference is tested after
    // each wait before a member is touched.
    const korvel::Ref<HudUI> self(this);
    co_await korvel::WaitForSeconds{TUTORIAL_FINGER_SECONDS};
    if (!self) co_return;
    if (korvel::UiAnimator* animator = tutorialFingerAnimator.Get()) animator->SetTrigger(HIDE_TRIGGER);
    // Leaves the hide clip time to play before the object goes; the finger is switched off 3 s
    // after it was shown (2.5 + 0.5).
    co_await korvel::WaitForSeconds{TUTORIAL_FINGER_HIDE_SECONDS};
    if (!self) co_return;
    SetActive(tutorialFinger, false);
}

void HudUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    // The base class passes on its own references first; a Ref field added to this class needs its
    // own line below.
    Component::VisitReferences(visit);
    visit(progressBar);
    visit(placeText);
    visit(levelText);
    visit(tutorialFingerAnimator);
    visit(tutorialFinger);
    visit(progressBarObject);
    visit(debugContent);
    visit(speedBarImage);
    visit(speedText);
    visit(AddedDownHillText);
    visit(addedTempMaxText);
}

}  // namespace dashvale
