#include "racers/Player.h"

#include "game/The.h"

namespace dashvale {

void Player::Awake() {
    The::player = this;
    Pawn::Awake();
}

void Player::StartGame() { StartRacing(); }

}  // namespace dashvale
