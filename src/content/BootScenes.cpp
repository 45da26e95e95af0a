#include "content/BootScenes.h"

#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "content/LoadingScreen.h"
#include "content/SaveLinks.h"
#include "content/SceneNames.h"
#include "content/camera/CameraSetup.h"
#include "content/items/MeleeRingTemplate.h"
#include "content/rewards/RewardCatalogue.h"
#include "content/screens/GameUiLayout.h"
#include "content/screens/MenuSprites.h"
#include "content/screens/UiCatalogue.h"
#include "content/shop/ShopCatalogue.h"
#include "content/sound/SoundSetup.h"
#include "content/track/TrackCatalogue.h"
#include "content/vehicles/PawnLooks.h"
#include "content/world/WorldCatalogue.h"
#include "content/world/WorldScene.h"
#include "game/GameLogic.h"
#include "game/KeysAndPadControls.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/physics/PhysicsSettings.h"
#include "korvel/render/Camera.h"
#include "props/Prop.h"
#include "racers/RaceLogic.h"
#include "save/Var.h"
#include "vehicles/GameCamera.h"

namespace dashvale {
namespace {

/// Both scenes carry the initializer, so the game scene also starts when it is opened on its own. Whichever
/// comes first outlives every scene; a later copy removes itself.
void AddInitializer(korvel::Engine& engine) {
    engine.CreateGameObject("Initializer")->AddComponent<DashvaleInitializer>();
}

void BuildLoadingScene(korvel::Engine& engine) {
    Var::links.CheckWired(kLoadingScene);
    AddInitializer(engine);
    BuildLoadingScreen(engine);
}

void AddGameLogic(korvel::Engine& engine) {
    korvel::GameObject* object = engine.CreateGameObject("GameLogic");
    auto* music = object->AddComponent<korvel::AudioSource>();
    music->loop = true;
    auto* logic = object->AddComponent<GameLogic>();
    logic->musicAudioSource = music;
    logic->groundLayers = korvel::LayerBit(Prop::LAYER);
    object->AddComponent<KeysAndPadControls>();
}

}  // namespace

void BuildGameScene(korvel::Engine& engine) {
    Var::links.CheckWired(kGameScene);
    AddInitializer(engine);
    korvel::GameObject* managers = engine.CreateGameObject("Managers");
    auto* resources = managers->AddComponent<ResourceManager>();
    sound::SetUpSound(*managers, *resources);
    track::AddTrackCatalogue(engine, *resources);
    world::WorldCatalogue::For(engine).AddTo(*resources);
    content::FillPawnLooks(engine, *resources);
    content::FillMeleeRing(engine, *resources);
    screens::FillSettingsSprites(*resources);
    screens::FillUiCatalogue(engine, *resources);
    content::RewardCatalogue::For(engine).AddTo(*resources);
    content::FillShopCatalogue(*resources);
    // The race flow first: its creation runs the start-up when this scene was opened on its own, so the
    // save is loaded before anything below reads it.
    AddGameLogic(engine);
    engine.CreateGameObject("RaceLogic")->AddComponent<RaceLogic>();
    content::SetUpGameCamera(*engine.CreateGameObject("GameCamera"));
    world::AddWorld(engine);
    BuildGameUi(engine);
    korvel::Log::Info("Game scene ready");
}

void RegisterScenes(korvel::Engine& engine) {
    WireSaveLinks(engine);
    track::InstallRemoteContent(engine);
    engine.scenes().Register(kLoadingScene, BuildLoadingScene);
    engine.scenes().Register(kGameScene, BuildGameScene);
}

}  // namespace dashvale
