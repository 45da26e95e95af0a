#include "vehicles/GameCamera.h"

#include "game/The.h"
#include "korvel/core/Transform.h"
#include "racers/Player.h"

namespace dashvale {

void GameCamera::Awake() { The::camera = this; }

void GameCamera::LateUpdate() {
    const Player* player = The::player.Get();
    if (!player) return;
    const korvel::Vector3 target = player->transform()->position();
    transform()->SetPosition(target + followOffset);
    transform()->LookAt(target + lookOffset);
}

void GameCamera::GameStateChanged(GameLogic::GameState newState) { state = newState; }

}  // namespace dashvale
