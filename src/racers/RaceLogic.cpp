/*
 * Keeps the race standings current: a coroutine started with the component ranks the racers, waits
 * one period and repeats. The sorted list is stored back, so each ranking starts from the last one
 * and ties hold their order.
 */
#include "racers/RaceLogic.h"

#include <algorithm>

#include "game/The.h"
#include "racers/Opponent.h"
#include "vehicles/Pawn.h"

namespace dashvale {

void RaceLogic::Awake() { The::raceLogic = this; }

void RaceLogic::Start() { StartCoroutine(StandingsSequence()); }

void RaceLogic::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(pawns);
    visit(opponents);
    visit(hiddenOpponents);
}

void RaceLogic::UpdateStandings() {
    std::vector<korvel::Ref<Pawn>> ranked = pawns;
    // Destroyed racers sink to the end, so every live one still gets a place from 1.
    std::stable_sort(ranked.begin(), ranked.end(), [](const korvel::Ref<Pawn>& a, const korvel::Ref<Pawn>& b) {
        const Pawn* first = a.Get();
        const Pawn* second = b.Get();
        // Two dead references compare as equal, which the sort's strict ordering requires.
        if (!first || !second) return first && !second;
        return first->raceProgress > second->raceProgress;
    });
    pawns = ranked;
    // With two live racers and one destroyed, the places given are 1 and 2.
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (Pawn* pawn = ranked[i].Get()) pawn->SetRacePosition(static_cast<int>(i) + 1, false);
    }
}

korvel::Routine RaceLogic::StandingsSequence() {
    for (;;) {
        UpdateStandings();
        co_await korvel::WaitForSeconds{STANDINGS_PERIOD};
    }
}

}  // namespace dashvale
