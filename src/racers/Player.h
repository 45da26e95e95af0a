#pragma once

#include <limits>
#include <optional>

#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/math/Math.h"
#include "save/CurrencyType.h"
#include "vehicles/Pawn.h"

namespace korvel {
class MeshRenderer;
}

namespace dashvale {

class GameEffect;
class InGameScreen;
class Opponent;

/// The pawn the user steers with one finger: holding it down is the throttle, dragging sideways steers, and
/// holding it in the air flips the vehicle for coins and a landing boost. It feeds the pawn only through
/// `directionTarget`, `Accelerate` and `StopAccelerating`, like every driver, and adds the player's own
/// rewards and feedback on top of the pawn's events.
///
/// Split by topic: lifecycle and small overrides (Player.cpp), pointer and keyboard controls
/// (PlayerInput.cpp), the physics step and speed limits (PlayerPhysics.cpp), flips, combos and the landing
/// boost (PlayerFlips.cpp), coins and the power meter (PlayerCoins.cpp), props and other racers
/// (PlayerContacts.cpp), grabbing and throwing (PlayerGrabThrow.cpp), the finish (PlayerFinish.cpp), looks
/// and sounds (PlayerLooks.cpp).
class Player : public Pawn {
public:
    static const int GRAB_THROW_TRIGGER;
    static constexpr float SENSITIVITY = 5000.0f;  ///< drag steering gain

    korvel::Ref<korvel::MeshRenderer> powerCircleRenderer;  ///< the power-meter ring; its material has "_CutOff"
    korvel::Ref<GameEffect> victoryParticles;               ///< the confetti made when the player wins
    bool grabbedOnFinish = false;
    bool comboModeEnabled = false;
    int comboAmount = 0;   ///< the flip reward multiplier
    float comboTimer = 0.0f;  ///< s left before the combo lapses
    /// Game-clock stamps, s. The two cooldown stamps start at "never", so the first boost and the first
    /// impact of a race are not swallowed by a cooldown measured from the start of the clock.
    float timeSinceLandingBoost = -std::numeric_limits<float>::infinity();
    float timeSinceCollisionWithProp = -std::numeric_limits<float>::infinity();
    float timeSinceStoppedAccelerating = 0.0f;
    bool touching = false;  ///< a finger is down and counts as a steering touch
    korvel::Vector3 touchPos{0.0f};     ///< pointer in screen widths (pixels / screen width, both axes)
    korvel::Vector3 oldTouchPos{0.0f};  ///< the pointer at the previous steering step
    korvel::Vector3 touchDelta{0.0f};   ///< (touchPos - oldTouchPos) x 400 x dt
    float weaponPower = 0.0f;  ///< 0..1, charge of the power meter
    korvel::Coroutine powerMeterSequence;
    korvel::Coroutine liquidTimerSequence;
    korvel::Coroutine grabThrowSequence;
    bool gameplayControls = false;  ///< input is live: racing and not finished
    float groundSoundT = 0.0f;      ///< 0..1, blend of the engine and ground sounds
    float currencyStreakTimer = 0.0f;  ///< s left before the running coin streak is paid out
    double currencyStreak = 0.0;
    CurrencyType currencyStreakType = CurrencyType::Coins;

    using Pawn::SetSkin;

    // Overrides, in the pawn's slot order.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void UpdateGraphics() override;
    void StartRacing() override;
    void LimitVelocity() override;
    void StopAccelerating() override;
    void BoostForward(float boostPower) override;
    void RespawnReappear() override;
    void Death(const korvel::Vector3& ragdollVelocity, DeathType type) override;
    void Land(PhysicsMode newPhysicsMode) override;
    void LeaveGround(PhysicsMode newPhysicsMode) override;
    void LandingFeedback(const korvel::Vector3& point, const korvel::Quaternion& rotation, bool useAnimation) override;
    void RemoveWeapon() override;
    void SetSkin(const PawnSkin* newSkin) override;
    void ToggleRewardObject(bool toggle) override;
    void CrossFinishline() override;
    void OnPathNodeEnter(PathNode& node) override;
    void OnContactWithPawn(Pawn& otherPawn) override;
    void OnContactWithProp(Prop& prop, const korvel::RaycastHit& hit) override;
    void EnableSpeedBoost(Surface* surface, bool enableGroundSpeedBoost) override;
    void DisableSpeedBoost() override;
    float GetBaseAcceleration() const override;
    float GetBaseMaxSpeed() const override;
    /// A coin picked up: joins the running streak, paid out 0.3 s after the last one.
    void AddCoins(float amount) override;
    void OnTriggerEnter(korvel::Collider& other) override;

    /// Pointer input, once per frame.
    void Update() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The start of the race, called by the race flow: the finger that pressed start keeps steering.
    void StartGame();
    void AddCombo(int amount);
    void ToggleComboMode(bool toggle);
    /// Coins paid straight into the saved balance, and counted in the race tally.
    void CollectCoins(double amount);
    void AddPower(float amount);
    void SetPowerMeter(float amount);
    void StartBoost();
    /// Starts grabbing and throwing a touched racer, unless a throw is under way or the finish window closed.
    void GrabThrowObject(Pawn& throwObject);
    /// The same with a prop: lifted off its place, held up and hurled ahead.
    void GrabThrowObject(Prop& throwObject);
    /// The nearest live opponent ahead, the one the rider turns to while holding a victim; none without one.
    Opponent* GetNearestThrowTarget() const;

    /// One steering step of the drag controls (or the keyboard in their absence).
    void Steer(float dt);

private:
    void SteerWithKeyboard(float dt);
    void DevelopmentJump();
    void RevealHiddenOpponents();
    void Flips(float dt);
    void FlipInAir(float dt);
    void PayFlip();
    void RunComboTimer(float dt);
    void PoseFlip();
    void PlaceTrail();
    void PayCurrencyStreak(float dt);
    void UpdateSpeedLines();
    void UpdateEngineBlend(float dt);
    void UpdateGroundPose(float dt);
    void EndCombo();
    void ShakeCamera(float duration, float positionPower, float rotationPower);
    void RefreshHud();
    bool PointerHeld() const;
    korvel::Vector3 PointerPosition() const;
    static InGameScreen* InGameUi();

    /// World positions of the grabbing rider's hands.
    struct Hands {
        korvel::Vector3 left, right;
    };
    bool CanStartGrabThrow() const;
    std::optional<Hands> GrabbingHands() const;
    /// The rider turns a little further towards the nearest opponent ahead; the look from the player to it,
    /// none without one.
    std::optional<korvel::Quaternion> TurnTowardsThrowTarget();

    korvel::Routine PowerMeterSequence(float amount);
    /// Either a racer or a prop is grabbed.
    korvel::Routine GrabThrowSequence(korvel::Ref<Pawn> grabbed, korvel::Ref<Prop> prop);
    korvel::Routine ThrowPawn(korvel::Ref<Pawn> grabbed);
    korvel::Routine ThrowProp(korvel::Ref<Prop> prop);
    static korvel::Routine CloseFinishThrowWindow();

    bool releasePending_ = false;  ///< the finger lifted in a frame no physics step has seen yet
};

}  // namespace dashvale
