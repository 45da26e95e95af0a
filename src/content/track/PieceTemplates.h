#pragma once

#include <vector>

#include "korvel/core/Ref.h"
#include "track/TrackPiece.h"
#include "world/Environment.h"

namespace korvel {
class Engine;
}

namespace dashvale::track {

/// The piece templates of every shape with their path nodes, attachment and spawn points, and the default
/// skin of every shape: the pipe swept along the piece's centre line in ten lanes, each plain and fast.
class PieceTemplates {
public:
    static constexpr float NODE_SPACING = 10.0f;  ///< world units between path nodes
    static constexpr int START_GRID_SLOTS = 8;    ///< the player and seven opponents

    std::vector<korvel::Ref<TrackPiece>> pieces;           ///< one per shape
    std::vector<Environment::TrackGeometrySkin> skins;     ///< one per shape, no material of their own

    static PieceTemplates Build(korvel::Engine& engine);
};

}  // namespace dashvale::track
