#include "content/demo/RaceDemo.h"

#include <algorithm>

#include "content/BootScenes.h"
#include "content/demo/ScriptedDriver.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "props/Prop.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "save/Var.h"

namespace dashvale::demo {
namespace {

using Style = ScriptedDriver::Style;

/// Styles handed out in joining order: the player weaves through the field and then takes the wall up to
/// the ceiling, so the camera follows it round; the others weave, seek ramps or climb a wall each side.
struct Assignment {
    Style style;
    float side;
};
constexpr Assignment kAssignments[] = {
    {Style::CeilingRun, 1.0f}, {Style::RampSeeker, 1.0f}, {Style::Weave, 1.0f}, {Style::CeilingRun, -1.0f},
    {Style::RampSeeker, 1.0f}, {Style::Weave, -1.0f},     {Style::CeilingRun, 1.0f}, {Style::Weave, 1.0f},
};

}  // namespace

void BuildRaceDemo(korvel::Engine& engine) {
    BuildGameScene(engine);
    engine.CreateGameObject("RaceDemoDirector")->AddComponent<RaceDemoDirector>();
    korvel::Log::Info("Race demo ready");
}

// Before the world's first frame builds the level: past the tutorials, so the level is a full race.
void RaceDemoDirector::Awake() {
    Var::LevelPack& pack = Var::gameSaveData.levelPack;
    if (!pack.allTutorialsFinished) {
        pack.allTutorialsFinished = true;
        pack.overallLevel = std::max(pack.overallLevel, DEMO_LEVEL);
        pack.basicLevel = std::max(pack.basicLevel, DEMO_LEVEL);
    }
}

void RaceDemoDirector::Update() {
    GameLogic* gameLogic = The::gameLogic.Get();
    const RaceLogic* race = The::raceLogic.Get();
    if (!gameLogic || !race || !The::player) return;
    // Props are the ground the pawns' rays look for: ramps and raised floors.
    if (gameLogic->groundLayers == 0) gameLogic->groundLayers = korvel::LayerBit(Prop::LAYER);
    if (gameLogic->CurrentGameState() == GameLogic::GameState::MainMenu) {
        if (readySince_ < 0.0f) readySince_ = korvel::Time::time;
        if (korvel::Time::time - readySince_ >= START_DELAY) gameLogic->StartGame();
        return;
    }
    if (gameLogic->CurrentGameState() == GameLogic::GameState::Gameplay) DriveNewcomers();
}

void RaceDemoDirector::DriveNewcomers() {
    const RaceLogic* race = The::raceLogic.Get();
    for (const korvel::Ref<Pawn>& ref : race->pawns) {
        Pawn* pawn = ref.Get();
        if (!pawn || !pawn->gameObject()->activeInHierarchy()) continue;
        if (std::find(driven_.begin(), driven_.end(), ref) != driven_.end()) continue;
        const Assignment& pick = kAssignments[driven_.size() % std::size(kAssignments)];
        auto* driver = pawn->gameObject()->AddComponent<ScriptedDriver>();
        driver->pawn = pawn;
        driver->style = pick.style;
        driver->side = pick.side;
        driver->phase = static_cast<float>(driven_.size()) * 0.7f;
        // The grid leaves one by one and the player last, so the faster player drives into the field before
        // it climbs.
        const float now = korvel::Time::time;
        const bool isPlayer = pawn == static_cast<Pawn*>(The::player.Get());
        driver->holdUntil = isPlayer ? now + PLAYER_HOLD : now + STAGGER * static_cast<float>(driven_.size());
        driver->firstClimbAt = isPlayer ? now + PLAYER_HOLD + PLAYER_WEAVE : now;
        driven_.emplace_back(pawn);
    }
}

}  // namespace dashvale::demo
