/*
 * Chooses the environment and variation for a level, by id for a normal stage and at random for a
 * bonus one. An empty list is logged and gives two null pointers, and an environment without
 * variations comes back with a null variation, so callers have to check both.
 */
#include "world/EnvironmentChoice.h"

#include <algorithm>

#include "korvel/core/Log.h"
#include "korvel/math/Random.h"

namespace dashvale {

EnvironmentChoice EnvironmentChoice::Stage(const std::vector<EnvironmentPtr>& environments, int environmentId,
                                           int stageId) {
    if (environments.empty()) {
        korvel::Log::Error("There is no environment to race in");
        return {};
    }
    const int last = static_cast<int>(environments.size()) - 1;
    if (environmentId < 0 || environmentId > last) {
        korvel::Log::Error("Environment ", environmentId, " does not exist; using ",
                           std::clamp(environmentId, 0, last));
    }
    // With 3 environments, id 5 uses the last one, index 2, and id -1 uses index 0.
    const EnvironmentPtr& environment = environments[static_cast<std::size_t>(std::clamp(environmentId, 0, last))];
    return {environment, Environment::GetVariation(environment, stageId)};
}

EnvironmentChoice EnvironmentChoice::Bonus(const std::vector<EnvironmentPtr>& bonusEnvironments) {
    if (bonusEnvironments.empty()) {
        korvel::Log::Error("There is no bonus environment to race in");
        return {};
    }
    const int pick = korvel::Random::Range(0, static_cast<int>(bonusEnvironments.size()));
    const EnvironmentPtr& environment = bonusEnvironments[static_cast<std::size_t>(pick)];
    // Returns before the second draw, which needs a non-null environment and at least one
    // variation to pick from.
    if (!environment || environment->environmentVariations.empty()) return {environment, nullptr};
    const int variation = korvel::Random::Range(0, static_cast<int>(environment->environmentVariations.size()));
    return {environment, Environment::GetVariation(environment, variation)};
}

}  // namespace dashvale
