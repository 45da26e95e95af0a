#include "game/KeysAndPadControls.h"

#include <algorithm>
#include <cmath>

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/ui/FocusNavigator.h"
#include "racers/Player.h"
#include "ui/ExitGameScreen.h"
#include "ui/GameUI.h"
#include "ui/MenuScreen.h"

namespace dashvale {
namespace {

/// The race keys of the keyboard: the ones the development steering also reads. While any of them is held
/// (or still easing out) the finger stays down, so that steering never sees them.
bool RaceKeysEasing(const korvel::Input& input) {
    return input.GetAxis("Horizontal") != 0.0f || input.GetAxis("Vertical") > 0.0f;
}

}  // namespace

float KeysAndPadControls::FullLockTravel(int screenWidth) {
    // The player turns a drag of one screen width, read over one physics step, into this many degrees.
    const float dt = korvel::Time::fixedDeltaTime;
    const float degreesPerWidth =
        400.0f * Player::SENSITIVITY * GameConfigSource::Current().groundSteerSensitivity * dt * dt;
    if (!(degreesPerWidth > 0.0f) || !std::isfinite(degreesPerWidth)) return 0.0f;
    return std::min(Pawn::MAX_TURN_ANGLE / degreesPerWidth, 0.45f) * static_cast<float>(std::max(screenWidth, 1));
}

bool KeysAndPadControls::Racing() {
    const GameLogic* logic = The::gameLogic.Get();
    const Player* player = The::player.Get();
    if (!logic || !player || logic->CurrentGameState() != GameLogic::GameState::Gameplay || player->raceFinished) {
        return false;
    }
    // A stopped clock is a dialog over the race: the keys are the dialog's then.
    if (korvel::Time::timeScale <= 0.0f) return false;
    const ExitGameScreen* dialog = MenuScreen::FindMenuScreen<ExitGameScreen>();
    return !(dialog && dialog->open);
}

bool KeysAndPadControls::Throttle(const korvel::Input& input) {
    return input.GetKey(korvel::KeyCode::UpArrow) || input.GetKey(korvel::KeyCode::W) ||
           input.GetPadButton(korvel::PadButton::A) || input.GetPadButton(korvel::PadButton::DPadUp) ||
           input.GetPadAxis(korvel::PadAxis::RightTrigger) > THROTTLE_TRIGGER;
}

float KeysAndPadControls::Lean(const korvel::Input& input, float dt) {
    const float dpad = (input.GetPadButton(korvel::PadButton::DPadRight) ? 1.0f : 0.0f) -
                       (input.GetPadButton(korvel::PadButton::DPadLeft) ? 1.0f : 0.0f);
    dpadLean_ = korvel::math::MoveTowards(dpadLean_, dpad, DPAD_EASE * dt);
    const float lean = input.GetPadAxis(korvel::PadAxis::LeftX) + input.GetAxis("Horizontal") + dpadLean_;
    return std::clamp(lean, -1.0f, 1.0f);
}

void KeysAndPadControls::Update() {
    korvel::Input& input = korvel::Input::Of(engine());
    const bool racing = Racing();
    if (korvel::FocusNavigator* navigator = korvel::FocusNavigator::Of(engine())) {
        navigator->enabled = !racing;
        const MenuScreen* top = MenuScreen::activeScreen.Get();
        navigator->preferred = top ? top->defaultSelectable : nullptr;
    }
    if (!racing) {
        finger_.Lift(input);
        dpadLean_ = 0.0f;
        return;
    }
    if (input.GetPadButtonDown(korvel::PadButton::Start) || input.GetPadButtonDown(korvel::PadButton::Back)) {
        finger_.Lift(input);
        if (GameUI* gameUI = The::gameUI.Get()) gameUI->ToggleEscape();
        return;
    }
    const int width = input.screenWidth();
    const int height = input.screenHeight();
    if (finger_.down() && (width != screenWidth_ || height != screenHeight_)) {
        // Where the finger sits is read as a share of the screen's width: on a new size it would jump and
        // jerk the steering. It lets go for a frame and goes down again on the new screen.
        finger_.Lift(input);
        return;
    }
    const float lean = Lean(input, korvel::Time::unscaledDeltaTime);
    if (!Throttle(input) && lean == 0.0f && !RaceKeysEasing(input)) {
        finger_.Lift(input);
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    const korvel::Vector2 anchor = fingerAnchor * korvel::Vector2(static_cast<float>(width), static_cast<float>(height));
    // Down where the drag starts, then over to the lean: a finger put down already leaning would steer not at
    // all (the drag is measured from where it went down).
    if (!finger_.down()) finger_.Hold(input, anchor);
    finger_.Hold(input, anchor + korvel::Vector2(lean * FullLockTravel(width), 0.0f));
}

void KeysAndPadControls::OnDisable() { finger_.Lift(korvel::Input::Of(engine())); }

}  // namespace dashvale
