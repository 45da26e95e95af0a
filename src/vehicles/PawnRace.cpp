/*
 * Settles a pawn's race: its place, the finish, the crown shown for first place, and the single
 * power-up slot. Crossing the finish line closes the race once, strips the power-up, plays the
 * result on the riders and starts a coroutine that drives the pawn to its resting spot.
 * SetRacePosition then ignores calls that are not forced.
 */
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/PowerUp.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "racers/Player.h"
#include "track/FinishTrackPiece.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "ui/GameUI.h"
#include "ui/HudUI.h"
#include "vehicles/Pawn.h"
#include "vehicles/RiderAnimator.h"
#include "vehicles/RewardObject.h"

namespace dashvale {
namespace {

constexpr float CROWN_HIDE_DELAY = 0.25f;
constexpr float ATTACK_COOLDOWN = 0.5f;
constexpr float FINISH_ARRIVAL_DISTANCE = 2.0f;
constexpr float FINISH_DRIVE_OUT_HEIGHT = 16.0f;  ///< below it the drive-out brakes
constexpr int WIN_EMOTES = 7;
constexpr int LOSE_EMOTES = 3;

}  // namespace

bool Pawn::IsPlayer() const {
    const Player* player = The::player.Get();
    return player && static_cast<const Pawn*>(player) == this;
}

void Pawn::CrossFinishline() {
    if (raceFinished) return;
    raceFinished = true;
    RemoveWeapon();
    RemoveMagnet();
    if (PowerUp* left = powerUp.Get()) left->Disappear();
    driving = false;
    ToggleSpeedBoost(false, false, nullptr);
    if (racePosition == 1) {
        Win();
    } else {
        Lose();
    }
    StartCoroutine(FinishSequence());
}

void Pawn::Win() {
    for (RiderAnimator* animator : RiderAnimators()) {
        // Set before the trigger, so the animation it starts finds this emote and not an earlier
        // one.
        animator->SetInteger(EMOTE_ID_INTEGER, korvel::Random::Range(0, WIN_EMOTES));
        animator->SetTrigger(WIN_TRIGGER);
    }
}

void Pawn::Lose() {
    for (RiderAnimator* animator : RiderAnimators()) {
        animator->SetInteger(EMOTE_ID_INTEGER, korvel::Random::Range(0, LOSE_EMOTES));
        animator->SetTrigger(LOSE_TRIGGER);
    }
}

korvel::Routine Pawn::FinishSequence() {
    velocity.y = -5.0f;
    const Track* track = RaceTrack();
    const FinishTrackPiece* finish = track ? track->finishPiece.Get() : nullptr;
    const PathNode* centre = finish ? finish->centerNode.Get() : nullptr;
    const float centreZ = centre ? centre->position : position.z;
    // The player heads for the centre node. Others spread out beyond it: with the centre at 500
    // their targets lie between 506 and 530, up to 8 to either side.
    korvel::Vector3 target(0.0f, 0.0f, centreZ);
    if (!IsPlayer()) {
        const float x = korvel::Random::Range(-8.0f, 8.0f);
        const float ahead = korvel::Random::Range(6.0f, 30.0f);
        target = korvel::Vector3(x, 0.0f, centreZ + ahead);
    }
    for (;;) {
        const float dt = korvel::Time::fixedDeltaTime;
        const korvel::Vector2 offset(target.x - position.x, target.z - position.z);
        const float distance = korvel::math::Magnitude(offset);
        if (distance > FINISH_ARRIVAL_DISTANCE) {
            // A heading of 0 is straight along the track: offset (0, 10) gives 90 - 90 = 0, and
            // (10, 0) gives 90.
            directionTarget = 90.0f - std::atan2(offset.y, offset.x) * korvel::math::Rad2Deg;
            // Drive fades to nothing at the arrival distance: at 3.5 away it is 1.5 * 0.5 = 0.75.
            Accelerate(dt, 1.5f * korvel::math::InverseLerp(2.0f, 5.0f, distance), true);
            if (pathLocalPosition.y < FINISH_DRIVE_OUT_HEIGHT) {
                velocity.x -= velocity.x * dt;
                velocity.z -= velocity.z * dt;
            }
        } else {
            accelerating = false;
            position = korvel::math::Lerp(position, target, 2.0f * dt);
            directionTarget = korvel::math::LerpAngle(directionTarget, 180.0f, 5.0f * dt);  // face back up the track
        }
        co_await korvel::WaitForFixedUpdate{};
    }
}

void Pawn::SetRacePosition(int newPos, bool force) {
    if (raceFinished && !force) return;
    const int oldPos = racePosition;
    racePosition = newPos;
    // The place is stored even outside gameplay; the crown and the place text are then left alone
    // unless forced.
    if (!InGameplay() && !force) return;
    if (oldPos == 1 && newPos != 1) ToggleRewardObject(false);
    if (oldPos != 1 && newPos == 1) ToggleRewardObject(true);
    if (oldPos != newPos && IsPlayer()) {
        const GameUI* gameUI = The::gameUI.Get();
        if (HudUI* hud = gameUI ? gameUI->hud.Get() : nullptr) hud->UpdatePlaceText();
    }
}

void Pawn::GenerateRewardObject() {
    if (RewardObject* old = rewardObject.Get()) engine().Destroy(old->gameObject());
    rewardObject = nullptr;
    const ResourceManager* resources = The::resources.Get();
    const RewardObject* crown = resources ? resources->templates.crownPawnReward.Get() : nullptr;
    korvel::Transform* anchor = infoPoint.Get();
    if (!crown || !anchor) return;
    // As a child of infoPoint the crown follows wherever PlaceInfoPoint puts it.
    RewardObject* made = engine().Instantiate(crown, anchor);
    korvel::Transform* node = made->transform();
    node->SetLocalPosition(korvel::Vector3(0.0f));
    node->SetLocalRotation(korvel::math::Identity());
    node->SetLocalScale(korvel::Vector3(1.0f));
    made->gameObject()->SetActive(false);
    rewardObject = made;
}

void Pawn::ToggleRewardObject(bool toggle) {
    if (!rewardObject) GenerateRewardObject();
    GameLogic* gameLogic = The::gameLogic.Get();
    // A hide still waiting from a lost lead would switch off a crown that has been won back within
    // 0.25 seconds.
    if (gameLogic && rewardDisableSequence) gameLogic->StopCoroutine(rewardDisableSequence);
    RewardObject* crown = rewardObject.Get();
    if (!crown) return;
    if (toggle) {
        crown->gameObject()->SetActive(true);
        crown->SetTrigger(ENABLE_TRIGGER);
        return;
    }
    crown->SetTrigger(DISABLE_TRIGGER);
    if (gameLogic) {
        // The routine waits on gameLogic, so it can outlive the pawn; HideRewardObject therefore
        // looks up the pawn and its crown again after the delay.
        rewardDisableSequence = gameLogic->StartCoroutine(HideRewardObject(this));
    } else {
        crown->gameObject()->SetActive(false);
    }
}

korvel::Routine Pawn::HideRewardObject(korvel::Ref<Pawn> pawn) {
    co_await korvel::WaitForSeconds{CROWN_HIDE_DELAY};
    Pawn* alive = pawn.Get();
    if (RewardObject* crown = alive ? alive->rewardObject.Get() : nullptr) crown->gameObject()->SetActive(false);
}

void Pawn::SetWeapon(const PowerUp* newWeapon) {
    // Weapons and magnets share this one slot, so a new item destroys the held one, and a null
    // argument just empties the slot.
    if (PowerUp* old = powerUp.Get()) engine().Destroy(old->gameObject());
    powerUp = nullptr;
    korvel::Transform* holder = graphicsHolder.Get();
    if (!newWeapon || !holder) {
        powerUpActive = false;
        return;
    }
    powerUpActive = true;
    PowerUp* made = engine().Instantiate(newWeapon, holder->position(), holder->rotation(), holder);
    powerUp = made;
    made->Setup(*this);
}

void Pawn::SetMagnet(const PowerUp* newMagnet) { SetWeapon(newMagnet); }

void Pawn::RemoveWeapon() {
    PowerUp* held = powerUp.Get();
    // Anything that is not a magnet is dropped, and RemoveMagnet mirrors this for weapons;
    // CrossFinishline calls both, so the slot ends up empty whatever the type.
    if (!held || held->type == PowerUp::PowerUpType::Magnet) return;
    DropPowerUp(*held);
}

void Pawn::RemoveMagnet() {
    PowerUp* held = powerUp.Get();
    if (!held || held->type == PowerUp::PowerUpType::Weapon) return;
    DropPowerUp(*held);
}

void Pawn::DropPowerUp(PowerUp& held) {
    powerUpActive = false;
    engine().Destroy(held.gameObject());
    powerUp = nullptr;
}

void Pawn::Attack(float attackDirection) {
    // timeSinceAttack holds the Clock() value of the last attack. After one at 10.0, a call at
    // 10.3 is refused and one at 10.5 goes through. Zero or less counts as no attack yet, so the
    // first is not held back.
    if (Clock() < timeSinceAttack + ATTACK_COOLDOWN && timeSinceAttack > 0.0f) return;
    timeSinceAttack = Clock();
    SetRidersTrigger(attackDirection < 0.0f ? ATTACK_LEFT_TRIGGER : ATTACK_RIGHT_TRIGGER);
}

}  // namespace dashvale
