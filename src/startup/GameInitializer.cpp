/*
 * Keeps the first initializer alive across scene loads and destroys the whole game object of a
 * later one.
 */
#include "startup/GameInitializer.h"

#include "korvel/core/Engine.h"

namespace dashvale {

bool GameInitializer::initialized = false;
korvel::Ref<GameInitializer> GameInitializer::instance;

void GameInitializer::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        engine().Destroy(gameObject());
        // Leaving here keeps the duplicate from also being marked to survive loads.
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
}

void GameInitializer::ProcessJson(const std::string&) {}

}  // namespace dashvale
