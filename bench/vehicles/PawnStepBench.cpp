#include <benchmark/benchmark.h>

#include <vector>

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "racers/RaceLogic.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"
#include "vehicles/Pawn.h"
#include "world/World.h"
#include "vehicles/PipeChain.h"

namespace dashvale {
namespace {

constexpr int kPawns = 12;
constexpr int kPieces = 40;
constexpr int kNodesPerPiece = 6;
constexpr float kSpacing = 10.0f;

/// Throttle open and a slow weave across the pipe, so pawns visit the floor and the walls.
class WeavingDriver : public korvel::Component {
public:
    korvel::Ref<Pawn> pawn;
    float phase = 0.0f;

    void FixedUpdate() override {
        Pawn* driven = pawn.Get();
        if (!driven) return;
        phase += korvel::Time::fixedDeltaTime;
        driven->directionTarget = (static_cast<int>(phase) % 2 == 0 ? 1.0f : -1.0f) * Pawn::MAX_TURN_ANGLE * 0.5f;
        driven->Accelerate(korvel::Time::fixedDeltaTime, 1.0f, true);
        driven->LimitVelocity();
    }
};

struct Field {
    korvel::Engine engine;
    Track* track = nullptr;
    std::vector<Pawn*> pawns;

    Field() {
        korvel::Time::fixedDeltaTime = 0.02f;
        korvel::GameObject* worldObject = engine.CreateGameObject("World");
        worldObject->SetActive(false);
        World* world = worldObject->AddComponent<World>();
        The::world = world;
        track = engine.CreateGameObject("Track")->AddComponent<Track>();
        world->track = track;
        RaceLogic* race = engine.CreateGameObject("RaceLogic")->AddComponent<RaceLogic>();
        The::raceLogic = race;
        testing::BuildPipeChain(engine, *track, kPieces, kNodesPerPiece, kSpacing, 0.2f);
        for (int i = 0; i < kPawns; ++i) {
            korvel::GameObject* object = engine.CreateGameObject("Pawn");
            auto* pawn = object->AddComponent<Pawn>();
            pawn->previousPathNode = track->pathNodes[0];
            pawn->nextPathNode = track->pathNodes[1];
            pawn->position = korvel::Vector3(static_cast<float>(i % 4) * 3.0f - 4.5f, 0.0f, static_cast<float>(i / 4) * 5.0f);
            auto* driver = object->AddComponent<WeavingDriver>();
            driver->pawn = pawn;
            driver->phase = static_cast<float>(i) * 0.3f;
            race->pawns.push_back(pawn);
            pawns.push_back(pawn);
        }
    }

    ~Field() {
        The::world = nullptr;
        The::raceLogic = nullptr;
    }

    /// Puts every pawn back at the start once the leader nears the end, so the field keeps racing.
    void Rewind() {
        for (std::size_t i = 0; i < pawns.size(); ++i) {
            Pawn* pawn = pawns[i];
            pawn->position.z = static_cast<float>(i / 4) * 5.0f;
            pawn->previousPathNode = track->pathNodes[0];
            pawn->nextPathNode = track->pathNodes[1];
        }
    }
};

// One physics step of twelve driven pawns over the pipe profile; reported per pawn. Ray casts are left out:
// there is no physics world here, so this is the pawn's own arithmetic, path tracking and contacts.
void BM_PawnStepTwelvePawns(benchmark::State& state) {
    Field field;
    for (auto _ : state) {
        field.engine.Frame(korvel::Time::fixedDeltaTime);
        if (field.pawns.front()->position.z > field.track->length - 50.0f) field.Rewind();
    }
    state.SetItemsProcessed(state.iterations() * kPawns);
    // Seconds per pawn step, printed with an SI prefix ("u" for microseconds).
    state.counters["per_pawn_step"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kPawns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PawnStepTwelvePawns);

}  // namespace
}  // namespace dashvale

BENCHMARK_MAIN();
