#pragma once

// Scripted racers on a generated level with the physics world, shared by the vehicle benchmarks: every
// ground, wall and wheel ray and every contact is cast against the level the game builds.

#include <filesystem>
#include <map>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/physics/PhysicsWorld.h"

namespace dashvale {

class GameLogic;
class Pawn;
class RaceLogic;
class ResourceManager;
class Track;
class World;

namespace bench {

/// A generated default level in a headless engine with physics, its own racers removed and `racers` bare
/// pawns with the real racer kit, each with a scripted driver, on the start grid.
class GeneratedRace {
public:
    static constexpr float kStep = 0.02f;  ///< s, the game's physics step

    explicit GeneratedRace(int racers);
    ~GeneratedRace();
    GeneratedRace(const GeneratedRace&) = delete;
    GeneratedRace& operator=(const GeneratedRace&) = delete;

    korvel::Engine& engine() { return engine_; }
    const std::vector<Pawn*>& pawns() const { return pawns_; }
    bool AllFinished() const;
    int Finished() const;
    /// Back to the start line, so a long measurement keeps the field racing over the same level.
    void Rewind();

private:
    void DropBuiltRacers();
    void SpawnRacers(int racers);
    void Place(Pawn& pawn, int slot);

    korvel::Engine engine_;
    korvel::PhysicsWorld physics_{engine_};  // after the engine: it must go first
    std::filesystem::path folder_;
    ResourceManager* resources_ = nullptr;
    GameLogic* logic_ = nullptr;
    RaceLogic* race_ = nullptr;
    World* world_ = nullptr;
    Track* track_ = nullptr;
    std::vector<Pawn*> pawns_;
    std::map<const Pawn*, int> slot_;
};

}  // namespace bench
}  // namespace dashvale
