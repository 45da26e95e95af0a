/*
 * Builds a race in its own engine and fills it with scripted drivers. The constructor publishes
 * the managers through The, generates the track, throws out the racers that came with it and
 * spawns its own, each tied to a slot number. Rewind passes that number to the same Place that
 * first set the racer down. The and Var are shared by the whole process, so two of these must not
 * be alive at once.
 */
#include "GeneratedRace.h"

#include "catalogue/ResourceManager.h"
#include "content/demo/ScriptedDriver.h"
#include "content/track/TrackCatalogue.h"
#include "content/vehicles/PawnLooks.h"
#include "content/vehicles/RacerKit.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "props/Prop.h"
#include "racers/Opponent.h"
#include "racers/RaceLogic.h"
#include "save/Var.h"
#include "startup/GameInitializer.h"
#include "track/PathNode.h"
#include "track/StartTrackPiece.h"
#include "track/Track.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkin.h"
#include "world/World.h"

namespace dashvale::bench {

using Style = demo::ScriptedDriver::Style;

GeneratedRace::GeneratedRace(int racers) {
    korvel::Log::SetMinimumLevel(korvel::LogLevel::Warning);
    folder_ = std::filesystem::temp_directory_path() / "dashvale-race-bench";
    std::filesystem::create_directories(folder_);
    Var::SetDataFolder(folder_);
    Var::gameSaveData = Var::GameSaveData();
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    korvel::Time::fixedDeltaTime = kStep;
    GameInitializer::initialized = true;

    resources_ = engine_.CreateGameObject("Managers")->AddComponent<ResourceManager>();
    The::resources = resources_;
    track::AddTrackCatalogue(engine_, *resources_);
    content::FillPawnLooks(engine_, *resources_);
    logic_ = engine_.CreateGameObject("GameLogic")->AddComponent<GameLogic>();
    logic_->groundLayers = korvel::LayerBit(Prop::LAYER);
    race_ = engine_.CreateGameObject("RaceLogic")->AddComponent<RaceLogic>();
    The::raceLogic = race_;
    korvel::GameObject* worldObject = engine_.CreateGameObject("World");
    worldObject->SetActive(false);  // hands out the track only
    world_ = worldObject->AddComponent<World>();
    The::world = world_;
    track_ = engine_.CreateGameObject("Track")->AddComponent<Track>();
    world_->track = track_;
    track_->Initialize();
    // Has to come before SpawnRacers, since it destroys whatever pawns the race lists hold.
    DropBuiltRacers();
    engine_.Frame(kStep);  // the race flow opens its menu
    // Set after that frame, so the menu it opens cannot replace the state. The frame after the
    // spawning then already runs as gameplay.
    logic_->currentGameState = GameLogic::GameState::Gameplay;
    SpawnRacers(racers);
    engine_.Frame(kStep);
}

// The body runs before the members are destroyed, so the globals are cleared while engine_ and its
// objects still exist.
GeneratedRace::~GeneratedRace() {
    The::world = nullptr;
    The::raceLogic = nullptr;
    The::resources = nullptr;
    The::player = nullptr;
    GameInitializer::initialized = false;
    Var::SetDataFolder({});
}

// Stops at the first pawn still racing; with no racers it is true at once.
bool GeneratedRace::AllFinished() const {
    for (const Pawn* pawn : pawns_) {
        if (!pawn->raceFinished) return false;
    }
    return true;
}

int GeneratedRace::Finished() const {
    int count = 0;
    for (const Pawn* pawn : pawns_) count += pawn->raceFinished ? 1 : 0;
    return count;
}

// Restores place, velocity and finish flag; the drivers keep their style, side and phase.
void GeneratedRace::Rewind() {
    for (Pawn* pawn : pawns_) Place(*pawn, slot_[pawn]);
}

void GeneratedRace::DropBuiltRacers() {
    // A ref is tested first because its object may already be gone. Objects are destroyed before
    // the lists are cleared, as the lists are the way to reach them.
    for (const korvel::Ref<Pawn>& pawn : race_->pawns) {
        if (pawn) engine_.Destroy(pawn->gameObject());
    }
    for (const korvel::Ref<Opponent>& waiting : race_->hiddenOpponents) {
        if (waiting) engine_.Destroy(waiting->gameObject());
    }
    race_->pawns.clear();
    race_->opponents.clear();
    race_->hiddenOpponents.clear();
    The::player = nullptr;
}

void GeneratedRace::SpawnRacers(int racers) {
    korvel::GameObject* root = engine_.CreateTemplate("BenchRacer");
    engine_.CreateGameObject("GraphicsHolder", root->transform());
    auto* bare = root->AddComponent<Pawn>();
    bare->graphicsHolder = root->transform()->Find("GraphicsHolder");
    content::EquipRacer(engine_, *bare);
    const Style styles[] = {Style::Weave, Style::CeilingRun, Style::RampSeeker};
    for (int i = 0; i < racers; ++i) {
        Pawn* pawn = track_->SpawnPawn(bare, track_->transform()->position(), track_->transform()->rotation());
        // Skins are dealt out in turn and wrap round, so both lists need at least one entry, or
        // the remainder would divide by zero.
        pawn->SetTeamSkin(resources_->teamSkins[static_cast<std::size_t>(i) % resources_->teamSkins.size()].get());
        pawn->SetSkin(resources_->allSkins[static_cast<std::size_t>(i) % resources_->allSkins.size()].get());
        auto* driver = pawn->gameObject()->AddComponent<demo::ScriptedDriver>();
        driver->pawn = pawn;
        // Racer 4, for example, gets CeilingRun, side 1 and phase 2.8. Style and side together
        // repeat every six racers, while phase keeps growing.
        driver->style = styles[i % 3];
        driver->side = i % 2 ? -1.0f : 1.0f;
        driver->phase = static_cast<float>(i) * 0.7f;
        slot_[pawn] = i;
        Place(*pawn, i);
        pawn->driving = true;
        pawns_.push_back(pawn);
    }
}

void GeneratedRace::Place(Pawn& pawn, int slot) {
    const StartTrackPiece* start = track_->startPiece.Get();
    const auto& spots = start->spawnPoints;
    const korvel::Transform* spot = spots[static_cast<std::size_t>(slot) % spots.size()].Get();
    pawn.transform()->SetPosition(spot->position());
    pawn.AutoSetPositionInTrack(*track_->FirstPiece(), spot->position());
    // Four racers stand abreast, with 6 units between rows: slot 5 gets x -1.5 and 6 added to z.
    // This replaces x and builds on the z left by AutoSetPositionInTrack, so it has to follow that
    // call.
    pawn.position.x = static_cast<float>(slot % 4) * 3.0f - 4.5f;
    pawn.position.z += static_cast<float>(slot / 4) * 6.0f;
    pawn.velocity = korvel::Vector3(0.0f);
    pawn.raceFinished = false;
}

}  // namespace dashvale::bench
