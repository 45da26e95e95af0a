// What the race changes on a built track: opponents waiting down the track are revealed as the player
// comes near, and the keys and power-ups still lying about are withdrawn once the player has collected as
// many as a race allows. Nothing is destroyed before the scene reloads.
#include <algorithm>

#include "game/The.h"
#include "items/KeyPickup.h"
#include "items/PowerupItem.h"
#include "korvel/core/GameObject.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "track/Track.h"
#include "track/TrackPiece.h"

namespace dashvale {

void Track::ShowHiddenOpponent(Opponent& opponent) {
    opponent.gameObject()->SetActive(true);
    opponent.StartRacing();
    // It joins at the player's pace, or the player would catch up with every revealed opponent at once.
    if (const Player* player = The::player.Get()) opponent.addedDownhillMaxSpeed = player->addedDownhillMaxSpeed;
    if (opponent.racePosition == 1) opponent.ToggleRewardObject(true);
    if (RaceLogic* race = The::raceLogic.Get()) {
        std::erase_if(race->hiddenOpponents, [&opponent](const korvel::Ref<Opponent>& waiting) {
            return !waiting || waiting.Get() == &opponent;
        });
    }
}

void Track::HideAllKeys() {
    for (const auto& key : keys) {
        if (key && !key->collected) key->gameObject()->SetActive(false);
    }
}

void Track::HideAllPowerUps(const TrackPiece* exceptionPiece) {
    for (const auto& powerUp : powerUps) {
        if (powerUp && !powerUp->collected && powerUp->parentTrackPiece.Get() != exceptionPiece) {
            powerUp->gameObject()->SetActive(false);
        }
    }
}

}  // namespace dashvale
