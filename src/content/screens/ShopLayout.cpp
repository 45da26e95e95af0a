// The shop screen: a panel over the lower part of the screen with a tab bar on its top edge and one scrolling
// grid per tab; the player's pawn stays in view above it, framed by the tab's camera orientation.
#include <memory>

#include "catalogue/ResourceManager.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ShopLayouts.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/ScrollRect.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiModelView.h"
#include "shop/CharSkinShopItem.h"
#include "shop/CharSkinShopTab.h"
#include "shop/EmoteShopTab.h"
#include "shop/GemOfferShopElement.h"
#include "shop/ShopElement.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTabButton.h"
#include "shop/VehicleShopItem.h"
#include "shop/VehicleShopTab.h"
#include "vehicles/CharSkin.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;
using korvel::Vector3;
using Collection = InventoryItem::CollectionType;

// Height of the panel that shows on screen; BuildPanel adds 40 units that hang below the screen's
// lower edge.
constexpr float kPanelHeight = 1180.0f;
constexpr float kTabBarHeight = 150.0f;
constexpr Vector2 kTabSize{330.0f, 140.0f};
// Distance between tab centres: 345 minus the 330 of a tab leaves a gap of 15. Three tabs at -345,
// 0 and 345 span 2 * 345 + 330 = 1020 units.
constexpr float kTabSpacing = 345.0f;

/// The order collections are listed in, every collection included, so that no catalogue entry is left out.
const std::vector<Collection> kVehicleCollections{Collection::Classic, Collection::Skateboards, Collection::Wacky,
                                                  Collection::Beach,   Collection::Special,     Collection::Glidenauts,
                                                  Collection::Secret};
// The vehicles' order without Skateboards. Both lists are kept by hand, so a collection added to
// the enum has to be entered here as well or its entries would be missing from the grid.
const std::vector<Collection> kRiderCollections{Collection::Classic, Collection::Wacky,      Collection::Beach,
                                                Collection::Special, Collection::Glidenauts, Collection::Secret};

/// The framings the tabs hold the camera to: the vehicle whole beside the rider, the rider close up. Both look
/// back up the track from a little to one side (further round, the camera would stand outside the pipe) and
/// from high enough to see over the opponents waiting ahead on the start grid.
std::shared_ptr<CameraOrientation> VehicleFraming() {
    // The second vector's y is 196, a half turn plus 16 degrees: that is the "little to one side".
    // The rider's framing below uses 192, so it stands 12 degrees off.
    return std::make_shared<CameraOrientation>(Vector3(0.0f, -6.6f, 0.0f), Vector3(22.0f, 196.0f, 0.0f), 12.0f, 40.0f);
}
// Makes a new object on each call. The rider tab and the emote tab both use this framing but do
// not share it, so adjusting one tab's camera leaves the other alone.
std::shared_ptr<CameraOrientation> RiderFraming() {
    return std::make_shared<CameraOrientation>(Vector3(0.0f, -6.0f, 0.0f), Vector3(16.0f, 192.0f, 0.0f), 11.0f, 40.0f);
}

// The image is created with a single anchor point at the bottom centre and is then spread over the
// parent's width. With the anchors at the left and right edges, a size delta of 0 in x means "as
// wide as the parent", so the panel follows the screen's width.
korvel::RectTransform* BuildPanel(korvel::Transform* body) {
    korvel::Image* panel = UiBuilder::CreateImage(body, "Panel", Sprite("panel"), Vector2(0.5f, 0.0f),
                                                  Vector2(0.0f, kPanelHeight), Vector2(0.0f, -40.0f));
    auto* rect = panel->GetComponent<korvel::RectTransform>();
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(1.0f, 0.0f));
    // The panel is lowered by 40 units, and the same 40 are added to its height: 1180 + 40 = 1220
    // tall, with its top still 1180 above the screen's edge. The lower border stays out of sight.
    // Change both values together.
    rect->SetSizeDelta(Vector2(0.0f, kPanelHeight + 40.0f));
    panel->color = palette::night.WithAlpha(0.88f);
    panel->borderScale = 1.2f;
    return rect;
}

