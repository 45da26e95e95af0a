#pragma once

#include <string>
#include <vector>

namespace korvel {
class Engine;
}

namespace dashvale {

class ResourceManager;
class RewardObject;

namespace content {

class ModelKit;

/// Fills the catalogue's racer looks: `allSkins`, `allCharSkins`, `teamSkins`, `userNames` and the leader's
/// crown (`templates.crownPawnReward`), and the wreck and poof effects. Lists already filled are left as they are, so calling it twice is harmless.
void FillPawnLooks(korvel::Engine& engine, ResourceManager& resources);

/// The crown the race leader wears: a gold band with points and jewels.
RewardObject* BuildCrownTemplate(const ModelKit& kit);
/// Opponents' names, drawn at random for every race.
std::vector<std::string> RacerNames();

}  // namespace content
}  // namespace dashvale
