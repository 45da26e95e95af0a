#include "world/TrackRaceChanges.h"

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

void TrackRaceChanges::ShowHiddenOpponent(Opponent& opponent) {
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

void TrackRaceChanges::HideAllKeys(Track& track) {
    for (const auto& key : track.keys) {
        if (key && !key->collected) key->gameObject()->SetActive(false);
    }
}

void TrackRaceChanges::HideAllPowerUps(Track& track, const TrackPiece* exceptionPiece) {
    for (const auto& powerUp : track.powerUps) {
        if (powerUp && !powerUp->collected && powerUp->parentTrackPiece.Get() != exceptionPiece) {
            powerUp->gameObject()->SetActive(false);
        }
    }
}

}  // namespace dashvale