/// The scroll window of every tab: the panel below the tab bar.
korvel::RectTransform* BuildItemView(korvel::Transform* panel) {
    korvel::RectTransform* view = UiBuilder::CreateFill(panel, "ItemView");
    // The 40 at the bottom skips the part of the panel that hangs below the screen. At the top,
    // 150 - 20 = 130 units are kept free for the tab bar.
    view->Stretch(0.0f, 40.0f, 0.0f, kTabBarHeight - 20.0f);
    return view;
}

/// A tab's own scroll view over the whole window, with the grid's holder hanging from its top.
template <class Tab>
Tab* BuildTab(korvel::Transform* view, const char* name, ShopCategory category) {
    // Tab can be any component type with categoryType, itemHolder and scrollRect fields. Each tab
    // fills the same view, so the tabs lie on top of one another, and one has to be off for
    // another to be seen and dragged.
    korvel::RectTransform* rect = UiBuilder::CreateFill(view, name);
    auto* scroll = rect->gameObject()->AddComponent<korvel::ScrollRect>();
    // Something under every point of the window, so a drag that starts between cells still scrolls.
    rect->gameObject()->AddComponent<korvel::Image>()->color = korvel::Color::clear();
    // The holder is 1080 wide and starts with no height. It has to grow as cells are added, since
    // the scroll view takes its content's size from it.
    korvel::RectTransform* holder = UiBuilder::CreateRect(rect->transform(), "Items", Vector2(0.5f, 1.0f),
                                                          Vector2(1080.0f, 0.0f));
    scroll->content = holder;
    // The fields are filled after the component is added. That works because the screen above is
    // still switched off while BuildShopScreen runs.
    auto* tab = rect->gameObject()->AddComponent<Tab>();
    tab->categoryType = category;
    tab->itemHolder = holder;
    tab->scrollRect = scroll;
    return tab;
}

/// Riders dancing the showcase emote, drawn by a model view of their own.
void BuildEmoteShowcase(EmoteShopTab& tab, korvel::Transform* body) {
    // The stage and the "coming soon" label are built first and do not depend on the catalogue;
    // the dancers are added only if the catalogue is there.
    korvel::RectTransform* stage = UiBuilder::CreateRect(body, "Showcase", Vector2(0.5f, 1.0f), Vector2(1000.0f, 640.0f),
                                                         Vector2(0.0f, -40.0f));
    auto* view = stage->gameObject()->AddComponent<korvel::UiModelView>();
    view->distance = 7.0f;
    view->lookOffset = Vector3(0.0f, 0.75f, 0.0f);
    korvel::Engine& engine = body->gameObject()->engine();
    korvel::GameObject* space = engine.CreateGameObject("Riders", stage->transform());
    // The same node serves as the view's model and as the tab's mesh holder, so whatever the tab
    // puts into its holder is drawn by this view.
    view->model = space->transform();
    tab.meshSpaceHolder = space->transform();
    Label(body, "ComingSoon", "COMING SOON  敬请期待", 64.0f, Vector2(0.5f, 0.0f), Vector2(1000.0f, 100.0f),
          Vector2(0.0f, 120.0f))
        ->color = palette::yellowText;
    // Without a catalogue the showcase stays an empty stage with its label, and the tab's
    // teamSkins is left as it was.
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return;
    tab.teamSkins = resources->teamSkins;
    constexpr int kDancers = 3;
    // Takes the first three riders of the catalogue, or fewer if it holds fewer. An entry is used
    // without a null test, so the list must not hold empty ones.
    for (int i = 0; i < kDancers && i < static_cast<int>(resources->allCharSkins.size()); ++i) {
        const CharSkin* rider = resources->allCharSkins[static_cast<std::size_t>(i)].get();
        // Works on a copy placed under the stage, so moving, turning and switching on the dancer
        // does not touch the catalogue's own rider.
        korvel::GameObject* copy = engine.Instantiate(rider->gameObject(), space->transform());
        // Puts the dancers at x = -1.4, 0 and 1.4. The spacing assumes three of them: with two
        // riders they would stand at -1.4 and 0, left of the middle.
        copy->transform()->SetLocalPosition(Vector3(static_cast<float>(i - 1) * 1.4f, 0.0f, 0.0f));
        copy->transform()->SetLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
        // Switched on explicitly, so the dancer shows even if the object it was copied from is
        // off.
        copy->SetActive(true);
    }
}

