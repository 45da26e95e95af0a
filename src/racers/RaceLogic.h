#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"

namespace dashvale {

class Pawn;
class Opponent;

/// The racers of the scene and their standings. The track builder fills the lists when it spawns the field;
/// ten times a second the racers are ranked by how far along the track they are and told their place.
class RaceLogic : public korvel::Component {
public:
    static constexpr float STANDINGS_PERIOD = 0.1f;  ///< s of game time between two rankings

    std::vector<korvel::Ref<Pawn>> pawns;                ///< every racer, the player included, by rank
    std::vector<korvel::Ref<Opponent>> opponents;        ///< every opponent, in spawn order
    std::vector<korvel::Ref<Opponent>> hiddenOpponents;  ///< waiting further down the track

    void Awake() override;
    void Start() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Ranks `pawns` by progress, leader first; equal progress keeps the previous order. Then hands out the
    /// places, which a finished racer ignores.
    void UpdateStandings();

private:
    korvel::Routine StandingsSequence();
};

}  // namespace dashvale
