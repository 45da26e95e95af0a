#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Transform;
}

namespace dashvale {

class ContentSet;
class Opponent;
class Pawn;
class PathNode;
class TrackPieceContent;
class TrackPieceSkin;

/// One piece of the track, an instance of a piece template of one shape: its path nodes, where the next
/// piece attaches, where its content goes, its skin, its content and the places a hidden opponent waits.
class TrackPiece : public korvel::Component {
public:
    /// Stored numbers: the remote tutorial levels use them.
    enum class TrackShapeType {
        Start = 0,
        Finish = 1,
        Flat = 2,
        Pipe = 3,
        WidePipe = 4,
        DownhillS = 5,
        DownhillM = 6,
        DownhillL = 7,
        TurnRight = 8,
        TurnLeft = 9,
        Spiral = 10,
        DownhillStart = 11,
        DownhillFinish = 12,
    };
    static constexpr int SHAPE_COUNT = 13;
    enum class TrackPieceType { Normal = 0, Start = 1, Finish = 2 };

    TrackPieceType type = TrackPieceType::Normal;  ///< authored; no rule reads it
    TrackShapeType shape = TrackShapeType::WidePipe;
    bool isDecorative = false;  ///< authored; no rule reads it
    korvel::Ref<korvel::Transform> endPoint;  ///< where the next piece attaches
    std::vector<korvel::Ref<PathNode>> pathNodes;  ///< in driving order
    /// The start grid on a start piece (slot 0 the player's), else where a hidden opponent may wait.
    std::vector<korvel::Ref<korvel::Transform>> spawnPoints;
    korvel::Ref<korvel::Transform> obstacleSpawnPoint;  ///< pose given to the content
    korvel::Ref<TrackPieceSkin> trackPieceSkin;
    float startTrackPosition = 0.0f;  ///< track units, inclusive
    float endTrackPosition = 0.0f;    ///< track units, exclusive
    korvel::Ref<TrackPiece> previousTrackPiece;  ///< main pieces only; copies are not linked
    korvel::Ref<TrackPiece> nextTrackPiece;
    korvel::Ref<Opponent> hiddenOpponent;
    bool canRespawnOn = true;  ///< false when the content's middle floor lane is a hole
    bool isFinish = false;
    bool flipped = false;  ///< the content was mirrored
    korvel::Ref<TrackPiece> parentTrackPiece;  ///< itself for a main piece, the owner for a copy
    std::vector<korvel::Ref<TrackPiece>> additionalTrackPieces;  ///< copies a long content spans
    korvel::Ref<TrackPieceContent> trackPieceContent;
    bool useCulling = true;  ///< copies are never hidden behind the player
    korvel::Ref<korvel::Transform> spawnedContentTransform;  ///< holder of the spawners' objects, or none

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Applies a random content of `obstacleSet` that allows this shape, then `Setup()`.
    virtual void Initialize(const ContentSet& obstacleSet);
    /// Applies `content` (a template, or none), then `Setup()`. The generator's form.
    virtual void Initialize(const TrackPieceContent* content);
    virtual void PathNodeTriggered(PathNode& node, Pawn* pawn);

    void Setup();
    void SetupPathNodes();
    /// Plain floor lanes on; speed floor lanes and every roof lane off.
    void ClearLanes();
    void ToggleNormalRoof(bool enableRoof);
    /// The lane pattern of a long content on an additional copy, in the template's own order.
    void SpawnAdditionalPieceRoofs(const TrackPieceContent* content);
    void CreateEnvironmentProps(bool leftSideProps);
    /// The piece together with its side decoration, which may live under the world's holder.
    void SetActive(bool active);
    /// Spawns an opponent at one of the spawn points, hidden until the player comes near; none without them.
    Opponent* AddHiddenOpponent();

    /// The piece's first and last path node, or none.
    PathNode* FirstPathNode() const;
    PathNode* LastPathNode() const;
    /// The last additional copy, or this piece without copies: where the next piece attaches.
    TrackPiece& LastSegment();

protected:
    void CreateContent(const TrackPieceContent* content);

private:
    korvel::Vector3 oldPosition_{0.0f};  ///< no rule reads it
};

}  // namespace dashvale
