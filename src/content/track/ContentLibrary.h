#pragma once

#include <string>
#include <vector>

#include "korvel/core/Ref.h"
#include "props/ObjectSpawner.h"
#include "props/Prop.h"
#include "track/TrackPieceContent.h"

namespace korvel {
class Engine;
}

namespace dashvale::track {

class ContentBuilder;

/// Every authored content template, by kind. Names are unique: the remote content sets refer to them.
class ContentLibrary {
public:
    /// Arc coordinates of the lane centres, left to right.
    static constexpr float LANE[5] = {-25.6f, -13.1f, 0.0f, 13.1f, 25.6f};

    std::vector<korvel::Ref<TrackPieceContent>> all;

    static ContentLibrary Build(korvel::Engine& engine);
    /// The content of that name; none, with the error logged, for a name no content has.
    korvel::Ref<TrackPieceContent> Named(const std::string& name) const;

private:
    // Short names for the authoring tables of the content files.
    using T = Prop::PropType;
    using C = TrackPieceContent::TrackPieceContentType;
    using S = TrackPiece::TrackShapeType;
    using Kind = PowerUpObjectSpawner::SpawnPowerupType;

    void Add(ContentBuilder& builder);
    void AddObstacles(korvel::Engine& engine);
    void AddRampsAndJumps(korvel::Engine& engine);
    void AddCoins(korvel::Engine& engine);
    void AddVoids(korvel::Engine& engine);
    void AddShaped(korvel::Engine& engine);
    void AddFinishLines(korvel::Engine& engine);
};

}  // namespace dashvale::track
