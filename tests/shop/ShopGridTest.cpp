/*
 * Checks the shop's item grid: how the catalogue is split into titled collections with rows of
 * four, where the cells lie, which of them show their contents, and how the arrow keys move
 * through them. Tests add catalogue entries first, since building the shop generates the elements
 * from them, and then read the result back from the tab's lists of generated elements. Layout can
 * be checked right after building, while the scrolling and focus tests also open the shop and run
 * frames. Secret items appear only once they are owned.
 */
#include <algorithm>
#include <map>
#include <set>

#include "ShopTestContext.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/FocusNavigator.h"
#include "korvel/ui/ScrollRect.h"
#include "korvel/ui/Text.h"
#include "shop/ShopElement.h"
#include "shop/VehicleShopTab.h"

namespace dashvale::testing {
namespace {

using Collection = InventoryItem::CollectionType;

class ShopGridTest : public ShopTest {
protected:
    /// `count` riders of one collection, named after it: "Wacky 0", "Wacky 1", ...
    void AddRiders(Collection collection, int count, bool secret = false) {
        for (int i = 0; i < count; ++i) {
            CatalogueEntry entry;
            // Secret entries get a different name, so both kinds can exist in one collection
            // without clashing.
            entry.name = std::string(InventoryItem::CollectionName(collection)) + (secret ? " secret " : " ") +
                        std::to_string(i);
            entry.collection = collection;
            entry.secret = secret;
            AddItems({entry});
        }
    }

