#pragma once

#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "config/ScopedGameConfig.h"
#include "content/track/TrackCatalogue.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "racers/RaceLogic.h"
#include "save/SaveFixture.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceContent.h"
#include "world/World.h"

namespace dashvale::testing {

/// A headless scene with the built-in track catalogue and a race, but no world: enough to build levels the
/// way the game does and look at what came out.
class TrackTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        korvel::GameObject* managers = engine.CreateGameObject("Managers");
        resources = managers->AddComponent<ResourceManager>();
        The::resources = resources;
        track::AddTrackCatalogue(engine, *resources);
        race = engine.CreateGameObject("RaceLogic")->AddComponent<RaceLogic>();
        The::raceLogic = race;
        Var::gameSaveData.levelPack.allTutorialsFinished = true;
    }

    /// An inactive world, registered as the scene's, that only hands out the track; the test builds it.
    World* AddTrackOnlyWorld() {
        korvel::GameObject* worldObject = engine.CreateGameObject("World");
        worldObject->SetActive(false);
        auto* world = worldObject->AddComponent<World>();
        The::world = world;
        return world;
    }

    void TearDown() override {
        The::resources = nullptr;
        The::raceLogic = nullptr;
        The::player = nullptr;
        DashvaleInitializer::trackRhythms.clear();
        DashvaleInitializer::bonusTrackRhythms.clear();
        DashvaleInitializer::contentSets.clear();
        DashvaleInitializer::tutorialLevels.clear();
        SaveTest::TearDown();
    }

    /// Builds the level the save describes, replacing the one built before.
    Track& Build(int overallLevel, bool bonus = false) {
        if (track) engine.Destroy(track->gameObject());
        engine.Frame(0.0);
        race->pawns.clear();
        race->opponents.clear();
        race->hiddenOpponents.clear();
        Var::gameSaveData.levelPack.overallLevel = overallLevel;
        Var::gameSaveData.levelPack.basicLevel = overallLevel;
        Var::gameSaveData.transitionLevelActive = bonus;
        track = engine.CreateGameObject("Track")->AddComponent<Track>();
        track->Initialize();
        return *track;
    }

    /// The shapes of the main pieces, in order.
    std::vector<TrackPiece::TrackShapeType> MainShapes() const {
        std::vector<TrackPiece::TrackShapeType> shapes;
        for (const auto& piece : track->allTrackPieces) {
            if (piece && piece->parentTrackPiece == piece.Get()) shapes.push_back(piece->shape);
        }
        return shapes;
    }

    /// One set holding only `contents`, used for every normal level.
    void UseOnly(std::vector<korvel::Ref<TrackPieceContent>> contents) {
        auto set = std::make_shared<ContentSet>();
        set->Initialize(0, false, std::move(contents));
        resources->trackPieceContentSets = {set};
    }

    /// A bare content template of one type, for a set made for the test.
    TrackPieceContent* Content(const std::string& name, TrackPieceContent::TrackPieceContentType type) {
        auto* content = engine.CreateTemplate(name)->AddComponent<TrackPieceContent>();
        content->type = type;
        return content;
    }

    korvel::Engine engine;
    ResourceManager* resources = nullptr;
    RaceLogic* race = nullptr;
    Track* track = nullptr;
};

}  // namespace dashvale::testing
