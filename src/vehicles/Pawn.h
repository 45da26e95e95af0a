#pragma once

#include <string>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/math/Curves.h"
#include "korvel/math/Math.h"
#include "services/AudioGroup.h"
#include "track/TrackPieceContent.h"
#include "vehicles/EulerMemo.h"

namespace korvel {
class Collider;
class Rigidbody;
class Transform;
struct RaycastHit;
}  // namespace korvel

namespace dashvale {

class CharSkin;
class GameEffect;
class GameSound;
class JumpRamp;
class Liquid;
class PathNode;
class PawnEffects;
class PawnSkin;
class PowerUp;
class Prop;
class RewardObject;
class RiderAnimator;
class Surface;
class TeamSkin;
class Track;
class TrackPiece;

/// A racer: an invisible carrier that keeps its own path coordinates, integrates them once per physics step
/// over the pipe profile of the track and places its scene node from them. `Player` and `Opponent` only feed
/// it steering (`directionTarget`) and throttle (`Accelerate` / `StopAccelerating`), then call
/// `LimitVelocity` last; everything else happens here. The rigid body only takes over while the pawn is dead.
///
/// Split by topic: movement over the profile (PawnPhysics.cpp), path tracking and placement
/// (PawnPathTracking.cpp), speed and race start (PawnSpeed.cpp), contacts and airtime (PawnCollisions.cpp),
/// death and respawn (PawnRespawn.cpp), finish, standings and power-ups (PawnRace.cpp).
class Pawn : public korvel::Component {
public:
    enum class PhysicsMode { Normal = 1, HalfPipe = 2 };
    enum class DeathType { None = 0, Explosion = 1, BruhGrab = 2, Fallout = 3, WallSplat = 4 };
    using SegmentType = TrackPieceContent::TrackPieceSegmentType;

    static constexpr float BASE_ACCELERATION = 100.0f;
    static constexpr float MAX_TURN_ANGLE = 60.0f;      ///< degrees either side, applied by the drivers
    static constexpr float SIDE_RAMP_START = 6.8f;      ///< half-width of the flat floor
    static constexpr float SIDE_RAMP_RADIUS = 16.0f;    ///< radius of the wall arc
    static constexpr float SIDE_RAMP_DIAMETER = 32.0f;  ///< height of the pipe's top
    static constexpr float RADIUS = 2.0f;               ///< pawn-to-pawn contact and push-apart distance
    static constexpr float RAMP_START_TO_TOP_DISTANCE = 57.065483f;  ///< arc coordinate of the pipe's top

    /// What a death of one kind looks and sounds like.
    struct DeathLook {
        korvel::Vector3 kick{0.0f};  ///< added to the ragdoll's velocity, units/s
        int spin = 0;                ///< ragdoll spin, rad/s
        bool flash = true;           ///< the looks flash white
        AudioGroupPtr sound;
        bool soundFollowsRider = false;  ///< the sound rides along with the first rider
        const GameEffect* explosion = nullptr;
    };
    /// Draws the spin of a death of `type` from the shared random generator.
    static DeathLook LookOf(DeathType type);

    static const int ENABLE_TRIGGER;
    static const int DISABLE_TRIGGER;
    static const int POSTURE_ID;
    static const int TURN_AMOUNT_FLOAT;
    static const int CYCLE_OFFSET_FLOAT;
    static const int SPEEDZ_FLOAT;
    static const int ATTACK_LEFT_TRIGGER;
    static const int ATTACK_RIGHT_TRIGGER;
    static const int FLAILING_BOOL;
    static const int WIN_TRIGGER;
    static const int LOSE_TRIGGER;
    static const int LANDING_TRIGGER;
    static const int EMOTE_ID_INTEGER;
    static const int FLIPPING_BOOL;
    static const int START_MOVING_TRIGGER;

