#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel {
class Engine;
}

namespace dashvale::demo {

/// Names `--demo` accepts.
std::vector<std::string> DemoNames();
/// The scene a demo runs in; registered by `RegisterDemoScenes`.
std::string DemoSceneName(std::string_view demo);
void RegisterDemoScenes(korvel::Engine& engine);

/// A swept half pipe through low-poly hills, props, a fountain of sparks, a rider with a trail, fog,
/// curvature and a gradient sky: the renderer's showcase.
void BuildRenderDemo(korvel::Engine& engine);

}  // namespace dashvale::demo