// Builds a holder with two complete buttons in the same place, one for the selected look and one
// for the unselected. The ShopTabButton on the holder changes looks by switching between them. The
// new button is also added to the shop's list, so the order of the calls is the order of that
// list.
ShopTabButton* BuildTabButton(korvel::Transform* panel, ShopScreen& shop, const char* name, const char* caption,
                              ShopCategory category, float x, bool locked) {
    korvel::RectTransform* holder = UiBuilder::CreateRect(panel, name, Vector2(0.5f, 1.0f), kTabSize, Vector2(x, 40.0f));
    auto* button = holder->gameObject()->AddComponent<ShopTabButton>();
    button->category = category;
    button->locked = locked;
    // One row per look; `active` decides which content field of the button the face is stored in
    // and whether it starts visible.
    const struct {
        const char* name;
        korvel::Color face;
        korvel::Color rim;
        bool active;
    } looks[] = {{"Active", palette::gold, palette::goldRim, true}, {"Inactive", korvel::Color::FromHex(0x3A4772), palette::ink, false}};
    for (const auto& look : looks) {
        korvel::Button* face = CaptionButton(holder->transform(), look.name, caption, look.face, look.rim, Vector2(0.5f),
                                             kTabSize);
        korvel::Text* label = ButtonCaption(*face);
        label->fontSize = 44.0f;
        label->GetComponent<korvel::RectTransform>()->SetAnchoredPosition(Vector2(40.0f, 8.0f));
        // The icon has no sprite yet. Both looks' icons go into button->icons, the selected one
        // first, and the picture must be set on both or it would vanish when the look changes.
        korvel::Image* icon = UiBuilder::CreateImage(face->transform(), "Icon", nullptr, Vector2(0.0f, 0.5f),
                                                     Vector2(96.0f), Vector2(18.0f, 8.0f));
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        button->icons.emplace_back(icon);
        // Both faces report to the same ShopTabButton, so a press arrives there whichever look is
        // showing.
        const korvel::Ref<ShopTabButton> target(button);
        face->onClick.AddListener([target] {
            if (target) target->PressButton();
        });
        (look.active ? button->activeContent : button->inactiveContent) = face->gameObject();
        // The tab starts unselected: the "Active" face is switched off and the "Inactive" one
        // stays on.
        face->gameObject()->SetActive(!look.active);
    }
    // The dot is a child of the holder and not of a face, so it stays visible when the look
    // changes.
    korvel::Image* dot = UiBuilder::CreateImage(holder->transform(), "Notification", Sprite("circle"), Vector2(1.0f),
                                                Vector2(44.0f), Vector2(-6.0f, -6.0f));
    dot->color = palette::coral;
    dot->raycastTarget = false;
    button->notificationImages.emplace_back(dot);
    // Built for unlocked tabs too, and left switched on here; `locked` is passed to the component
    // and does not change the layout.
    korvel::Image* badge = UiBuilder::CreateImage(holder->transform(), "ComingSoon", Sprite("pill"), Vector2(0.5f, 1.0f),
                                                  Vector2(220.0f, 56.0f), Vector2(60.0f, 26.0f));
    badge->color = palette::coral;
    badge->raycastTarget = false;
    Label(badge->transform(), "Caption", "SOON", 38.0f, Vector2(0.5f), Vector2(220.0f, 56.0f), Vector2(0.0f, 2.0f))
        ->outlineColor = palette::coralRim;
    button->comingSoonAnimator = badge->gameObject()->AddComponent<korvel::UiAnimator>();
    button->shopScreen = &shop;
    shop.shopTabButtons.emplace_back(button);
    return button;
}

