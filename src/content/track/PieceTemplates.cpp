/*
 * Builds a piece template and a default skin for each track shape. BuildPiece makes the shape's
 * path once and measures everything along it: path nodes, end and obstacle points, spawn points,
 * and the gates and extra points of start and finish pieces. The order of its steps matters,
 * because the spawn points depend on the piece type set when the component is added, and the
 * finish parts search the path nodes already placed.
 */
#include "content/track/PieceTemplates.h"

#include <string>

#include "content/track/PiecePath.h"
#include "content/track/PieceGates.h"
#include "content/track/PieceSkins.h"
#include "catalogue/Level.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "services/GameEffect.h"
#include "track/FinishTrackPiece.h"
#include "track/PathNode.h"
#include "track/StartTrackPiece.h"

namespace dashvale::track {

namespace {

using Shape = TrackPiece::TrackShapeType;

// The frame is taken as local to the parent, so points put under a holder keep piece coordinates
// only while that holder is not moved or turned.
korvel::Transform* AddPoint(korvel::GameObject& parent, const std::string& name, const korvel::MeshKit::Frame& frame) {
    korvel::GameObject* point = parent.engine().CreateGameObject(name, parent.transform());
    point->transform()->SetLocalPosition(frame.position);
    point->transform()->SetLocalRotation(frame.rotation);
    return point->transform();
}

// Picks the component class by shape and sets the type that AddSpawnPoints later branches on. The
// remaining shapes keep the type a plain TrackPiece starts with, so a new start or finish shape
// needs its own case here.
TrackPiece* AddPieceComponent(korvel::GameObject& root, Shape shape) {
    switch (shape) {
        case Shape::Start:
        case Shape::DownhillStart: {
            auto* start = root.AddComponent<StartTrackPiece>();
            start->type = TrackPiece::TrackPieceType::Start;
            return start;
        }
        case Shape::Finish:
        case Shape::DownhillFinish: {
            auto* finish = root.AddComponent<FinishTrackPiece>();
            finish->type = TrackPiece::TrackPieceType::Finish;
            return finish;
        }
        default: return root.AddComponent<TrackPiece>();
    }
}

/// Nodes half a spacing in from both ends, so that two chained pieces never put two nodes on one spot.
void AddPathNodes(TrackPiece& piece, const PiecePath& path) {
    korvel::GameObject* holder = piece.engine().CreateGameObject("PathNodes", piece.transform());
    // Rounded down, then the spacing is stretched to fill the length: 95 units give 9 nodes about
    // 10.56 apart, the first at 5.28. A short piece still gets two, so 15 units put nodes at 3.75
    // and 11.25.
    const int count = std::max(2, static_cast<int>(path.length() / PieceTemplates::NODE_SPACING));
    const float spacing = path.length() / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        korvel::Transform* point =
            AddPoint(*holder, "Node" + std::to_string(i), path.FrameAt(spacing * (static_cast<float>(i) + 0.5f)));
        piece.pathNodes.push_back(point->gameObject()->AddComponent<PathNode>());
    }
}

void AddStartGrid(TrackPiece& piece, const PiecePath& path, korvel::GameObject& holder) {
    // Slot 0, the player's, in the middle at the back; the opponents staggered ahead on both sides.
    const float across[PieceTemplates::START_GRID_SLOTS] = {0.0f, -9.0f, 9.0f, -4.5f, 4.5f, -14.0f, 14.0f, 0.0f};
    // Distances along the path in world units, not shares of its length, so a start piece must be
    // longer than 56 units to hold the last slot.
    const float ahead[PieceTemplates::START_GRID_SLOTS] = {30.0f, 36.0f, 36.0f, 44.0f, 44.0f, 50.0f, 50.0f, 56.0f};
    for (int i = 0; i < PieceTemplates::START_GRID_SLOTS; ++i) {
        const korvel::MeshKit::Frame frame{path.OnPipe(ahead[i], across[i]), path.RotationAt(ahead[i])};
        piece.spawnPoints.push_back(AddPoint(holder, "Grid" + std::to_string(i), frame));
    }
}

void AddSpawnPoints(TrackPiece& piece, const PiecePath& path) {
    korvel::GameObject* holder = piece.engine().CreateGameObject("SpawnPoints", piece.transform());
    if (piece.type == TrackPiece::TrackPieceType::Start) {
        AddStartGrid(piece, path, *holder);
        return;
    }
    // A finish piece keeps the empty holder but gets no spawn points.
    if (piece.type == TrackPiece::TrackPieceType::Finish) return;
    const float spots[] = {0.3f, 0.55f, 0.8f};
    const float across[] = {-4.0f, 3.0f, 0.0f};
    // A piece of 200 units gets points at 60, 110 and 160. At 150 units or less the last spot is
    // dropped, so 100 units give 30 and 55.
    const int count = path.length() > 150.0f ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        const float at = path.length() * spots[i];
        const korvel::MeshKit::Frame frame{path.OnPipe(at, across[i]), path.RotationAt(at)};
        piece.spawnPoints.push_back(AddPoint(*holder, "Spawn" + std::to_string(i), frame));
    }
}

