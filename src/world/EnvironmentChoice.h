#pragma once

#include <vector>

#include "world/Environment.h"

namespace dashvale {

/// Which environment and variation a level is raced in.
struct EnvironmentChoice {
    EnvironmentPtr environment;
    EnvironmentVariationPtr variation;

    /// A normal stage: environment `environmentId` of `environments`, its variation `stageId` modulo their
    /// number. An id out of range (an older save, a shorter list) is logged and clamped into the list.
    static EnvironmentChoice Stage(const std::vector<EnvironmentPtr>& environments, int environmentId, int stageId);
    /// A transition level: a random bonus environment and a random variation of it.
    static EnvironmentChoice Bonus(const std::vector<EnvironmentPtr>& bonusEnvironments);
};

}  // namespace dashvale
