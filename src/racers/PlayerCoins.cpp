#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/MeleeRing.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/render/MeshRenderer.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "track/Track.h"
#include "ui/InGameScreen.h"
#include "world/World.h"

namespace dashvale {
namespace {

constexpr float STREAK_WINDOW = 0.3f;   ///< s of physics time a coin streak waits for the next coin
constexpr float METER_RATE = 3.0f;      ///< 1/s of real time: the ring takes a third of a second
constexpr const char* METER_CUTOFF = "_CutOff";

}  // namespace

void Player::AddCoins(float amount) {
    coins += amount;
    currencyStreak += amount;
    currencyStreakType = CurrencyType::Coins;
    currencyStreakTimer = STREAK_WINDOW;
}

void Player::CollectCoins(double amount) {
    coins += static_cast<float>(amount);
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->ModifyCoins(amount);
}

// Coins picked up in quick succession show as one "+N" and reach the wallet in one payment, unsaved: the
// race's end saves. The bonus level's coins are paid on its results screen instead, so only the effect shows.
void Player::PayCurrencyStreak(float dt) {
    if (currencyStreakTimer <= 0.0f) return;
    currencyStreakTimer -= dt;
    if (currencyStreakTimer > 0.0f) return;
    currencyStreakTimer = 0.0f;
    if (currencyStreak > 0.0) {
        GameLogic* gameLogic = The::gameLogic.Get();
        // The level being raced decides, not the save: winning a stage moves the save on to the bonus level
        // just before the last streak of the race is paid.
        const World* world = The::world.Get();
        const Track* track = world ? world->track.Get() : nullptr;
        const bool bonusLevel = track ? track->type == Track::TrackType::Bonus : Var::gameSaveData.transitionLevelActive;
        if (gameLogic && !bonusLevel) {
            gameLogic->AddCurrency(currencyStreakType, currencyStreak, true, false);
        }
        if (InGameScreen* screen = InGameUi()) screen->CreateCurrencyAddEffect(currencyStreak, currencyStreakType);
    }
    currencyStreak = 0.0;
}

void Player::AddPower(float amount) {
    if (powerUpActive) return;
    weaponPower += amount;
    korvel::MeshRenderer* ring = powerCircleRenderer.Get();
    if (weaponPower >= 1.0f) {
        if (ring) ring->SetEnabled(false);
        weaponPower = 0.0f;
        const ResourceManager* resources = The::resources.Get();
        SetWeapon(resources ? resources->weapons.meleeRing.Get() : nullptr);
    } else {
        if (const ResourceManager* resources = The::resources.Get()) {
            Audio::PlayClip(resources->sounds.chargePower, 1.0f, 1.0f);
        }
        if (ring) ring->SetEnabled(true);
    }
    SetPowerMeter(weaponPower);
}

void Player::SetPowerMeter(float amount) {
    StopCoroutine(powerMeterSequence);
    if (!powerCircleRenderer || !gameObject()->activeInHierarchy()) return;
    powerMeterSequence = StartCoroutine(PowerMeterSequence(amount));
}

korvel::Routine Player::PowerMeterSequence(float amount) {
    korvel::MeshRenderer* ring = powerCircleRenderer.Get();
    if (!ring) co_return;
    const korvel::MaterialPtr material = ring->material();
    const float start = material->GetFloat(METER_CUTOFF);
    for (float t = 0.0f; t < 1.0f;) {
        t += METER_RATE * korvel::Time::unscaledDeltaTime;
        material->SetFloat(METER_CUTOFF, start + (amount - start) * smoothCurve.Evaluate(t));
        co_await korvel::NextFrame{};
    }
    if (korvel::MeshRenderer* still = powerCircleRenderer.Get()) still->gameObject()->SetActive(amount != 0.0f);
}

}  // namespace dashvale
