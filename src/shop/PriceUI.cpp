/*
 * Turns an item's unlock rule into the text of a price label. `PriceText` picks the wording and,
 * for items unlocked by advertisement, asks `IsNextReward` whether to show progress in experience.
 * `Refresh` writes the result to the label, with overloads for a plain amount and for a reward
 * level.
 */
#include "shop/PriceUI.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"
#include "shop/Ownership.h"

namespace dashvale {
namespace {

using Condition = InventoryItem::UnlockConditionType;

// Whatever is not `Gems` reads as coins.
std::string CurrencyName(CurrencyType currencyType) { return currencyType == CurrencyType::Gems ? "Gems" : "Coins"; }

/// Experience towards the next reward, as a whole percentage rounded down.
int RewardPercent() {
    const int goal = Var::GetNextRewardGoal();
    // Without a positive goal the share can't be computed, so the track counts as complete and
    // nothing is divided by zero.
    if (goal <= 0) return 100;
    // 45 experience towards a goal of 120 gives 37.5, which is floored to 37. Past the goal the
    // clamp holds the result at 100.
    const double share = static_cast<double>(Var::gameSaveData.experience) / goal * 100.0;
    return static_cast<int>(std::clamp(std::floor(share), 0.0, 100.0));
}

}  // namespace

bool PriceUI::IsNextReward(const InventoryItem& item) {
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return false;
    const Var::GameSaveData& save = Var::gameSaveData;
    for (const std::shared_ptr<InventoryItem>& reward : resources->rewardItems) {
        if (!reward) continue;
        const std::string& name = reward->gameObject()->name;
        // Rewards already earned or owned are passed over, so the first one left decides. With A
        // owned in the track A, B, C, the answer is true for B and false for C.
        if (Ownership::Holds(save.unlockedAdSkins, name) || Ownership::IsOwned(*reward)) continue;
        return name == item.gameObject()->name;
    }
    return false;
}

std::string PriceUI::PriceText(const InventoryItem& item) {
    switch (item.unlockCondition) {
        case Condition::Free: return "FREE";
        case Condition::Ad:
            // The order matters: an unlocked item reads "FREE" even if it is also the next reward,
            // and the next reward shows its percentage instead of a lock.
            if (item.IsUnlocked()) return "FREE";
            if (IsNextReward(item)) return std::to_string(RewardPercent()) + "%";
            if (item.unlockType == InventoryItem::UnlockType::AfterXpLevel) return "Lock";
            // Here `price` is read as a level: 5 gives "Lock Level 5".
            return "Lock Level " + std::to_string(item.price);
        case Condition::Currency: break;
    }
    // A price of 250 in coins becomes "250Coins", with no space before the part drawn as an icon.
    return std::to_string(item.price) + CurrencyName(item.currencyType);
}

void PriceUI::Refresh() {
    // Without an item the label keeps its last text.
    if (!item) return;
    if (item->unlockCondition == Condition::Currency) {
        Refresh(item->currencyType, std::to_string(item->price));
        return;
    }
    if (korvel::Text* label = price.Get()) label->text = PriceText(*item);
}

void PriceUI::Refresh(CurrencyType currencyType, const std::string& amount) {
    if (korvel::Text* label = price.Get()) label->text = amount + CurrencyName(currencyType);
}

void PriceUI::Refresh(int rewardLevel) {
    if (korvel::Text* label = price.Get()) label->text = "Level " + std::to_string(rewardLevel);
}

void PriceUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(price);
}

}  // namespace dashvale
