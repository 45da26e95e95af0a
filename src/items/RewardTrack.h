#pragma once

#include <memory>
#include <vector>

namespace dashvale {

class InventoryItem;

/// The items earned through experience, in the catalogue's order: the next one is the first the player
/// neither owns nor has earned already. With every one taken the reward is a purse of gems.
class RewardTrack {
public:
    RewardTrack() = delete;

    /// The next reward among `rewardItems`, else `gemPurse` (which may be none).
    static const InventoryItem* NextReward(const std::vector<std::shared_ptr<InventoryItem>>& rewardItems,
                                           const InventoryItem* gemPurse);
    /// The name is in the save's owned vehicles, owned riders or earned rewards.
    static bool Taken(const InventoryItem& item);
};

}  // namespace dashvale
