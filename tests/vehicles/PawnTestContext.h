#pragma once

#include <vector>

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "racers/RaceLogic.h"
#include "save/SaveFixture.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"
#include "vehicles/PipeChain.h"
#include "vehicles/Pawn.h"
#include "world/World.h"

namespace dashvale::testing {

/// A headless scene with a straight hand-made chain of pipe pieces along +z (nodes every `NODE_SPACING`
/// units), a race and no physics world: the pawn runs its own physics over the pipe profile only.
class PawnTest : public SaveTest {
protected:
    static constexpr float NODE_SPACING = 10.0f;
    static constexpr int NODES_PER_PIECE = 4;

    void SetUp() override {
        SaveTest::SetUp();
        korvel::Time::fixedDeltaTime = 0.02f;
        // The world only hands out the track here; kept inactive so it builds nothing of its own.
        korvel::GameObject* worldObject = engine.CreateGameObject("World");
        worldObject->SetActive(false);
        world = worldObject->AddComponent<World>();
        The::world = world;
        track = engine.CreateGameObject("Track")->AddComponent<Track>();
        world->track = track;
        race = engine.CreateGameObject("RaceLogic")->AddComponent<RaceLogic>();
        The::raceLogic = race;
    }

    void TearDown() override {
        The::world = nullptr;
        The::raceLogic = nullptr;
        The::player = nullptr;
        SaveTest::TearDown();
    }

    void BuildChain(int count) { BuildPipeChain(engine, *track, count, NODES_PER_PIECE, NODE_SPACING); }

    TrackPiece& Piece(int index) { return *track->allTrackPieces.at(static_cast<std::size_t>(index)); }

    /// A pawn of type `T` at `z` on the chain (its node pair catches up step by step), on the floor, raced.
    template <class T = Pawn>
    T& Spawn(float z = 0.0f) {
        korvel::GameObject* object = engine.CreateGameObject("Pawn");
        auto* pawn = object->AddComponent<T>();
        if (track->pathNodes.size() > 1) {
            pawn->previousPathNode = track->pathNodes[0];
            pawn->nextPathNode = track->pathNodes[1];
        }
        pawn->position.z = z;
        pawn->FindNearbyTrackPieces();
        pawn->grounded = true;
        race->pawns.push_back(pawn);
        return *pawn;
    }

    /// One frame of one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(korvel::Time::fixedDeltaTime);
    }

    korvel::Engine engine;
    World* world = nullptr;
    Track* track = nullptr;
    RaceLogic* race = nullptr;
};

}  // namespace dashvale::testing
