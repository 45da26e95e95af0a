#include "content/track/PickupTemplates.h"

#include "content/vehicles/RacerKit.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "racers/Opponent.h"
#include "racers/Player.h"

namespace dashvale::track {

namespace {

template <class T>
T* Racer(korvel::Engine& engine, const char* name) {
    // Bare: the racer is dressed with a vehicle and riders from the catalogue when it is spawned.
    korvel::GameObject* root = engine.CreateTemplate(name);
    korvel::GameObject* holder = engine.CreateGameObject("GraphicsHolder", root->transform());
    T* racer = root->AddComponent<T>();
    racer->graphicsHolder = holder->transform();
    content::EquipRacer(engine, *racer);
    return racer;
}

}  // namespace

PickupTemplates PickupTemplates::Build(korvel::Engine& engine) {
    PickupTemplates built;
    built.player = Racer<Player>(engine, "Player");
    built.opponent = Racer<Opponent>(engine, "Opponent");
    return built;
}

}  // namespace dashvale::track
