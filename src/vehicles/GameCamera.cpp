#include "vehicles/GameCamera.h"

#include "game/The.h"

namespace dashvale {

void GameCamera::Awake() { The::camera = this; }

void GameCamera::GameStateChanged(GameLogic::GameState newState) { state = newState; }

}  // namespace dashvale
