#include "content/world/WorldScene.h"

#include <string>

#include "korvel/core/Engine.h"
#include "korvel/render/Light.h"
#include "world/BackgroundProps.h"
#include "world/CurvedWorld.h"
#include "world/World.h"

namespace dashvale::world {

namespace {

// Tracks start at the origin and run down along +z; the scenery places follow that corridor on both sides,
// far enough out to stand behind the decorations and near enough to show before the fog swallows them.
constexpr float kSceneryStep = 90.0f;  ///< world units between two places along the way
constexpr float kSceneryLength = 6000.0f;
constexpr float kSceneryAside = 130.0f;  ///< world units beside the corridor's centre
/// How near a landmark's place may come to the track: its foot, wide at the depth of a long downhill, stays
/// clear of the pipe. Turns swing the track no more than 36 to a side, so only spirals empty places.
constexpr float kSceneryClearance = 92.0f;
constexpr float kSceneryDrop = 0.028f;   ///< how far the places sink per unit along the way, as tracks do
constexpr float kSceneryBase = -40.0f;   ///< below the track, so the landmarks rise from beneath it

void AddSceneryPlaces(korvel::Engine& engine, BackgroundProps& places) {
    int index = 0;
    for (float z = -100.0f; z < kSceneryLength; z += kSceneryStep, ++index) {
        const float side = index % 2 == 0 ? 1.0f : -1.0f;
        const float aside = kSceneryAside + 25.0f * static_cast<float>(index % 3);
        korvel::GameObject* place = engine.CreateGameObject("ScenerySpot" + std::to_string(index), places.transform());
        place->transform()->SetPosition(korvel::Vector3(side * aside, -z * kSceneryDrop + kSceneryBase, z));
        places.envPropSpawnPoints.push_back(place->transform());
    }
}

}  // namespace

korvel::GameObject* AddWorld(korvel::Engine& engine) {
    korvel::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform()->SetRotation(korvel::math::Euler(50.0f, 30.0f, 0.0f));
    auto* light = sun->AddComponent<korvel::Light>();
    light->color = korvel::Color(1.0f, 0.95f, 0.86f);
    light->intensity = 0.9f;

    engine.CreateGameObject("CurvedWorld")->AddComponent<CurvedWorld>();
    // The decoration holder stays outside the world, so it is merged for drawing on its own.
    korvel::GameObject* decorations = engine.CreateGameObject("EnvironmentObjects");
    korvel::GameObject* object = engine.CreateGameObject("World");
    auto* world = object->AddComponent<World>();
    world->environmentObjectHolder = decorations->transform();
    // Under the world, so the scenery made on its places is merged with the world's static geometry.
    korvel::GameObject* scenery = engine.CreateGameObject("BackgroundProps", object->transform());
    auto* places = scenery->AddComponent<BackgroundProps>();
    places->trackClearance = kSceneryClearance;
    AddSceneryPlaces(engine, *places);
    return object;
}

}  // namespace dashvale::world
