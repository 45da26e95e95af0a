#include "world/TrackCulling.h"

#include "save/Var.h"
#include "track/Track.h"
#include "track/TrackPiece.h"

namespace dashvale {

TrackCulling::Visibility TrackCulling::Decide(float startTrackPosition, float endTrackPosition, bool useCulling,
                                              float z) {
    if (startTrackPosition > z)
        return startTrackPosition - z < Var::DRAW_DISTANCE ? Visibility::Show : Visibility::Hide;
    if (z > endTrackPosition && useCulling) {
        return z - endTrackPosition < Var::BACK_DRAW_DISTANCE ? Visibility::Show : Visibility::Hide;
    }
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

}  // namespace dashvale
