/*
 * Switches track pieces on and off by their distance from the player. Decide holds the rule and
 * touches nothing; Cull applies it outright, while Follow remembers per slot what it last did and
 * skips pieces already in the wanted state.
 */
#include "world/TrackCulling.h"

#include "save/Var.h"
#include "track/Track.h"
#include "korvel/core/GameObject.h"
#include "track/TrackPiece.h"

namespace dashvale {

TrackCulling::Visibility TrackCulling::Decide(float startTrackPosition, float endTrackPosition, bool useCulling,
                                              float z) {
    // A piece ahead ignores `useCulling`. A gap of exactly the draw distance already hides it.
    if (startTrackPosition > z)
        return startTrackPosition - z < Var::DRAW_DISTANCE ? Visibility::Show : Visibility::Hide;
    if (z > endTrackPosition && useCulling) {
        return z - endTrackPosition < Var::BACK_DRAW_DISTANCE ? Visibility::Show : Visibility::Hide;
    }
    // With z = 120, a piece spanning 100 to 150 ends up here, as does one ending at 100 with
    // culling off.
    return Visibility::Keep;
}

void TrackCulling::Cull(Track& track, float z) {
    for (const auto& pieceRef : track.allTrackPieces) {
        TrackPiece* piece = pieceRef.Get();
        if (!piece) continue;
        switch (Decide(piece->startTrackPosition, piece->endTrackPosition, piece->useCulling, z)) {
            case Visibility::Show: piece->SetActive(true); break;
            case Visibility::Hide: piece->SetActive(false); break;
            case Visibility::Keep: break;
        }
    }
}

void TrackCulling::Follow(Track& track, float z) {
    const std::size_t count = track.allTrackPieces.size();
    // The two lists run parallel to the track's pieces, so they are always resized together.
    if (pieces_.size() != count) {
        pieces_.assign(count, korvel::ObjectId{});
        applied_.assign(count, Visibility::Keep);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const korvel::Ref<TrackPiece>& pieceRef = track.allTrackPieces[i];
        // The list can keep its length while a slot gets another piece; what was done to the old
        // one says nothing about the new.
        if (pieces_[i] != pieceRef.id) {
            pieces_[i] = pieceRef.id;
            applied_[i] = Visibility::Keep;
        }
        TrackPiece* piece = pieceRef.Get();
        if (!piece) continue;
        const Visibility wanted = Decide(piece->startTrackPosition, piece->endTrackPosition, piece->useCulling, z);
        if (wanted == Visibility::Keep) continue;
        const bool show = wanted == Visibility::Show;
        // The memory alone is not enough: if other code has switched the piece since, its own flag
        // differs and it is switched again.
        if (wanted == applied_[i] && piece->gameObject()->activeSelf() == show) continue;
        piece->SetActive(show);
        applied_[i] = wanted;
    }
}

}  // namespace dashvale
