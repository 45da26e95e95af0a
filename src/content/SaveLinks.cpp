#include "content/SaveLinks.h"

#include "catalogue/ResourceManager.h"
#include "content/track/TrackCatalogue.h"
#include "content/vehicles/PawnLooks.h"
#include "content/world/WorldCatalogue.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/render/RenderSystem.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/Vibration.h"
#include "vehicles/GameCamera.h"

namespace dashvale {
namespace {

/// The camera the player looks through: the one drawn to the screen, else (headless, without a renderer)
/// the game camera of the race.
std::optional<korvel::Vector3> MainCameraPosition(const korvel::Engine& engine) {
    if (const korvel::RenderSystem* renderer = korvel::RenderSystem::Of(engine)) {
        if (const korvel::Camera* camera = renderer->mainCamera()) return camera->transform()->position();
    }
    if (const GameCamera* camera = The::camera.Get()) return camera->transform()->position();
    return std::nullopt;
}

}  // namespace

void WireSaveLinks(korvel::Engine& engine) {
    VarLinks& links = Var::links;
    // The catalogues are built once per engine, so they answer before the game scene exists (the save is
    // loaded while the loading screen still shows).
    links.catalogueVehicleSkins = [&engine] { return content::PawnLooks::For(engine).VehicleNames(); };
    links.catalogueRewardItems = [&engine] { return content::PawnLooks::For(engine).RewardItemNames(); };
    links.catalogueEnvironmentCount = [&engine] {
        return static_cast<int>(world::WorldCatalogue::For(engine).environments.size());
    };
    links.tutorialLevelCount = [&engine] {
        return static_cast<int>(ResourceManager::TutorialLevelsInPlay(track::BuiltInTutorialLevels(engine)).size());
    };
    links.randomizedContentLevel = [] {
        const GameLogic* gameLogic = The::gameLogic.Get();
        return gameLogic ? gameLogic->randomizedContentLevel : 0;
    };
    links.cameraPosition = [&engine] { return MainCameraPosition(engine); };
    links.applyAudioEnabled = Audio::SetEnabled;
    links.applyVibrationEnabled = [](bool on) { Vibration::enabled = on; };
    // The game keeps nothing in a preference store of the engine, so a settings reset has nothing to empty.
    links.clearPreferences = [] {};
}

}  // namespace dashvale
