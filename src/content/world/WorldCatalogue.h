#pragma once

#include <vector>

#include "korvel/core/Ref.h"
#include "world/Environment.h"

namespace korvel {
class Engine;
class GameObject;
}  // namespace korvel

namespace dashvale {

class ResourceManager;

namespace world {

/// The catalogue's world assets: the environments in progression order, the bonus environments and the
/// default prop skins. Their templates belong to one engine, so the catalogue is made once per engine and
/// handed out again to every later scene of it.
struct WorldCatalogue {
    std::vector<EnvironmentPtr> environments;
    std::vector<EnvironmentPtr> bonusEnvironments;
    Environment::PropGraphics defaultPropGraphics;
    korvel::Ref<korvel::GameObject> templates;  ///< the template tree everything above points into

    static const WorldCatalogue& For(korvel::Engine& engine);
    /// A fresh build (benchmarks, tests).
    static WorldCatalogue Build(korvel::Engine& engine);

    /// Fills the catalogue's `environments`, `bonusEnvironments` and `defaultPropGraphics`.
    void AddTo(ResourceManager& resources) const;
};

}  // namespace world
}  // namespace dashvale
