#include "content/BootScenes.h"

#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "content/SceneNames.h"
#include "content/sound/SoundSetup.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/Vibration.h"
#include "startup/LoadingSequence.h"

namespace dashvale {
namespace {

void BuildLoadingScene(korvel::Engine& engine) {
    // The initializer outlives this scene; when the scene is built again its new copy removes itself.
    engine.CreateGameObject("Initializer")->AddComponent<DashvaleInitializer>();
    engine.CreateGameObject("Loading")->AddComponent<LoadingSequence>();
}

void BuildGameScene(korvel::Engine& engine) {
    korvel::GameObject* managers = engine.CreateGameObject("Managers");
    auto* resources = managers->AddComponent<ResourceManager>();
    sound::SetUpSound(*managers, *resources);
    korvel::Log::Info("Game scene ready");
}

}  // namespace

void RegisterScenes(korvel::Engine& engine) {
    // The settings record switches sound and vibration through these, whenever it is loaded or changed.
    Var::links.applyAudioEnabled = Audio::SetEnabled;
    Var::links.applyVibrationEnabled = [](bool on) { Vibration::enabled = on; };
    engine.scenes().Register(kLoadingScene, BuildLoadingScene);
    engine.scenes().Register(kGameScene, BuildGameScene);
}

}  // namespace dashvale
