#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/math/Math.h"
#include "items/InventoryItem.h"
#include "items/UISkin.h"
#include "korvel/render/Shader.h"
#include "shop/ShopCategory.h"
#include "vehicles/CameraOrientation.h"

namespace korvel {
class RectTransform;
class ScrollRect;
}  // namespace korvel

namespace dashvale {

class ShopElement;
class ShopItem;
class ShopScreen;

/// One category of the shop: a scroll view with a grid of its items, grouped by collection under a title, four
/// to a row, the last row of a collection filled with empty cells. The grid is generated once, when the shop
/// is created with the scene, and only refreshed afterwards.
class ShopTab : public korvel::Component {
public:
    static constexpr int COLUMNS = 4;
    static constexpr float HOLDER_EXTRA_HEIGHT = 650.0f;  ///< canvas units below the last row
    static inline const int VISIBILITY_ID = korvel::Shader::PropertyToID("_Visibility");

    std::shared_ptr<CameraOrientation> cameraOrientation;  ///< the camera's framing while this tab shows
    ShopCategory categoryType = ShopCategory::Vehicle;
    korvel::Ref<korvel::RectTransform> itemHolder;  ///< the grid's content
    korvel::Ref<korvel::ScrollRect> scrollRect;
    korvel::Ref<ShopItem> shopItemTemplate;
    bool generateItems = true;
    std::vector<korvel::Ref<ShopElement>> generatedElements;  ///< titles, cells, fillers, offers: creation order
    std::vector<korvel::Ref<ShopItem>> generatedItems;
    std::vector<korvel::Ref<korvel::RectTransform>> generatedEmptySlots;
    std::vector<korvel::Ref<ShopElement>> generatedTitles;
    korvel::Vector2 offset{0.0f};  ///< placement cursor
    korvel::Vector2 gapOffset{40.0f, 20.0f};

    // Virtual slots, in this order.
    /// Whether the player owns the item.
    virtual bool IsItemUnlocked(const UISkin& item) const = 0;
    virtual std::vector<UISkin> GetSkinsCollection() const = 0;
    virtual std::vector<std::string> GetCollectionNames() const = 0;
    /// Builds the grid (when `generateItems` is set) and refreshes it.
    virtual void InitializeItems();
    virtual ShopItem* GetShopItemTemplate(std::string_view collection) const;
    virtual void Close();
    virtual void Open();

    /// Every generated item shows its current state again.
    void RefreshItems();
    ShopItem* CreateShopItem(korvel::Transform* parent, const UISkin& skin, std::string_view collection);
    korvel::RectTransform* CreateEmptyShopItem(korvel::Transform* parent);
    /// Hides every cell, then lets the elements appear one after another.
    korvel::Routine ItemsAppearingSequence();

    /// The screen this tab belongs to: the one above it.
    ShopScreen* Screen() const;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

protected:
    using CollectionOrder = std::vector<InventoryItem::CollectionType>;

    ShopTab() = default;
    ShopTab(const ShopTab&) = default;

    static std::vector<std::string> CollectionNames(const CollectionOrder& order);
    /// One view per catalogue item whose collection is in `order`, in catalogue order; any other item is logged
    /// as not used in the tab called `tabName`.
    static std::vector<UISkin> SkinsInCollections(const std::vector<const InventoryItem*>& catalogue,
                                                  const CollectionOrder& order, std::string_view tabName);
    static bool Owns(const std::vector<std::string>& owned, const UISkin& item);

private:
    void AddCollection(const std::string& collection, const std::vector<UISkin>& visible, float cellWidth,
                       float cellHeight);
};

}  // namespace dashvale