    /// What the grid shows of one collection, read back from the elements in the order they were made.
    struct Section {
        int items = 0;
        int rows = 0;
        int fillers = 0;
    };
    // Relies on creation order: a title opens a section and everything up to the next title
    // belongs to it. A new row is counted whenever the y position changes, so cells of one row
    // must be adjacent in the list and share exactly the same y.
    std::map<std::string, Section> Sections(const ShopTab& tab) {
        std::map<std::string, Section> sections;
        Section* current = nullptr;
        // Far outside any layout, so the first cell after a title differs from it and opens row 1.
        // It is set again at each title.
        float rowY = 1.0e9f;
        for (const korvel::Ref<ShopElement>& ref : tab.generatedElements) {
            ShopElement* element = ref.Get();
            const bool title = std::find(tab.generatedTitles.begin(), tab.generatedTitles.end(), ref) !=
                               tab.generatedTitles.end();
            if (title) {
                current = &sections[element->titleText->text];
                rowY = 1.0e9f;
                continue;
            }
            if (!current) continue;  // the free-currency offer sits above every collection
            const float y = element->Rect()->anchoredPosition().y;
            if (y != rowY) {
                ++current->rows;
                rowY = y;
            }
            if (dynamic_cast<ShopItem*>(element)) {
                ++current->items;
            } else {
                // Whatever is neither a title nor an item counts as a filler for an empty slot.
                ++current->fillers;
            }
        }
        return sections;
    }
};

// Fillers complete the last row: 5 items need 2 rows with 3 fillers, 8 items fill 2 rows with
// none. Of the two secret Glidenauts one is owned, which leaves 1 item and 3 fillers.
TEST_F(ShopGridTest, EachCollectionGetsATitleAndRowsOfFourWithItsLastRowFilled) {
    AddRiders(Collection::Classic, 4);
    AddRiders(Collection::Wacky, 5);
    AddRiders(Collection::Special, 1);
    AddRiders(Collection::Beach, 8);
    AddRiders(Collection::Secret, 2, true);          // none owned: no title, no row
    AddRiders(Collection::Glidenauts, 2, true);      // one of them owned
    Var::gameSaveData.unlockedCharSkins.push_back("Glidenauts secret 1");
    Build();
    const std::map<std::string, Section> sections = Sections(Tab(ShopCategory::CharSkin));
    const struct {
        const char* collection;
        int items, rows, fillers;
    } cases[] = {
        {"Classic", 4, 1, 0}, {"Wacky", 5, 2, 3}, {"Special", 1, 1, 3}, {"Beach", 8, 2, 0}, {"Glidenauts", 1, 1, 3},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sections.count(c.collection)) << c.collection << " has no title";
        const Section& section = sections.at(c.collection);
        EXPECT_EQ(section.items, c.items) << c.collection;
        EXPECT_EQ(section.rows, c.rows) << c.collection;
        EXPECT_EQ(section.fillers, c.fillers) << c.collection;
    }
    EXPECT_FALSE(sections.count("Secret")) << "a collection of hidden items shows nothing";
    // Together with the lookups above, this rules out any section that is not in the table.
    EXPECT_EQ(sections.size(), std::size(cases));
    EXPECT_EQ(Cell("Secret secret 0"), nullptr);
}

TEST_F(ShopGridTest, TheGridIsCentredAndNoTwoElementsOverlap) {
    AddRiders(Collection::Classic, 6);
    AddRiders(Collection::Wacky, 3);
    AddItems({{"Car", true}, {"Board", true, Collection::Skateboards}});
    Build();
    for (ShopCategory category : {ShopCategory::CharSkin, ShopCategory::Vehicle}) {
        ShopTab& tab = Tab(category);
        const korvel::RectTransform& holder = *tab.itemHolder;
        float left = 1.0e9f, right = -1.0e9f, bottom = 0.0f;
        std::vector<korvel::UiRect> boxes;
        for (const korvel::Ref<ShopElement>& element : tab.generatedElements) {
            const korvel::RectTransform& rect = *element->Rect();
            // Lays the element out in a parent 1080 wide, centred on x = 0, with its top at y = 0
            // and its bottom at minus the holder's height. Positions further down are therefore
            // more negative.
            const korvel::UiRect box = rect.LayoutIn(korvel::UiRect{-540.0f, -holder.sizeDelta().y, 1080.0f, holder.sizeDelta().y});
            for (const korvel::UiRect& other : boxes) {
                // Measures the shared area, so elements whose edges merely touch are accepted.
                EXPECT_LE(box.Intersect(other).width * box.Intersect(other).height, 0.0f)
                    << element->gameObject()->name << " overlaps another element";
            }
            boxes.push_back(box);
            // Only item cells and empty slots define the width of the grid. Titles and other
            // elements still count for the overlap test and the bottom edge.
            if (dynamic_cast<ShopItem*>(element.Get()) || std::find(tab.generatedEmptySlots.begin(),
                                                                     tab.generatedEmptySlots.end(),
                                                                     element->Rect()) != tab.generatedEmptySlots.end()) {
                left = std::min(left, box.x);
                right = std::max(right, box.x + box.width);
            }
            bottom = std::min(bottom, box.y);
        }
        // Centred columns have edges at opposite distances from zero, so their sum vanishes.
        EXPECT_NEAR(left + right, 0.0f, 0.01f) << "four columns centred on the holder";
        EXPECT_GT(bottom, -holder.sizeDelta().y) << "the holder reaches below its last row";
    }
}

TEST_F(ShopGridTest, ACatalogueItemOfACollectionTheTabDoesNotListIsLeftOutWithAnError) {
    AddItems({{"Car", true, Collection::Classic}, {"Glider", true, Collection::Glidenauts}});
    Build();
    auto& vehicles = dynamic_cast<VehicleShopTab&>(Tab(ShopCategory::Vehicle));
    // The order list is narrowed after building and the collection is then queried directly, so
    // the existing grid plays no part in the result.
    vehicles.vehicleCollectionOrder = {Collection::Classic};
    const std::vector<UISkin> skins = vehicles.GetSkinsCollection();
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins.front().name, "Car");
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "Glider is in Glidenauts collection which is not used in vehicle tab!"));
}

TEST_F(ShopGridTest, CellsScrolledOutOfTheViewHideTheirContents) {
    AddRiders(Collection::Classic, 24);
    Build();
    OpenShop();
    ShopTab& tab = Tab(ShopCategory::CharSkin);
    const korvel::RectTransform& view = *Shop().itemViewRect;
    // 1 is the top of the list and 0 the bottom.
    for (float position : {1.0f, 0.5f, 0.0f}) {
        tab.scrollRect->SetVerticalNormalizedPosition(position);
        Run(0.1);
        int shown = 0, hidden = 0;
        for (const korvel::Ref<ShopItem>& item : tab.generatedItems) {
            const korvel::UiRect& cell = item->Rect()->rect();
            const korvel::UiRect& window = view.rect();
            // Strict comparisons: a cell that only touches the edge of the window counts as
            // outside and must hide its contents.
            const bool overlaps = cell.y < window.y + window.height && cell.y + cell.height > window.y;
            EXPECT_EQ(item->contents->activeSelf(), overlaps) << item->skin.name << " at scroll " << position;
            (overlaps ? shown : hidden) += 1;
        }
        // Guards against a trivial pass, in which all cells are on the same side of the window.
        EXPECT_GT(shown, 0) << "at scroll " << position;
        EXPECT_GT(hidden, 0) << "at scroll " << position;
    }
}