void AddFinishParts(FinishTrackPiece& finish, const PiecePath& path) {
    const float line = path.length() * 0.4f;
    // The node nearest the arch becomes the finish line.
    PathNode* nearest = nullptr;
    // The comparison below is strict, so on a tie the earlier node wins: with the line at 40 and
    // nodes at z 35 and 45, the one at 35 is chosen.
    float best = 1e9f;
    for (const auto& node : finish.pathNodes) {
        const float away = std::fabs(node->transform()->localPosition().z - line);
        if (away < best) {
            best = away;
            nearest = node.Get();
        }
    }
    if (nearest) {
        nearest->nodeType = PathNode::PathNodeType::Finish;
        finish.centerNode = nearest;
        finish.centerPoint = nearest->transform();
    }
    // Placed on the line itself, even where the nearest node lies some units before or after it.
    finish.progressPoint = AddPoint(*finish.gameObject(), "ProgressPoint", path.FrameAt(line));
    PieceGates::AddFinishArch(*finish.gameObject(), path, line);
    finish.confettiEffect = PieceGates::AddConfetti(*finish.gameObject(), path, line);
}

TrackPiece* BuildPiece(korvel::Engine& engine, Shape shape) {
    const PiecePath path = PiecePath::For(shape);
    korvel::GameObject* root = engine.CreateTemplate(std::string("Piece") + Level::ShapeName(shape));
    TrackPiece* piece = AddPieceComponent(*root, shape);
    piece->shape = shape;
    AddPathNodes(*piece, path);
    piece->endPoint = AddPoint(*root, "EndPoint", path.FrameAt(path.length()));
    piece->obstacleSpawnPoint = AddPoint(*root, "ObstacleSpawnPoint", path.FrameAt(0.0f));
    AddSpawnPoints(*piece, path);
    // On a start piece of 100 units the progress point lies at 60, ten units before the gate at
    // 70.
    if (auto* start = dynamic_cast<StartTrackPiece*>(piece)) {
        start->progressPoint = AddPoint(*root, "ProgressPoint", path.FrameAt(path.length() * 0.6f));
        PieceGates::AddStartGate(*root, path, path.length() * 0.7f);
    }
    if (auto* finish = dynamic_cast<FinishTrackPiece*>(piece)) AddFinishParts(*finish, path);
    return piece;
}

}  // namespace

PieceTemplates PieceTemplates::Build(korvel::Engine& engine) {
    PieceTemplates built;
    // The cast needs the shape values to run from 0 without gaps. Both lists are filled in that
    // order, so a shape's value is also its index in each.
    for (int i = 0; i < TrackPiece::SHAPE_COUNT; ++i) {
        const Shape shape = static_cast<Shape>(i);
        built.pieces.push_back(BuildPiece(engine, shape));
        built.skins.push_back({shape, nullptr, PieceSkins::Build(engine, shape)});
    }
    return built;
}

}  // namespace dashvale::track
