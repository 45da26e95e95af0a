#pragma once

#include <memory>
#include <vector>

#include "shop/ShopTab.h"

namespace dashvale {

class CharSkin;
class TeamSkin;

/// The emote category: no grid, only a showcase of riders dancing an emote, each in a team's colours.
class EmoteShopTab final : public ShopTab {
public:
    static constexpr int SHOWCASE_EMOTE = 2;

    korvel::Ref<korvel::Transform> meshSpaceHolder;  ///< holds the showcase riders
    std::vector<std::shared_ptr<TeamSkin>> teamSkins;
    std::vector<korvel::Ref<CharSkin>> models;  ///< the riders found under the holder
    CollectionOrder skinCollectionOrder;

    EmoteShopTab() { generateItems = false; }

    bool IsItemUnlocked(const UISkin&) const override { return false; }
    std::vector<UISkin> GetSkinsCollection() const override { return {}; }
    std::vector<std::string> GetCollectionNames() const override { return {}; }

    /// Readies the riders under the holder for the UI and starts their dance.
    void OnEnable() override;
    /// The riders fade with the shop screen.
    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
