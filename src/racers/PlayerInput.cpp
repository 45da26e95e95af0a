#include "config/GameConfigSource.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "racers/Player.h"

namespace dashvale {
namespace {

constexpr float TOUCH_DELTA_SCALE = 400.0f;  ///< per s: screen widths moved become steering input
constexpr float STRAIGHTEN_RATE = 8.0f;      ///< 1/s: the steering returns to straight ahead
constexpr float KEY_DEAD_ZONE = 0.1f;
constexpr float DEVELOPMENT_JUMP_POWER = 35.0f;

const korvel::Input& InputOf(const korvel::Component& component) { return korvel::Input::Of(component.engine()); }

}  // namespace

korvel::Vector3 Player::PointerPosition() const {
    const korvel::Input& input = InputOf(*this);
    // A zero-width screen (a window being torn down) must not turn the pointer into infinities.
    const float width = input.screenWidth() > 0 ? static_cast<float>(input.screenWidth()) : 1.0f;
    const korvel::Vector2 pixels = input.mousePosition();
    return korvel::Vector3(pixels.x / width, pixels.y / width, 0.0f);
}

bool Player::PointerHeld() const { return InputOf(*this).GetMouseButton(0); }

void Player::Update() {
    gameplayControls = InGameplay() && !raceFinished;
    touchPos = PointerPosition();
    // A lift in a frame without a physics step would be gone by the next step: keep it for that step.
    if (InputOf(*this).GetMouseButtonUp(0) && touching) releasePending_ = true;
    // A new press makes an unseen lift before it moot: the finger is down again.
    if (InputOf(*this).GetMouseButtonDown(0)) releasePending_ = false;
    if (InputOf(*this).GetMouseButtonDown(0) && !touching) {
        oldTouchPos = touchPos;
        touching = true;
        if (gameplayControls && !accelerating) StartMoving();
    }
}

// The finger is the throttle: down accelerates, up stops at once; sideways drags steer by how far the finger
// moved since the last step. Without a finger the keyboard drives, for development on a desktop.
void Player::Steer(float dt) {
    const bool released = releasePending_ || InputOf(*this).GetMouseButtonUp(0);
    releasePending_ = false;
    if (dead || !gameplayControls) return;
    const NorvanGameConfig& config = GameConfigSource::Current();
    const bool clockRuns = korvel::Time::timeScale > 0.0f;
    if (released && touching) {
        StopAccelerating();
        touching = false;
    }
    if (!released && dt > 0.0f && touching && clockRuns) {
        touchDelta = (touchPos - oldTouchPos) * TOUCH_DELTA_SCALE * dt;
        directionTarget += touchDelta.x * SENSITIVITY * config.groundSteerSensitivity * dt;
        Accelerate(dt, 1.0f, false);
        oldTouchPos = touchPos;
    } else if (!touching && config.autoAccelerate == 1 && clockRuns) {
        Accelerate(dt, 1.0f, false);
        directionTarget += directionTarget * -STRAIGHTEN_RATE * dt;
    } else {
        touching = false;
        SteerWithKeyboard(dt);
    }
    DevelopmentJump();
    directionTarget = korvel::math::Clamp(directionTarget, -MAX_TURN_ANGLE, MAX_TURN_ANGLE);
}

void Player::SteerWithKeyboard(float dt) {
    const korvel::Input& input = InputOf(*this);
    if (input.GetAxis("Vertical") > KEY_DEAD_ZONE) {
        Accelerate(dt, 1.0f, false);
    } else if (accelerating) {
        // Only a running throttle is released: stopping stamps the time coasting is measured from.
        StopAccelerating();
    }
    const float horizontal = input.GetAxis("Horizontal");
    if (horizontal > KEY_DEAD_ZONE || horizontal < -KEY_DEAD_ZONE) {
        directionTarget += horizontal * SENSITIVITY * dt;
    } else {
        directionTarget += directionTarget * -STRAIGHTEN_RATE * dt;
    }
}

void Player::DevelopmentJump() {
    if (!InputOf(*this).GetKeyDown(korvel::KeyCode::Space)) return;
    // High on a wall a jump would throw the pawn into the pipe; it just lets go of the wall instead.
    if (sideRampYT > 0.5f) {
        LeaveGround(PhysicsMode::Normal);
    } else {
        Jump(DEVELOPMENT_JUMP_POWER, PhysicsMode::Normal);
    }
}

}  // namespace dashvale
