/*
 * Counts power-up pickups for the race and clears the others from the track on the pickup that
 * brings the count to the configured cap.
 */
#include "items/PowerupItem.h"

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "world/World.h"

namespace dashvale {

void PowerupItem::Collect(Pawn& pawn) {
    Item::Collect(pawn);
    GameLogic* gameLogic = The::gameLogic.Get();
    if (!gameLogic) return;
    gameLogic->powerUpsCollected += 1;
    // Equality rather than at-least: with a cap of 3 the third pickup hides the others, and a
    // fourth does not.
    if (gameLogic->powerUpsCollected != GameConfigSource::Current().powerUpCollectCap) return;
    const World* world = The::world.Get();
    if (Track* track = world ? world->track.Get() : nullptr) track->HideAllPowerUps(parentTrackPiece.Get());
}

void PowerupItem::VisitReferences(korvel::ReferenceVisitor& visit) {
    Item::VisitReferences(visit);
    visit(parentTrackPiece);
}

}  // namespace dashvale
