#include "content/BootScenes.h"

#include "content/SceneNames.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"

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
    engine.CreateGameObject("Game");
    korvel::Log::Info("Game scene ready");
}

}  // namespace

void RegisterScenes(korvel::Engine& engine) {
    engine.scenes().Register(kLoadingScene, BuildLoadingScene);
    engine.scenes().Register(kGameScene, BuildGameScene);
}

}  // namespace dashvale
