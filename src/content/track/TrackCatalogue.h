#pragma once

namespace korvel {
class Engine;
}

#include <vector>

#include "catalogue/Level.h"

namespace dashvale {
class ResourceManager;
}

namespace dashvale::track {

/// Fills the catalogue's track side: piece templates and default skins of every shape, every content, the
/// content sets, the tutorial levels, and the pickup and racer templates. The templates are built once per
/// engine and shared by every game scene after that.
void AddTrackCatalogue(korvel::Engine& engine, ResourceManager& resources);

/// The catalogue's own tutorial levels, which play when the tuning brings none.
const std::vector<LevelPtr>& BuiltInTutorialLevels(korvel::Engine& engine);

/// Lets the start-up resolve the remote content sets and tutorial levels against the built-in contents; call
/// before the initializer reads the tuning record.
void InstallRemoteContent(korvel::Engine& engine);

}  // namespace dashvale::track