// Anchored to the top left corner and moved 190 units down, well above the panel, which takes up
// the lower part of the screen.
void BuildBackButton(korvel::Transform* body, ShopScreen& shop) {
    korvel::Button* back = UiBuilder::CreateButton(body, "Back", Sprite("circle"), Vector2(0.0f, 1.0f), Vector2(130.0f),
                                                   Vector2(40.0f, -190.0f));
    back->GetComponent<korvel::Image>()->color = palette::coral;
    UiBuilder::CreateImage(back->transform(), "Icon", Sprite("back"), Vector2(0.5f), Vector2(84.0f))->raycastTarget = false;
    const korvel::Ref<ShopScreen> target(&shop);
    back->onClick.AddListener([target] {
        if (target) target->BackButton();
    });
}

}  // namespace

// Builds the screen under `root` and returns it switched on. The work runs in a fixed order:
// component, panel and view, tabs, tab buttons, shared templates, and activation at the very end.
ShopScreen* BuildShopScreen(korvel::Transform* root) {
    korvel::GameObject* object = ScreenObject(root, "ShopScreen");
    // Built switched off: the screen's creation builds the grids, which needs every part wired first.
    object->SetActive(false);
    auto* shop = object->AddComponent<ShopScreen>();
    korvel::Transform* body = object->transform();
    korvel::RectTransform* panel = BuildPanel(body);
    korvel::RectTransform* view = BuildItemView(panel->transform());
    shop->itemViewRect = view;

    auto* vehicles = BuildTab<VehicleShopTab>(view->transform(), "VehicleTab", ShopCategory::Vehicle);
    vehicles->vehicleCollectionOrder = kVehicleCollections;
    vehicles->cameraOrientation = VehicleFraming();
    // The cell templates are parented to the screen's body and not to the tab, which keeps them
    // out of the scrolled content.
    vehicles->shopItemTemplate = BuildVehicleCellTemplate(body);
    auto* riders = BuildTab<CharSkinShopTab>(view->transform(), "CharSkinTab", ShopCategory::CharSkin);
    riders->skinCollectionOrder = kRiderCollections;
    riders->cameraOrientation = RiderFraming();
    riders->shopItemTemplate = BuildCharSkinCellTemplate(body);
    auto* emotes = BuildTab<EmoteShopTab>(view->transform(), "EmoteTab", ShopCategory::Emote);
    emotes->cameraOrientation = RiderFraming();
    // The showcase is built under the tab's own node, so it appears and disappears with the tab.
    BuildEmoteShowcase(*emotes, emotes->transform());
    // Same order as the tab buttons below: vehicles, riders, emotes. Keep the two in step.
    shop->shopTabs = {vehicles, riders, emotes};

    BuildTabButton(panel->transform(), *shop, "VehicleTabButton", "RIDES", ShopCategory::Vehicle, -kTabSpacing, false);
    BuildTabButton(panel->transform(), *shop, "CharSkinTabButton", "RIDERS", ShopCategory::CharSkin, 0.0f, false);
    // The one tab built as locked.
    BuildTabButton(panel->transform(), *shop, "EmoteTabButton", "EMOTES", ShopCategory::Emote, kTabSpacing, true);
    BuildBackButton(body, *shop);

    // These three templates belong to the screen itself, whereas the vehicle and rider cells above
    // belong to their tabs.
    shop->emptyItemTemplate = BuildEmptyCellTemplate(body);
    shop->categoryTitleTemplate = BuildCollectionTitleTemplate(body);
    shop->gemsOfferElement = BuildCurrencyOfferTemplate(body);
    // Must stay the last step: switching the screen on starts the building of the grids, which
    // reads the tabs, orders and templates set above. Anything wired after this line would come
    // too late for them.
    object->SetActive(true);
    return shop;
}

}  // namespace dashvale::screens
