#include "content/BootScenes.h"

#include "catalogue/ResourceManager.h"
#include "content/SceneNames.h"
#include "content/sound/SoundSetup.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/Vibration.h"

namespace dashvale {
namespace {

/// Loads the game scene in the background and lets it in as soon as it is ready. The loading screen with
/// the start-up sequence takes this role over once it exists.
class SceneHandoff final : public korvel::Component {
public:
    void Start() override { StartCoroutine(LoadGame()); }

private:
    korvel::Routine LoadGame() {
        auto load = engine().scenes().LoadSceneAsync(kGameScene);
        const auto loaded = [load] { return load->isDone(); };
        co_await korvel::WaitUntil(loaded);
    }
};

void BuildLoadingScene(korvel::Engine& engine) {
    engine.CreateGameObject("Loading")->AddComponent<SceneHandoff>();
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