    korvel::Ref<korvel::Rigidbody> body;    ///< kinematic while driving, dynamic while dead
    korvel::Ref<korvel::Collider> collider;  ///< trigger contact volume; on while alive
    float accelerationSpeed = 1.0f;          ///< multiplier on the forward part of acceleration
    int wallHitRayCount = 7;
    korvel::Vector3 position{0.0f};  ///< path coordinates: z along the track, x across, y up
    bool grounded = false;
    PhysicsMode physicsMode = PhysicsMode::HalfPipe;
    SegmentType currentGroundSegmentType = SegmentType::Normal;
    korvel::Ref<korvel::Transform> infoPoint;       ///< anchor of the name tag, place marker and crown
    korvel::Ref<korvel::Transform> graphicsHolder;  ///< vehicle and characters; hidden in cheap mode
    korvel::Ref<PawnEffects> effects;
    float direction = 0.0f;        ///< degrees from the track direction, positive toward +x
    float directionTarget = 0.0f;  ///< degrees, what the driver asks for
    float turnAmount = 0.0f;       ///< degrees still to turn
    bool accelerating = false;
    bool skidding = false;
    bool driving = false;  ///< race controls live
    bool charsAttached = true;
    bool dead = false;
    bool flipping = false;
    bool inLiquid = false;
    bool speedBoost = false;
    bool groundSpeedBoost = false;  ///< a boost that also raises the top speed
    bool raceFinished = false;
    bool beingGrabbed = false;
    float addedDownhillMaxSpeed = 0.0f;  ///< speed units kept after a downhill or boost; decays
    float addedTempMaxSpeed = 0.0f;      ///< speed units from `BoostForward`; decays at 2 per s
    korvel::Vector3 velocity{0.0f};      ///< path coordinates per s
    korvel::Vector3 pathLocalPosition{0.0f};
    korvel::Quaternion pathLocalRotation = korvel::math::Identity();
    korvel::Vector3 pathLocalFloorPosition{0.0f};
    korvel::Ref<korvel::Transform> pathSpace;  ///< the path frame: on the centre line, z along the track
    korvel::Vector3 localSideRampPosition{0.0f};
    korvel::Quaternion localSideRampRotation = korvel::math::Identity();
    korvel::Ref<TrackPiece> previousTrackPiece;
    korvel::Ref<TrackPiece> currentTrackPiece;
    korvel::Ref<TrackPiece> nextTrackPiece;
    float raceProgress = 0.0f;  ///< 0..1 of the track covered
    int racePosition = 0;       ///< place in the race, 1 = leading
    float coins = 0.0f;         ///< coins collected this race
    const TeamSkin* teamSkin = nullptr;            ///< shared catalogue asset, never owned
    korvel::Ref<PawnSkin> vehicleSkin;            ///< the vehicle object under `graphicsHolder`
    std::vector<korvel::Ref<CharSkin>> charSkins;  ///< one rider per seat of the vehicle
    korvel::Ref<RewardObject> rewardObject;  ///< the crown worn while leading
    std::string pawnName;
    korvel::Ref<PowerUp> powerUp;
    bool powerUpActive = false;
    bool floorObjectFound = false;
    korvel::Ref<Surface> floorObject;
    bool fallenFromFloorObject = false;
    korvel::Vector3 worldSpaceVelocity{0.0f};
    korvel::Vector3 localVelocity{0.0f};
    float baseMaxSpeed = 0.0f;
    korvel::Ref<PathNode> previousPathNode;
    korvel::Ref<PathNode> nextPathNode;
    korvel::AnimationCurve smoothCurve = SmoothStepCurve();
    int flipCount = 0;
    korvel::Vector3 flipRotVec{0.0f};
    float flipRot = 0.0f;       ///< degrees, decreasing while flipping forward
    float flipRotSpeed = 0.0f;  ///< degrees per s
    float nextFlipGoal = -360.0f;
    korvel::Vector3 localGroundNormal{0.0f, 1.0f, 0.0f};
    korvel::Vector3 floorLocalPoint{0.0f};
    korvel::Vector3 floorWorldPoint{0.0f};
    bool grabThrowing = false;
    float roll = 0.0f;
    float pitch = 0.0f;
    float pitchTarget = 0.0f;
    float lean = 0.0f;
    korvel::Vector3 bobOffset{0.0f};  ///< the vehicle body's bounce off its rest place; nothing bounces it yet
    float sideRampYT = 0.0f;  ///< up the wall arc: 0 at its foot, 0.5 at height 16, 1 at the top
    bool cheapMode = false;
    korvel::Coroutine rewardDisableSequence;
    float timeSinceAttack = 0.0f;  ///< game-clock stamps, s
    float timeSinceSpeedBoostToggled = 0.0f;
    float timeSinceGfxStartedMoving = 0.0f;
    bool movingDownhill = false;
    bool jump = false;  ///< a jump is under way; guards against a second one in the air
    float animationTurnAmount = 0.0f;
    korvel::Ref<Liquid> liquidSurface;
    korvel::Ref<Surface> groundSurface;
    korvel::Ref<JumpRamp> currentRamp;
    korvel::Ref<Surface> currentRampSurface;
    /// Game-clock stamp of the last landing feedback; feedback repeats at most every 0.3 s.
    float lastGroundedTime = -1.0f;

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    // Virtual operations, in the order the drivers override them.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    virtual void UpdateGraphics();
    virtual void GotoNextPathNode();
    virtual void GotoPreviousPathNode();
    virtual void StartRacing();
    virtual void LimitVelocity();
    virtual void Accelerate(float dt, float multiplier, bool force);
    virtual void StopAccelerating();
    virtual void BoostForward(float boostPower);
    virtual void Attack(float attackDirection);
    virtual void RespawnReappear();
    virtual void Death(const korvel::Vector3& ragdollVelocity, DeathType type);
    virtual void Land(PhysicsMode newPhysicsMode);
    virtual void LeaveGround(PhysicsMode newPhysicsMode);
    virtual void EnterLiquid(Liquid& liquid);
    virtual void LeaveLiquid();
    virtual void LandingFeedback(const korvel::Vector3& point, const korvel::Quaternion& rotation, bool useAnimation);
    virtual void RemoveWeapon();
    virtual void GenerateRewardObject();
    virtual void ToggleRewardObject(bool toggle);
    virtual void CrossFinishline();
    virtual void OnPathNodeEnter(PathNode& node);
    virtual void OnContactWithPawn(Pawn& pawn);
    virtual void OnContactWithProp(Prop& prop, const korvel::RaycastHit& hit);
    virtual void EnableSpeedBoost(Surface* surface, bool enableGroundSpeedBoost);
    virtual void DisableSpeedBoost();
    virtual void SetRacePosition(int newPos, bool force);
    virtual void SetPawnName(const std::string& newName);
    virtual float GetBaseAcceleration() const;
    virtual float GetBaseMaxSpeed() const;
    virtual void AddCoins(float amount);
    virtual void SetSkin(const PawnSkin* newSkin);
    virtual void SetSkin(const CharSkin* newSkin);
    void OnTriggerEnter(korvel::Collider& other) override;
    void OnTriggerExit(korvel::Collider& other) override;