TEST_F(ShopGridTest, TheArrowsWalkTheWholeGridAndTheListScrollsToShowWhereTheFocusGoes) {
    korvel::FocusNavigator navigator(engine);
    AddRiders(Collection::Classic, 24);  // six rows of four: most of them below the window at first
    Build();
    OpenShop();
    ShopTab& tab = Tab(ShopCategory::CharSkin);
    ASSERT_EQ(tab.generatedItems.size(), 24u);
    const auto key = [this](korvel::KeyCode code) {
        // The key is held for 0.05 s and the run lasts 0.1 s, so it is released before the next
        // press.
        script.HoldKey(code, korvel::ScriptedInput::Now(), 0.05);
        Run(0.1);
    };
    const auto focusedCell = [&navigator]() -> ShopItem* {
        return navigator.focused() ? navigator.focused()->GetComponent<ShopItem>() : nullptr;
    };
    const korvel::RectTransform& view = *Shop().itemViewRect;
    // Stricter than an overlap: the cell must lie fully between the window's lower and upper
    // edges.
    const auto wholeInView = [&view](ShopItem& cell) {
        const korvel::UiRect& at = cell.Rect()->rect();
        const korvel::UiRect& window = view.rect();
        return at.y >= window.y && at.y + at.height <= window.y + window.height;
    };
    navigator.Focus(tab.generatedItems.front()->GetComponent<korvel::Button>());
    Run(0.1);
    ASSERT_NE(focusedCell(), nullptr);

    // Along each row and down to the next, back and forth, as a player combs the list.
    std::set<std::string> visited{focusedCell()->skin.name};
    const korvel::KeyCode along[] = {korvel::KeyCode::RightArrow, korvel::KeyCode::LeftArrow};
    for (int row = 0; row < 6; ++row) {
        for (int step = 0; step < 3; ++step) {
            // Even rows go right and odd rows go left, so each step down starts the next row at
            // the end where the last one finished.
            key(along[row % 2]);
            const ShopItem* cell = focusedCell();
            ASSERT_NE(cell, nullptr) << "row " << row << ", step " << step;
            visited.insert(cell->skin.name);
        }
        // There is no row below the last one to step into.
        if (row == 5) break;
        key(korvel::KeyCode::DownArrow);
        ASSERT_NE(focusedCell(), nullptr) << "down from row " << row;
        visited.insert(focusedCell()->skin.name);
        EXPECT_TRUE(wholeInView(*focusedCell())) << focusedCell()->skin.name << " scrolled into view";
        EXPECT_TRUE(navigator.focusShown()) << "and in reach there";
    }
    // 1 starting cell, 18 steps along the rows and 5 steps down make 24, so every move has to land
    // on a new cell.
    EXPECT_EQ(visited.size(), 24u) << "every cell took the focus";
    const float atTheEnd = tab.scrollRect->verticalNormalizedPosition();
    EXPECT_LT(atTheEnd, 0.5f) << "the list went down with the focus";

    // And all the way back up: the list follows.
    for (int row = 0; row < 5; ++row) {
        // The last row was walked to the left, so the focus is in the first column and five steps
        // up lead to the first item.
        key(korvel::KeyCode::UpArrow);
        ASSERT_NE(focusedCell(), nullptr) << "up, step " << row;
        EXPECT_TRUE(wholeInView(*focusedCell())) << focusedCell()->skin.name;
        EXPECT_TRUE(navigator.focusShown());
    }
    EXPECT_EQ(focusedCell(), tab.generatedItems.front().Get());
    // The margin of 0.3 requires a real scroll back up, not a small correction.
    EXPECT_GT(tab.scrollRect->verticalNormalizedPosition(), atTheEnd + 0.3f);
}

}  // namespace
}  // namespace dashvale::testing
