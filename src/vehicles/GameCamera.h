#pragma once

#include "game/GameLogic.h"
#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace dashvale {

/// The chase camera. For now it registers itself, hears the game-state changes and holds a plain view from
/// behind and above the player; the orientation kept per state and the chase along the path frame come with
/// the camera's own rules.
class GameCamera : public korvel::Component {
public:
    GameLogic::GameState state = GameLogic::GameState::None;  ///< the state last announced
    korvel::Vector3 followOffset{0.0f, 5.5f, -10.0f};         ///< from the player, world units
    korvel::Vector3 lookOffset{0.0f, -1.0f, 16.0f};            ///< from the player, the point looked at

    void Awake() override;
    void LateUpdate() override;
    void GameStateChanged(GameLogic::GameState newState);
};

}  // namespace dashvale