    // Looks.
    void SetTeamSkin(const TeamSkin* newSkin);
    void DestroyCharSkins();
    void RefreshCharSkinAnimators();
    /// Riders back into their seats, kinematic and out of the way; a poof for each when they were flying.
    void AttachCharSkins();
    /// Riders off to tumble as ragdolls of their own.
    void DetatchCharSkins();
    static std::string GenerateRandomPawnName();

    // Movement over the profile.
    void SwitchPhysicsMode(PhysicsMode newPhysicsMode);
    float GetHeightOnSideRampAt(float positionX) const;
    /// The profile point and wall angle (degrees) for an arc coordinate; sets `sideRampYT`.
    std::pair<korvel::Vector2, float> GetAngledSideRampValuesAt(float positionX);
    bool SlidingDownwards() const;
    bool CanFallFromCeiling() const;

    // Path tracking.
    void AutoSetPositionInTrack(TrackPiece& trackPiece, const korvel::Vector3& testPosition);
    PathNode* GetNearestPathNode(const std::vector<korvel::Ref<PathNode>>& nodes) const;
    void FindNearbyTrackPieces();
    void RefreshRaceProgress();
    void UpdatePositions();
    void RefreshTransforms();

    static Surface* GetSurfaceComponent(const korvel::Collider* surfaceCollider);
    Pawn* GetNearestPawn() const;

