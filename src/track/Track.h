#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "track/TrackPieceIndex.h"

namespace dashvale {

class Coin;
class ContentSet;
class EnvironmentProp;
class FinishTrackPiece;
class KeyPickup;
class Level;
class Obstacle;
class Opponent;
class Pawn;
class PathNode;
class PowerupItem;
class Prop;
class StartTrackPiece;
class TrackPiece;
class TrackPieceContent;

/// The race's track: chooses the pieces, their order and content, chains them, numbers and measures their
/// path nodes, places the racers and spaces out the power-ups. Built once per game scene by the world.
class Track : public korvel::Component {
public:
    enum class TrackType { Normal = 0, Bonus = 1 };

    static constexpr float FLOOR_HEIGHT = -18.5f;  ///< declared; no rule reads it
    static constexpr const char* NORMAL_RHYTHM = "COOJVcoore";
    static constexpr const char* BONUS_RHYTHM = "ce";
    static constexpr float SPAWN_LIFT = 1.0f;  ///< world units above the spawn point a racer appears at
    static constexpr float SPAWN_RISE_SPEED = 2.0f;         ///< upward path speed a racer starts with
    static constexpr float OPPONENT_LATERAL_SPREAD = 16.0f;  ///< opponents start within this of the centre line

    TrackType type = TrackType::Bonus;  ///< a bonus track is the transition level between environments
    std::vector<korvel::Ref<Coin>> coins;
    std::vector<korvel::Ref<Obstacle>> obstacles;
    std::vector<korvel::Ref<Prop>> props;
    std::vector<korvel::Ref<EnvironmentProp>> enironmentProps;
    std::vector<korvel::Ref<TrackPiece>> allTrackPieces;  ///< track order, each main piece before its copies
    std::vector<korvel::Ref<PathNode>> pathNodes;         ///< track order
    std::vector<korvel::Ref<KeyPickup>> keys;             ///< filled by the key spawners
    std::vector<korvel::Ref<PowerupItem>> powerUps;       ///< filled by the power-up spawners
    korvel::Ref<StartTrackPiece> startPiece;
    korvel::Ref<FinishTrackPiece> finishPiece;
    float length = 0.0f;  ///< track units to the last path node

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Builds the whole track from the save's level; called once by the world right after creating it.
    void Initialize();
    void SetupTrackPieces();
    /// Chains a new main piece of `pieceTemplate` after the last one, with `content` (a template or none).
    TrackPiece* CreateNextTrackPiece(const TrackPiece* pieceTemplate, const TrackPieceContent* content,
                                     bool enableRoof);
    /// Gives a piece the skin of its shape in the current environment, replacing any it had.
    void SetTrackPieceSkin(TrackPiece& trackPiece);
    void CheckPowerUpSpawn(TrackPiece& trackPiece, int index);
    /// Instantiates a racer template just above `pos`, registers it with the race and names opponents.
    Pawn* SpawnPawn(const Pawn* pawn, const korvel::Vector3& pos, const korvel::Quaternion& rot);
    /// Snaps a spawned opponent onto `piece`'s path nodes at a random lateral place and ranks its progress.
    void PlaceOnTrack(Pawn& pawn, TrackPiece& piece);
    TrackPiece* FirstPiece() const;
    /// The first piece in track order whose range holds a track distance, or null.
    TrackPiece* PieceAt(float distance) const { return pieceIndex_.PieceAt(allTrackPieces, distance); }
    /// World position and rotation on the centre line at a track distance.
    std::pair<korvel::Vector3, korvel::Quaternion> GetPointAtPosition(float position) const;

    // What the race changes on the built track; only activity flags and the race's hidden list change.
    /// Wakes an opponent waiting down the track, sends it racing at once and takes it off the waiting list.
    void ShowHiddenOpponent(Opponent& opponent);
    /// Every key not yet collected goes away: the race's key cap has been reached.
    void HideAllKeys();
    /// Every power-up not yet collected goes away, except those on `exceptionPiece` (the piece of the one
    /// just collected).
    void HideAllPowerUps(const TrackPiece* exceptionPiece);

private:
    void BuildHandMadeLevel(const Level& level);
    void GenerateLevel();
    /// Instantiates the first piece of a track: skinned, but with no content, lane reset or decoration.
    void CreateFirstTrackPiece(const TrackPiece* pieceTemplate);
    void AddAdditionalCopies(TrackPiece& piece, const TrackPiece& pieceTemplate, const TrackPieceContent& content,
                             bool enableRoof);
    void AddPlainPieces(int count);
    void MeasurePathNodes();
    void SpawnRacers();
    void SpawnPlayer();
    void SpawnHiddenOpponents(int tail);
    void SpawnStartGrid();
    void CollectTrackObjects();
    /// Takes away side decorations that another part of the track passes closer than their own piece does.
    void ClearDecorationsOffTheTrack();

    korvel::Ref<TrackPiece> previousTrackPiece_;  ///< the last main piece, to which the next one attaches
    std::shared_ptr<const ContentSet> contentSet_;
    std::shared_ptr<const ContentSet> finishLineContentSet_;  ///< none on a bonus track
    /// Each path node's position as last measured, in track order: never falling, so a point is found by halving.
    std::vector<float> measuredPositions_;
    TrackPieceIndex pieceIndex_;
    bool canSpawnOpponents_ = true;
    bool canSpawnPowerUp_ = true;
    int lastPieceWithPowerUp_ = 0;
};

}  // namespace dashvale
