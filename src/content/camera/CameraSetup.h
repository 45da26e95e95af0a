#pragma once

namespace korvel {
class GameObject;
class ParticleSystem;
}  // namespace korvel

namespace dashvale {

class GameCamera;

namespace content {

/// Makes `object` the game's camera: the rendering camera, the chase camera with its framings and the speed
/// streaks riding along with it.
GameCamera& SetUpGameCamera(korvel::GameObject& object);

/// Fills the camera's framing table and its special framings.
void AddCameraFramings(GameCamera& camera);

/// The speed streaks: a box of long thin particles rushing back past the camera, built under `parent`.
korvel::ParticleSystem& BuildSpeedStreaks(korvel::GameObject& parent);

}  // namespace content
}  // namespace dashvale