    // Speed and race start.
    void StartMoving();
    void StartRacing(float delay);
    void StopRacing();
    void SnapDirection(float newDir);
    void ToggleSpeedBoost(bool toggle, bool enableGroundSpeedBoost, Surface* surface);
    float GetMaxSpeed() const;
    float GetAbsoluteMaxSpeed() const;
    void SwitchCheapMode(bool toggle);

    // Contacts and airtime.
    void Jump(float jumpPower, PhysicsMode newPhysicsMode);
    /// Skid particles on or off; the skid loop follows only during the race.
    void ToggleSkidding(bool toggle);
    void JumpFromRamp();
    void ResetFlipping();

    // Death and respawn.
    void Respawn();
    void ToggleRigidbodyPhysics(bool toggle);
    /// The piece a respawn glides onto: the one behind the pawn, or two back when that one forbids it.
    TrackPiece* RespawnTrackPiece() const;

    // Finish and power-ups.
    void Win();
    void Lose();
    void SetWeapon(const PowerUp* newWeapon);
    void SetMagnet(const PowerUp* newMagnet);
    void RemoveMagnet();

protected:
    static float Clock();
    bool InGameplay() const;
    /// The respawn tumble time of this kind of racer, s.
    float RespawnTime() const;
    bool IsPlayer() const;
    /// Swaps the vehicle object and drops the riders; false, logged, when there is nothing to wear.
    bool DressVehicle(const PawnSkin* newSkin);
    void DeathFeedback(const DeathLook& look);
    void ThrowRiders(const korvel::Vector3& ragdollVelocity, int spin);
    void FlashLooks();
    void DropPowerUp(PowerUp& held);
    /// One of the pawn's sounds on a pooled carrier at `at`, following `follow` when given, heard fully within
    /// `nearDistance` and fading out to `farDistance`.
    GameSound* PlayPawnSound(const AudioGroupPtr& group, const korvel::Vector3& at, korvel::Transform* follow,
                             float nearDistance, float farDistance);

    /// The seated or tumbling riders' animation controllers, in seat order.
    std::vector<RiderAnimator*> RiderAnimators() const;
    /// The animation controller of one seat's rider, if it has one; the per-step loops use it rather than
    /// build the whole list.
    static RiderAnimator* RiderAnimatorOf(const korvel::Ref<CharSkin>& rider);
    void SetRidersTrigger(int id) const;
    void SetRidersBool(int id, bool value) const;

private:
    static korvel::AnimationCurve SmoothStepCurve();

    void UpdateWheels(float dt);
    void PlaceInfoPoint();
    void CollisionDetection();
    void GroundStateChecks();
    void GroundProbe();
    void GroundedFloorTransitions();
    void PawnPhysics();
    void SampleSideRamp();
    void WallCollisions();
    /// The wall rays' turns about the path frame's up axis, across the front half, for `wallHitRayCount`.
    const std::vector<korvel::Quaternion>& WallRayTurns();
    void PawnCollisions();
    void HitWall(const korvel::RaycastHit& hit);
    void HitLooseProp(Prop& prop, const korvel::Vector3& normal);
    float Gravity() const;
    const Track* RaceTrack() const;

    /// `WallRayTurns` for the ray count they were worked out for; the angles only change with the count.
    struct WallRayFan {
        int count = -1;
        std::vector<korvel::Quaternion> turns;
    };
    WallRayFan wallRayFan_;
    EulerMemo wallFanTilt_;  ///< the wall fan's pitch and roll
    EulerMemo bodyTilt_;     ///< the body's pitch and leaning roll
    EulerMemo heading_;      ///< the body's turn about the path frame's up axis

    static korvel::Routine RespawnSequence(korvel::Ref<Pawn> pawn);
    static korvel::Routine HideRewardObject(korvel::Ref<Pawn> pawn);
    korvel::Routine FinishSequence();
};

}  // namespace dashvale
