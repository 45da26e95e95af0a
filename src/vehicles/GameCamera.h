#pragma once

#include "game/GameLogic.h"
#include "korvel/core/Component.h"

namespace dashvale {

/// The chase camera. For now it registers itself and hears the game-state changes; the orientation kept per
/// state and the following come with the camera's own rules.
class GameCamera : public korvel::Component {
public:
    GameLogic::GameState state = GameLogic::GameState::None;  ///< the state last announced

    void Awake() override;
    void GameStateChanged(GameLogic::GameState newState);
};

}  // namespace dashvale
