#include "content/world/Flythrough.h"

#include <algorithm>

#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "config/GameConfigSource.h"
#include "content/sound/SoundSetup.h"
#include "content/track/TrackCatalogue.h"
#include "content/vehicles/PawnLooks.h"
#include "content/world/FlythroughCamera.h"
#include "content/world/WorldCatalogue.h"
#include "content/world/WorldScene.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/render/Camera.h"
#include "save/Var.h"

namespace dashvale::world {

namespace {

/// The save of a player who has just reached `options.level`: past the tutorials, in the environment and
/// stage that level falls on.
void DescribeLevel(const FlythroughOptions& options, int environmentCount) {
    const int stages = std::max(GameConfigSource::Current().environmentStageCount, 1);
    Var::GameSaveData& save = Var::gameSaveData;
    save.levelPack.overallLevel = options.level;
    save.levelPack.basicLevel = options.level;
    save.levelPack.allTutorialsFinished = true;
    save.levelPack.tutorialLevel = 1 << 20;
    save.environmentId = environmentCount > 0 ? (options.level / stages) % environmentCount : 0;
    save.environmentStageId = options.level % stages;
    save.transitionLevelActive = options.bonus;
}

void BuildFlythrough(korvel::Engine& engine, const FlythroughOptions& options) {
    Var::links.CheckWired(FlythroughSceneName());
    korvel::GameObject* managers = engine.CreateGameObject("Managers");
    auto* resources = managers->AddComponent<ResourceManager>();
    The::resources = resources;
    sound::SetUpSound(*managers, *resources);
    track::AddTrackCatalogue(engine, *resources);
    WorldCatalogue::For(engine).AddTo(*resources);
    // The racers stand on the start grid as in a race, dressed the same way.
    content::FillPawnLooks(engine, *resources);
    DescribeLevel(options, static_cast<int>(resources->environments.size()));
    // The rhythm lists the game's start-up would build, so `--config` can choose the pieces flown through.
    const NorvanGameConfig& config = GameConfigSource::Current();
    DashvaleInitializer::trackRhythms = DashvaleInitializer::GatherRhythms(config.trackRhythmList, "trackRhythmList");
    DashvaleInitializer::bonusTrackRhythms =
        DashvaleInitializer::GatherRhythms(config.trackBonusRhythmList, "trackBonusRhythmList");

    AddWorld(engine);
    korvel::GameObject* eye = engine.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<korvel::Camera>();
    camera->fieldOfView = 65.0f;
    eye->AddComponent<FlythroughCamera>();
    korvel::Log::Info("Fly-through of level ", options.level, options.bonus ? " (bonus)" : "", " ready");
}

}  // namespace

std::string FlythroughSceneName() { return "Flythrough"; }

void RegisterFlythroughScene(korvel::Engine& engine, FlythroughOptions options) {
    engine.scenes().Register(FlythroughSceneName(),
                             [options](korvel::Engine& scene) { BuildFlythrough(scene, options); });
}

}  // namespace dashvale::world
