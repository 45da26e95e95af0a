#pragma once

#include <map>
#include <memory>

#include "game/GameLogic.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/math/Curves.h"
#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "vehicles/CameraOrientation.h"
#include "vehicles/GameCameraClearance.h"

namespace korvel {
class Camera;
class ParticleSystem;
}  // namespace korvel

namespace dashvale {

class Player;
class Track;

/// The single scene camera. In a race it chases the player along the track's path frame rather than the
/// pawn's body, so it stays level while the pawn rolls up the pipe walls; it looks ahead along the track,
/// pitches with the pawn's height in the pipe, widens with speed, drives the speed streaks and can shake. In
/// the menus it glides to the framing kept for the game state. Registers itself as `The::camera`.
///
/// Split by topic: states, smoothing and placement (GameCamera.cpp), the chase of the player
/// (GameCameraChase.cpp), shake and the open/close transitions (GameCameraEffects.cpp); keeping clear of
/// solid props is `GameCameraClearance`.
class GameCamera : public korvel::Component {
public:
    using GameState = GameLogic::GameState;
    using OrientationPtr = std::shared_ptr<CameraOrientation>;

    static constexpr float DEFAULT_FOV = 90.0f;  ///< degrees at the player's base speed
    static constexpr float BOOST_FOV = 120.0f;   ///< degrees at the highest speed the player can reach
    static const int CAMERA_ROLL_ID;             ///< "_CameraRoll"
    static const int CAMERA_PITCH_ID;            ///< "_CameraYaw": the sky slides with the yaw
    static constexpr float LOOK_AHEAD = 20.0f;   ///< track units ahead of the player the path frame is read
    static constexpr float STREAKS_HEIGHT = 16.0f;  ///< the speed streaks ride at the pipe's middle
    static constexpr int SHAKE_SEGMENTS = 10;

    /// Framing per game state. Entries are shared so that a framing handed out stays alive with its holder.
    std::map<GameState, OrientationPtr> cameraOrientations;
    OrientationPtr bonusLevelFinishOrientation;  ///< `LevelComplete` after a bonus track
    OrientationPtr skinChangeMainMenuOrientation;
    OrientationPtr skinChangeLevelCompleteOrientation;
    korvel::AnimationCurve moveInCurve = korvel::Curves::CreateSmoothCurve(1.0f);
    korvel::AnimationCurve moveOutCurve = korvel::Curves::CreateSmoothCurve(1.0f);
    korvel::Ref<korvel::ParticleSystem> speedParticles;
    korvel::Ref<korvel::Camera> camera;  ///< found on the same object at creation
    korvel::Vector3 targetPosition{0.0f};  ///< world look-at point
    korvel::Quaternion rotation = korvel::math::Identity();  ///< smoothed, relative to `pathRotation`
    /// The framing in use. While racing the camera writes its field of view and offset, which changes the
    /// stored gameplay framing itself: coming back to it picks up where the race left it.
    OrientationPtr currentOrientation;
    korvel::Vector3 animationOffset{0.0f};
    korvel::Quaternion animationRotation = korvel::math::Identity();  ///< computed by the transitions, not applied
    float distance = 0.0f;
    float distanceMultiplier = 1.0f;
    korvel::Quaternion targetRotation = korvel::math::Identity();
    korvel::Vector3 offset{0.0f};
    korvel::Vector3 shakeOffset{0.0f};
    korvel::Vector3 shakeRot{0.0f};  ///< Euler degrees; only the roll shakes
    korvel::Coroutine shakeSequence;
    korvel::Coroutine transitionSequence;
    korvel::Vector3 playerPosition{0.0f};  ///< smoothed path-frame x and y of the player
    float yOffset = 0.0f;                  ///< world units the look-at point drops near the ceiling
    bool resetYOffset = false;
    float charHeightOffset = 0.0f;
    korvel::Quaternion pathRotation = korvel::math::Identity();  ///< smoothed track direction ahead
    korvel::Color trailClearColor{1.0f, 1.0f, 1.0f, 0.0f};       ///< streak colour at base speed
    /// The state last announced. The shop announces `Shop` again on every tab change, so this is also the
    /// moment to re-read the tab's framing.
    GameState state = GameState::None;
    /// The open shop tab's framing, set by the shop before it announces `Shop`; none falls back to the table.
    OrientationPtr shopTabOrientation;
    /// Draws the camera in toward the look-at point where a solid prop stands in the way.
    GameCameraClearance clearance;

    GameCamera() = default;
    /// Framings are deep-copied so that two cameras never share the one they write to while racing.
    GameCamera(const GameCamera& other);

    void Awake() override;
    void Start() override;
    /// Starts following: once per physics step, after every racer has moved in it.
    void OnEnable() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void GameStateChanged(GameState newState);
    void SnapTargetPosition(const korvel::Vector3& pos);
    /// Replaces a running shake; it starts from wherever the old one left the camera.
    void Shake(float duration, float posPower, float rotPower);
    void StopSpeedParticles();
    void OpenGameTransition();
    void CloseGameTransition();
    void StopTransition();
    void RefreshCameraPosition();

    /// Field of view for a speed fraction between base speed (0) and the highest reachable speed (1).
    static float FieldOfViewAt(float speedFraction);
    /// 1 on the pipe floor, 0 half way up, -1 on the ceiling: scales the chase pitch.
    static float PipeHeightFactor(float pathHeight);

private:
    /// The speed-streak settings at full speed, read once so the per-step scaling never compounds.
    struct StreakBase {
        float minSize = 1.0f;
        float maxSize = 1.0f;
        bool cached = false;
    };

    void FollowStep();
    korvel::Routine FollowSequence();
    void FollowAnchor(const korvel::Transform& anchor, float dt);
    void Chase(const Player& player, const Track& track, float dt);
    void AdjustForRace(const Player& player, float speedFraction, float dt);
    void DriveSpeedParticles(float speedFraction);
    void PlaceSpeedParticles(const Player& player, const Track& track);
    void Smooth(float dt);
    /// The point the camera looks at and stands `distance` behind, with every overlay on it.
    korvel::Vector3 LookAtPoint() const;
    korvel::Quaternion ViewRotation() const;
    bool Racing() const;
    OrientationPtr OrientationFor(GameState newState) const;
    static const Track* RaceTrack();
    void CacheStreakBase();

    korvel::Routine ShakeSequence(float duration, float posPower, float rotPower);
    korvel::Routine TransitionSequence(korvel::Vector3 fromOffset, korvel::Vector3 toOffset, float fromPitch,
                                       float toPitch, float delay, float seconds, bool moveIn);

    StreakBase streakBase_;
};

}  // namespace dashvale
