#include "racers/Player.h"

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/Item.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/input/Input.h"
#include "korvel/physics/Collider.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/ui/UiAnimator.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/GameEffect.h"
#include "ui/GameUI.h"
#include "ui/HudUI.h"
#include "ui/InGameScreen.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

const int Player::GRAB_THROW_TRIGGER = korvel::UiAnimator::StringToHash("GrabThrow");

namespace {

/// The vehicle the save names. A name the catalogue does not have (a save from another build, an edited file)
/// would leave the player without a vehicle, invisible, race after race; the start vehicle stands in (the
/// catalogue's first vehicle if that name is unknown too), and the save is pointed at it so that the warning
/// comes once.
const PawnSkin* SavedVehicleSkin() {
    Var::GameSaveData& save = Var::gameSaveData;
    if (const PawnSkin* skin = PawnSkin::GetPawnSkin(save.currentSkinName)) return skin;
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return nullptr;
    const PawnSkin* fallback = PawnSkin::GetPawnSkin(GameConfigSource::Current().startVehicle);
    for (auto it = resources->allSkins.begin(); !fallback && it != resources->allSkins.end(); ++it) {
        if (*it && (*it)->gameObject()) fallback = it->get();
    }
    if (!fallback) return nullptr;
    korvel::Log::Warning("The saved vehicle \"", save.currentSkinName,
                         "\" is not in the catalogue; the player rides \"", fallback->gameObject()->name, "\"");
    save.currentSkinName = fallback->gameObject()->name;
    return fallback;
}

}  // namespace

void Player::VisitReferences(korvel::ReferenceVisitor& visit) {
    Pawn::VisitReferences(visit);
    visit(powerCircleRenderer);
    visit(victoryParticles);
}

void Player::Awake() {
    Pawn::Awake();
    The::player = this;
}

void Player::Start() {
    Pawn::Start();
    // The first team colour is the player's; opponents draw from the rest.
    const ResourceManager* resources = The::resources.Get();
    if (resources && !resources->teamSkins.empty()) SetTeamSkin(resources->teamSkins.front().get());
    SetSkin(SavedVehicleSkin());
    RemoveWeapon();
    SetPowerMeter(0.0f);
    accelerationSpeed = GameConfigSource::Current().playerAccelerationSpeed;
}

void Player::StartGame() {
    oldTouchPos = touchPos;
    touching = true;
    StartRacing();
    SetPawnName(Var::gameSaveData.playerName);
    // The bought start boost pushes the player off the line.
    StartBoost();
}

void Player::StartRacing() {
    Pawn::StartRacing();
    touchPos = oldTouchPos = PointerPosition();
}

void Player::RespawnReappear() {
    Pawn::RespawnReappear();
    // Steering picks up from wherever the finger is now, not from where it was at the crash.
    oldTouchPos = touchPos;
    touching = PointerHeld();
}

void Player::Death(const korvel::Vector3& ragdollVelocity, DeathType type) {
    if (dead) return;
    Pawn::Death(ragdollVelocity, type);
    if (type == DeathType::Explosion) ShakeCamera(0.5f, 0.3f, 15.0f);
    RemoveWeapon();
    EndCombo();
}

void Player::LeaveGround(PhysicsMode newPhysicsMode) {
    Pawn::LeaveGround(newPhysicsMode);
    if (PawnEffects* own = effects.Get()) own->ToggleMidAirSound(true);
}

void Player::LandingFeedback(const korvel::Vector3& point, const korvel::Quaternion& rotation, bool) {
    Pawn::LandingFeedback(point, rotation, false);
}

void Player::RemoveWeapon() {
    Pawn::RemoveWeapon();
    // A magnet outlives the weapon, and with it the power meter would show a charge it no longer has.
    if (powerUpActive) {
        weaponPower = 0.0f;
        SetPowerMeter(0.0f);
    }
}

void Player::ToggleRewardObject(bool toggle) {
    Pawn::ToggleRewardObject(toggle);
    if (const ResourceManager* resources = The::resources.Get()) {
        Audio::PlayClip(toggle ? resources->sounds.getCrown : resources->sounds.loseCrown, 1.0f, 1.0f);
    }
}

void Player::OnPathNodeEnter(PathNode&) { RefreshHud(); }

float Player::GetBaseAcceleration() const { return BASE_ACCELERATION; }

float Player::GetBaseMaxSpeed() const {
    return GameConfigSource::Current().pawnSpeedBase + Var::GetUpgradeValue(UpgradeType::Speed);
}

void Player::OnTriggerEnter(korvel::Collider& other) {
    if (dead) return;
    Pawn::OnTriggerEnter(other);
    Item* item = other.GetComponent<Item>();
    if (item && !item->collected) item->Collect(*this);
}

void Player::StartBoost() {
    if (Var::gameSaveData.startBoostUpgradeLevel != 1) BoostForward(Var::GetUpgradeValue(UpgradeType::StartBoost));
}

void Player::AddCombo(int amount) {
    comboAmount = korvel::math::Clamp(comboAmount + amount, 0, GameConfigSource::Current().maxCombo);
    ToggleComboMode(true);
}

void Player::ToggleComboMode(bool toggle) {
    if (!toggle) {
        EndCombo();
        return;
    }
    comboModeEnabled = true;
    comboTimer = GameConfigSource::Current().comboModeTime;
}

void Player::EndCombo() {
    comboModeEnabled = false;
    comboAmount = 0;
    comboTimer = 0.0f;
}

void Player::ShakeCamera(float duration, float positionPower, float rotationPower) {
    if (GameCamera* camera = The::camera.Get()) camera->Shake(duration, positionPower, rotationPower);
}

void Player::RefreshHud() {
    const GameUI* gameUI = The::gameUI.Get();
    if (HudUI* hud = gameUI ? gameUI->hud.Get() : nullptr) hud->Refresh();
}

InGameScreen* Player::InGameUi() {
    const GameUI* gameUI = The::gameUI.Get();
    return gameUI ? gameUI->ingameScreen.Get() : nullptr;
}

}  // namespace dashvale
