// The authored framings of the game camera. Rotations are relative to the track direction ahead of the
// player: yaw 180 looks back up the track at the vehicle's front.
#include <memory>

#include "content/camera/CameraSetup.h"
#include "vehicles/GameCamera.h"

namespace dashvale::content {

namespace {

using korvel::Vector3;
using State = GameLogic::GameState;

std::shared_ptr<CameraOrientation> Framing(Vector3 offset, Vector3 rotation, float distance, float fieldOfView) {
    return std::make_shared<CameraOrientation>(offset, rotation, distance, fieldOfView);
}

}  // namespace

void AddCameraFramings(GameCamera& camera) {
    // Racing rewrites the pitch, field of view and offset every step; only the distance is taken from here.
    const auto race = [] { return Framing(Vector3(0.0f, 2.0f, -1.0f), Vector3(20.0f, 0.0f, 0.0f), 8.0f, 90.0f); };
    // The vehicle and rider from the front and a little to the side, low enough to see the pipe behind them.
    const auto menu = [] { return Framing(Vector3(0.0f, -3.6f, 0.0f), Vector3(9.0f, 215.0f, 0.0f), 10.0f, 42.0f); };
    camera.cameraOrientations = {
        {State::None, menu()},
        {State::MainMenu, menu()},
        {State::Gameplay, race()},
        {State::GameOver, race()},
        // The racers roll on over the line, where the track soon ends: a three-quarter view from behind keeps
        // the camera over the road while the results show.
        {State::LevelComplete, Framing(Vector3(0.0f, -2.0f, 0.0f), Vector3(16.0f, 35.0f, 0.0f), 11.0f, 48.0f)},
        {State::LuckyBox, menu()},
        {State::LuckyBoxOpened, menu()},
        // The shop screen covers the lower half: the vehicle sits high and close.
        {State::Shop, Framing(Vector3(0.0f, -3.6f, 0.0f), Vector3(10.0f, 205.0f, 0.0f), 8.0f, 40.0f)},
        {State::ArenaEnvironment, menu()},
        {State::ArenaShowcase, menu()},
        {State::DailyReward, menu()},
    };
    camera.bonusLevelFinishOrientation = Framing(Vector3(0.0f, -1.0f, 0.0f), Vector3(28.0f, 180.0f, 0.0f), 18.0f, 50.0f);
    // A new skin is shown off close up and straight from the front.
    camera.skinChangeMainMenuOrientation = Framing(Vector3(0.0f, -3.2f, 0.0f), Vector3(6.0f, 180.0f, 0.0f), 7.0f, 40.0f);
    camera.skinChangeLevelCompleteOrientation =
        Framing(Vector3(0.0f, -3.0f, 0.0f), Vector3(6.0f, 170.0f, 0.0f), 7.5f, 40.0f);
}

}  // namespace dashvale::content
