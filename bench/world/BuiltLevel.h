#pragma once

// A level of the game's own world, built through the fly-through scene (the world, its environment, props and
// batching as in a race), for the world benchmarks to view and rebuild.

#include "content/world/Flythrough.h"
#include "content/world/FlythroughCamera.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/render/RenderSystem.h"
#include "platform/EngineSystems.h"
#include "track/Track.h"
#include "world/World.h"

namespace dashvale::bench {

inline constexpr double kFrame = 1.0 / 120.0;

struct BuiltLevel {
    korvel::Engine engine;
    dashvale::EngineSystems systems{engine, dashvale::EngineSystemOptions{true, {}}};
    korvel::RenderSystem renderer;
    dashvale::World* world = nullptr;
    dashvale::world::FlythroughCamera* camera = nullptr;
    float length = 0.0f;

    /// `recordDraws`: the renderer collects its draw list with no graphics behind it, as a window would.
    BuiltLevel(int level, bool bonus, bool recordDraws)
        : renderer(engine, nullptr, korvel::RenderSystem::Options{recordDraws}) {
        dashvale::world::RegisterFlythroughScene(engine, {level, bonus});
        engine.scenes().LoadScene(dashvale::world::FlythroughSceneName());
        engine.Frame(kFrame);  // the world builds the level on its first frame
        engine.Frame(kFrame);
        camera = engine.FindObjectOfType<dashvale::world::FlythroughCamera>();
        world = dashvale::The::world.Get();
        length = world && world->track ? world->track->length : 0.0f;
    }
};

}  // namespace dashvale::bench
