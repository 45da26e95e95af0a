/*
 * Builds a straight run of pipe pieces by hand, so that vehicle code can run on a known track.
 * Nodes and pieces are linked both ways in order along z, and the track's lists hold them in the
 * same order. Give it an empty track, as positions count from zero, and at least one node per
 * piece, because each piece takes its start from its first node.
 */
#pragma once

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"

namespace dashvale::testing {

/// Chains `pieces` skinned pieces of `nodesPerPiece` nodes `spacing` apart onto `track`, measured as the
/// track builder would; each node drops by `slope` per unit along z. Used by tests and benchmarks alike.
inline void BuildPipeChain(korvel::Engine& engine, Track& track, int pieces, int nodesPerPiece, float spacing,
                           float slope = 0.0f) {
    TrackPiece* previous = nullptr;
    for (int p = 0; p < pieces; ++p) {
        korvel::GameObject* object = engine.CreateGameObject("Piece", track.transform());
        auto* piece = object->AddComponent<TrackPiece>();
        piece->trackPieceSkin = object->AddComponent<TrackPieceSkin>();
        piece->parentTrackPiece = piece;
        for (int n = 0; n < nodesPerPiece; ++n) {
            auto* node = engine.CreateGameObject("Node", object->transform())->AddComponent<PathNode>();
            // With 4 nodes per piece and a spacing of 10, node 1 of piece 1 lies at (1 * 4 + 1) *
            // 10 = 50. This is the level distance, whatever the slope.
            node->position = static_cast<float>(p * nodesPerPiece + n) * spacing;
            node->transform()->SetPosition(korvel::Vector3(0.0f, -slope * node->position, node->position));
            node->owner = piece;
            node->index = static_cast<int>(track.pathNodes.size());
            // Looks at the whole track's list, so the last node of one piece is joined to the
            // first of the next.
            if (!track.pathNodes.empty()) {
                node->previousNode = track.pathNodes.back();
                track.pathNodes.back()->nextNode = node;
            }
            piece->pathNodes.push_back(node);
            track.pathNodes.push_back(node);
        }
        piece->startTrackPosition = piece->pathNodes.front()->position;
        // One spacing past the last node, which is where the next piece starts: piece 1 covers 40
        // to 80.
        piece->endTrackPosition = piece->startTrackPosition + static_cast<float>(nodesPerPiece) * spacing;
        if (previous) {
            piece->previousTrackPiece = previous;
            previous->nextTrackPiece = piece;
        }
        track.allTrackPieces.push_back(piece);
        previous = piece;
    }
    // Measured to the last node, so two such pieces give 70.
    track.length = track.pathNodes.empty() ? 0.0f : track.pathNodes.back()->position;
}

}  // namespace dashvale::testing
