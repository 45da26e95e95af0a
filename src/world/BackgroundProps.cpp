/*
 * Publishes the scenery places globally on waking and passes their references to the engine's
 * visitor.
 */
#include "world/BackgroundProps.h"

#include "game/The.h"
#include "korvel/core/Transform.h"

namespace dashvale {

void BackgroundProps::Awake() { The::backgroundProps = this; }

void BackgroundProps::VisitReferences(korvel::ReferenceVisitor& visit) { visit(envPropSpawnPoints); }

}  // namespace dashvale
