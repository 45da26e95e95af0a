/*
 * Lays out a tab's grid from top to bottom and plays its entrance. InitializeItems takes skins and
 * collection names from the subclass, filters them and hands each non-empty collection to
 * AddCollection, which copies templates under the holder. Both share offset, a cursor whose y
 * falls below zero as rows are added and finally sets the holder's height. Copies are recorded in
 * the generated lists, which RefreshItems and ItemsAppearingSequence walk afterwards. Title and
 * filler templates come from the screen above the tab, so a grid built without that screen has
 * neither.
 */
#include "shop/ShopTab.h"

#include <algorithm>

#include "items/InventoryItem.h"
#include "items/UISkin.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/ScrollRect.h"
#include "korvel/ui/Text.h"
#include "shop/CatalogueSound.h"
#include "shop/Ownership.h"
#include "shop/ShopElement.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"

namespace dashvale {
namespace {

constexpr float ELEMENT_APPEAR_INTERVAL = 0.02f;  ///< s of game time between two elements appearing

/// A copy of `original` under `parent` at its origin, unturned and unscaled, switched on.
template <class T>
T* PlaceCopy(const T* original, korvel::Transform* parent) {
    T* copy = original->engine().Instantiate(original, parent);
    korvel::Transform* node = copy->transform();
    node->SetLocalPosition(korvel::Vector3(0.0f));
    node->SetLocalRotation(korvel::math::Identity());
    node->SetLocalScale(korvel::Vector3(1.0f));
    // InitializeItems switches the cell template off before copying it, so the copy is switched on
    // here.
    copy->gameObject()->SetActive(true);
    return copy;
}

// A missing rect counts as height 0, so the cursor then moves by the gap alone.
float HeightOf(korvel::RectTransform* rect) { return rect ? rect->sizeDelta().y : 0.0f; }

}  // namespace

ShopScreen* ShopTab::Screen() const { return GetComponentInParent<ShopScreen>(); }

// The base tab ignores the collection. An override may choose by it, but columns and row steps
// still follow the size of shopItemTemplate, which InitializeItems measures.
ShopItem* ShopTab::GetShopItemTemplate(std::string_view) const { return shopItemTemplate.Get(); }

void ShopTab::Close() { gameObject()->SetActive(false); }

void ShopTab::Open() { gameObject()->SetActive(true); }

// Meant to run once per tab: offset and the generated lists are not cleared here, so a second run
// would append the whole grid again below the first.
void ShopTab::InitializeItems() {
    if (!generateItems) return;
    ShopItem* cellTemplate = shopItemTemplate.Get();
    if (!cellTemplate || !itemHolder) {
        korvel::Log::Error("The shop tab ", gameObject()->name, " has no cell template or no holder");
        return;
    }
    cellTemplate->gameObject()->SetActive(false);
    const korvel::RectTransform* cellRect = cellTemplate->GetComponent<korvel::RectTransform>();
    const float w = cellRect ? cellRect->sizeDelta().x : 0.0f;
    const float h = cellRect ? cellRect->sizeDelta().y : 0.0f;
    const std::vector<UISkin> skins = GetSkinsCollection();
    for (const std::string& collection : GetCollectionNames()) {
        std::vector<UISkin> visible;
        for (const UISkin& skin : skins) {
            if (skin.GetCollectionName() != collection) continue;
            // A secret skin gets a cell only if it is owned while the grid is built; RefreshItems
            // revisits existing cells and adds none.
            if (skin.item && skin.item->isSecret && !IsItemUnlocked(skin)) continue;
            visible.push_back(skin);
        }
        // A collection with nothing visible gets no title and takes no height.
        if (!visible.empty()) AddCollection(collection, visible, w, h);
    }
    // The cursor is zero or negative, so subtracting it adds the height used: at -520 the holder
    // becomes 650 + 520 = 1170 high. The width is kept.
    itemHolder->SetSizeDelta(korvel::Vector2(itemHolder->sizeDelta().x, HOLDER_EXTRA_HEIGHT - offset.y));
    RefreshItems();
}

// Places one collection from the cursor down and leaves the cursor below it. With cells 200 wide
// and a gap of 40 the row starts at 20 - 2 * 240 = -460, so the columns lie at -460, -220, 20 and
// 260, and the last one ends at 460.
void ShopTab::AddCollection(const std::string& collection, const std::vector<UISkin>& visible, float cellWidth,
                            float cellHeight) {
    const ShopScreen* screen = Screen();
    korvel::Transform* holder = itemHolder->transform();
    const korvel::Vector2 g = gapOffset;
    // Four columns centred on the holder's middle; cells hang from their top left corner.
    const korvel::Vector2 rowOrigin(g.x / 2.0f - 2.0f * (cellWidth + g.x), 0.0f);

    if (const ShopElement* titleTemplate = screen ? screen->categoryTitleTemplate.Get() : nullptr) {
        ShopElement* title = PlaceCopy(titleTemplate, holder);
        title->gameObject()->name = collection;
        if (korvel::Text* label = title->titleText.Get()) label->text = collection;
        title->SetPosition(korvel::Vector2(0.0f), korvel::Vector2(0.0f, offset.y), korvel::Vector2(0.0f, g.y));
        generatedTitles.emplace_back(title);
        generatedElements.emplace_back(title);
        offset = korvel::Vector2(0.0f, offset.y - (HeightOf(title->Rect()) + g.y));
    }

    int column = 0;
    float lastHeight = 0.0f;
    for (const UISkin& skin : visible) {
        // A new row starts only when another skin needs room, so exactly four skins leave no empty
        // row behind them.
        if (column > COLUMNS - 1) {
            offset.y -= cellHeight + g.y;
            column = 0;
        }
        ShopItem* item = CreateShopItem(holder, skin, collection);
        // The column does not advance, so the next cell takes this place and no hole is left.
        if (!item) continue;
        item->SetPosition(rowOrigin, korvel::Vector2((cellWidth + g.x) * static_cast<float>(column), offset.y),
                          korvel::Vector2(0.0f));
        lastHeight = HeightOf(item->Rect());
        ++column;
    }
    // Fills the columns left over: after five skins column is 1 and i runs from 0 to 2, covering
    // columns 1 to 3. After a full row column is 4 and the loop does not run.
    for (int i = 0; i <= COLUMNS - 1 - column; ++i) {
        korvel::RectTransform* filler = CreateEmptyShopItem(holder);
        // Without a screen or a filler template the remaining tries would fail as well.
        if (!filler) break;
        filler->SetAnchoredPosition(rowOrigin + korvel::Vector2((cellWidth + g.x) * static_cast<float>(column + i), offset.y));
        lastHeight = filler->sizeDelta().y;
    }
    // The last row is closed by the height of whatever was placed last, cell or filler.
    offset.y -= lastHeight + g.y;
}

ShopItem* ShopTab::CreateShopItem(korvel::Transform* parent, const UISkin& skin, std::string_view collection) {
    const ShopItem* cellTemplate = GetShopItemTemplate(collection);
    if (!cellTemplate) return nullptr;
    ShopItem* item = PlaceCopy(cellTemplate, parent);
    item->gameObject()->name = skin.name;
    // The cell has its tab before Setup runs.
    item->parentTab = this;
    item->Setup(skin);
    generatedItems.emplace_back(item);
    generatedElements.emplace_back(item);
    return item;
}

korvel::RectTransform* ShopTab::CreateEmptyShopItem(korvel::Transform* parent) {
    const ShopScreen* screen = Screen();
    const ShopElement* fillerTemplate = screen ? screen->emptyItemTemplate.Get() : nullptr;
    if (!fillerTemplate) return nullptr;
    ShopElement* filler = PlaceCopy(fillerTemplate, parent);
    korvel::RectTransform* rect = filler->Rect();
    generatedEmptySlots.emplace_back(rect);
    generatedElements.emplace_back(filler);
    return rect;
}

void ShopTab::RefreshItems() {
    for (const korvel::Ref<ShopItem>& ref : generatedItems) {
        if (ShopItem* item = ref.Get()) item->Refresh();
    }
}

korvel::Routine ShopTab::ItemsAppearingSequence() {
    CatalogueSound::Play(&ResourceManager::Sounds::shopTabOpen);
    // This loop has no wait, so the cells are all hidden before the first element appears. Titles
    // and fillers are not hidden here.
    for (const korvel::Ref<ShopItem>& ref : generatedItems) {
        if (ShopItem* item = ref.Get()) {
            item->SetMeshVisibility(0.0f);
            item->ToggleSelected(false, true);
            item->gameObject()->SetActive(false);
        }
    }
    // Copied: the list must not change under the waits, and an element gone meanwhile is skipped.
    const std::vector<korvel::Ref<ShopElement>> elements = generatedElements;
    // Creation order brings each title before its cells and fillers. The pause follows skipped
    // elements too, so 50 entries take about one second.
    for (const korvel::Ref<ShopElement>& ref : elements) {
        if (ShopElement* element = ref.Get()) element->Appear();
        co_await korvel::WaitForSeconds{ELEMENT_APPEAR_INTERVAL};
    }
}

std::vector<std::string> ShopTab::CollectionNames(const CollectionOrder& order) {
    std::vector<std::string> names;
    for (InventoryItem::CollectionType collection : order) {
        names.emplace_back(InventoryItem::CollectionName(collection));
    }
    return names;
}

std::vector<UISkin> ShopTab::SkinsInCollections(const std::vector<const InventoryItem*>& catalogue,
                                                const CollectionOrder& order, std::string_view tabName) {
    std::vector<UISkin> skins;
    for (const InventoryItem* item : catalogue) {
        if (!item) continue;
        const std::string& name = item->gameObject()->name;
        // InitializeItems groups skins by collection name, so one outside the order would match
        // none of the names built from that order.
        if (std::find(order.begin(), order.end(), item->collectionType) == order.end()) {
            korvel::Log::Error(name, " is in ", InventoryItem::CollectionName(item->collectionType),
                               " collection which is not used in ", tabName, " tab!");
            continue;
        }
        skins.push_back(UISkin(*item));
    }
    return skins;
}

bool ShopTab::Owns(const std::vector<std::string>& owned, const UISkin& item) {
    return Ownership::Holds(owned, item.name);
}

void ShopTab::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    // The framing is a shared object that may be null, so the reference inside it is visited
    // through it.
    if (cameraOrientation) visit(cameraOrientation->transform);
    visit(itemHolder);
    visit(scrollRect);
    visit(shopItemTemplate);
    visit(generatedElements);
    visit(generatedItems);
    visit(generatedEmptySlots);
    visit(generatedTitles);
}

}  // namespace dashvale
