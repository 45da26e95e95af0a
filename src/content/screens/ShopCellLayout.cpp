// The shop's templates: the cells of each tab, the empty filler cell, the collection title and the
// free-currency offer.
#include "content/screens/ScreenKit.h"
#include "content/screens/ShopLayouts.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiModelView.h"
#include "korvel/ui/UiTween.h"
#include "shop/CharSkinShopItem.h"
#include "shop/GemOfferShopElement.h"
#include "shop/PriceUI.h"
#include "shop/VehicleShopItem.h"
#include "ui/WatchAdButton.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::UiTween;
using korvel::Vector2;
using korvel::Vector3;

// Used for the cells, their backgrounds and the empty filler, so all of them fill the same grid
// slot.
constexpr Vector2 kCellSize{230.0f, 300.0f};
// 18 narrower than the cell, which leaves 9 on each side.
constexpr Vector2 kActionSize{212.0f, 76.0f};
constexpr float kActionLift = 10.0f;

/// How a cell's model view frames its kind of model.
struct ModelFraming {
    float distance;
    Vector3 lookOffset;
    float yaw;  ///< degrees the model turns to show its front three-quarters
};
// Vehicles are viewed from further away than riders, 6.2 against 4.0, and the camera aims lower,
// at 0.55 against 0.72.
constexpr ModelFraming kVehicleFraming{6.2f, Vector3(0.0f, 0.55f, 0.0f), 145.0f};
constexpr ModelFraming kRiderFraming{4.0f, Vector3(0.0f, 0.72f, 0.0f), 160.0f};

/// Labels that show "Coins" and "Gems" as the currencies' icons.
korvel::Text* PriceLabel(korvel::Transform* parent, const char* name, float size, Vector2 box, Vector2 position) {
    korvel::Text* label = Label(parent, name, "", size, Vector2(0.5f), box, position);
    label->icons = korvel::Text::CurrencyIcons();
    label->iconWords = true;
    return label;
}

// Puts a PriceUI on the label's own object and registers it in the cell's list. A finished cell
// holds three, in building order: the normal strip, the condition line and the buy button's
// caption. A label that should show the price has to pass through here.
PriceUI* AddPrice(korvel::Text* label, ShopItem& cell) {
    auto* price = label->gameObject()->AddComponent<PriceUI>();
    price->price = label;
    cell.prices.emplace_back(price);
    return price;
}

// The action buttons share one size and one place at the cell's bottom and start hidden. Code that
// shows one must hide the others, or they lie on top of each other.
korvel::Button* Action(korvel::Transform* parent, const char* name, const char* caption, korvel::Color face,
                       korvel::Color rim) {
    korvel::Button* button = CaptionButton(parent, name, caption, face, rim, Vector2(0.5f, 0.0f), kActionSize,
                                           Vector2(0.0f, kActionLift));
    button->gameObject()->SetActive(false);
    return button;
}

korvel::Image* Background(korvel::Transform* parent, const char* name) {
    korvel::Image* image = UiBuilder::CreateImage(parent, name, Sprite("panel"), Vector2(0.5f), kCellSize);
    // Sliced drawing stretches the middle of the sprite and keeps its corners from being distorted
    // in the tall cell.
    image->type = korvel::Image::Type::Sliced;
    image->borderScale = 0.5f;
    return image;
}

// Builds the look of a cell that is not chosen. It stays active, while AddSelectedLook starts
// hidden, so a new copy opens in this state.
void AddNormalLook(korvel::Transform* contents, ShopItem& cell) {
    korvel::RectTransform* normal = UiBuilder::CreateFill(contents, "Normal");
    cell.normalGraphics = normal->gameObject();
    cell.normalBackgroundImage = Background(normal->transform(), "Background");
    korvel::Image* strip = UiBuilder::CreateImage(normal->transform(), "Price", Sprite("pill"), Vector2(0.5f, 0.0f),
                                                  Vector2(204.0f, 64.0f), Vector2(0.0f, 14.0f));
    strip->color = palette::night.WithAlpha(0.8f);
    strip->raycastTarget = false;
    // The strip is the parent of the price label, so switching this object off hides both.
    cell.priceGraphics = strip->gameObject();
    AddPrice(PriceLabel(strip->transform(), "Amount", 38.0f, Vector2(200.0f, 60.0f), Vector2(0.0f, 2.0f)), cell);
}

void AddSelectedLook(korvel::Transform* contents, ShopItem& cell) {
    korvel::RectTransform* chosen = UiBuilder::CreateFill(contents, "Selected");
    chosen->gameObject()->SetActive(false);
    cell.selectedGraphics = chosen->gameObject();
    korvel::Transform* look = chosen->transform();
    // At 1.35 times the cell the glow measures 310.5 by 405, about 40 beyond each side and 52.5
    // beyond top and bottom. The background is created after it and covers the middle, leaving a
    // halo around the edge.
    korvel::Image* glow = UiBuilder::CreateImage(look, "Glow", Sprite("glow"), Vector2(0.5f), kCellSize * 1.35f);
    glow->color = palette::gold.WithAlpha(0.7f);
    glow->raycastTarget = false;
    cell.selectedBackgroundEffect = glow->gameObject();
    cell.selectedBackgroundImage = Background(look, "Background");
    // Under the buttons: read only when no button covers it (an item not yet available).
    AddPrice(PriceLabel(look, "Condition", 36.0f, Vector2(220.0f, 70.0f), Vector2(0.0f, -104.0f)), cell);
    // Starts with no caption, because the text serves as a price label and is registered with
    // AddPrice below.
    korvel::Button* buy = Action(look, "Buy", "", palette::green, palette::greenRim);
    korvel::Text* buyPrice = ButtonCaption(*buy);
    buyPrice->icons = korvel::Text::CurrencyIcons();
    buyPrice->iconWords = true;
    // Replaces the size CaptionButton derived from the height, 76 * 0.42 = 31.92. The rim and
    // shadow still follow that smaller size, as Label had already set them.
    buyPrice->fontSize = 38.0f;
    AddPrice(buyPrice, cell);
    cell.buyButton = buy;
    korvel::Button* ad = Action(look, "UnlockForAd", "FREE", korvel::Color::FromHex(0x9B5CF6), korvel::Color::FromHex(0x3E1F7A));
    UiBuilder::CreateImage(ad->transform(), "AdIcon", Sprite("play"), Vector2(1.0f, 0.5f), Vector2(52.0f),
                           Vector2(-14.0f, 4.0f))
        ->raycastTarget = false;
    cell.unlockForAdButton = ad;
    cell.equipButton = Action(look, "Equip", "EQUIP", palette::sky, palette::ink);
    cell.playButton = Action(look, "Play", "PLAY", palette::gold, palette::goldRim);
}

// Gives the cell two ways to show its item: a flat picture and a live model. The picture has no
// sprite yet and starts hidden, so the model view is the one in use until the cell changes that.
void AddModel(korvel::Transform* contents, ShopItem& cell, const ModelFraming& framing) {
    korvel::Image* picture = UiBuilder::CreateImage(contents, "Picture", nullptr, Vector2(0.5f, 1.0f),
                                                    Vector2(190.0f), Vector2(0.0f, -14.0f));
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    picture->gameObject()->SetActive(false);
    cell.previewImage = picture;
    // Uses 214 of the cell's 300 units of height, near the top, which keeps the lower part free
    // for the price strip and the buttons.
    korvel::RectTransform* view = UiBuilder::CreateRect(contents, "ModelView", Vector2(0.5f, 1.0f),
                                                        Vector2(kCellSize.x, 214.0f), Vector2(0.0f, -6.0f));
    auto* modelView = view->gameObject()->AddComponent<korvel::UiModelView>();
    modelView->distance = framing.distance;
    modelView->lookOffset = framing.lookOffset;
    korvel::GameObject* space = view->gameObject()->engine().CreateGameObject("ModelSpace", view->transform());
    // The turn is put on this holder, so a model placed inside with no rotation of its own already
    // shows its front three-quarters.
    space->transform()->SetLocalEulerAngles(Vector3(0.0f, framing.yaw, 0.0f));
    modelView->model = space->transform();
    // The holder is empty in the template; the cell gets it as the place for its model.
    cell.modelSpace = space->transform();
}

// Called last for a cell, so the badges and the refusal text are drawn over the model. Both badges
// are left active here, so showing or hiding them is up to the cell.
void AddBadges(korvel::Transform* contents, ShopItem& cell) {
    korvel::Image* lock = UiBuilder::CreateImage(contents, "Lock", Sprite("lock"), Vector2(0.0f, 1.0f), Vector2(66.0f),
                                                 Vector2(8.0f, -8.0f));
    lock->raycastTarget = false;
    cell.progressGraphics = lock->gameObject();
    korvel::Image* worn = UiBuilder::CreateImage(contents, "InUse", Sprite("check"), Vector2(1.0f, 1.0f), Vector2(72.0f),
                                                 Vector2(-6.0f, -6.0f));
    worn->raycastTarget = false;
    cell.equippedGraphics = worn->gameObject();
    // 40 wider than the cell, so it reaches 20 past each side. Wrapping is turned back on below
    // because Label switches it off and a refusal may need several lines.
    korvel::Text* refusal = Label(contents, "NotEnough", "", 34.0f, Vector2(0.5f), Vector2(kCellSize.x + 40.0f, 120.0f),
                                  Vector2(0.0f, 40.0f));
    refusal->wrap = true;
    refusal->color = palette::coral;
    refusal->icons = korvel::Text::CurrencyIcons();
    refusal->iconWords = true;
    // Hidden by alpha and not by switching the object off, so its animator stays active and can
    // play Pop at once.
    refusal->gameObject()->AddComponent<korvel::CanvasGroup>()->alpha = 0.0f;
    auto* pop = refusal->gameObject()->AddComponent<korvel::UiAnimator>();
    // Comes up, holds a moment and goes again: a refusal is read, then gone.
    pop->AddClip(Clip("Pop", 1.4f, UiTween::Ease::Bump, 1.0f, 1.12f, 0.0f, 1.0f));
    cell.notEnoughCoinsText = refusal;
    cell.notEnoughCoinsAnimator = pop;
}

// Builds a complete cell for either kind of item. Cell has to derive from ShopItem, because the
// helpers store their parts through that type, and the component must exist before they are
// called. Their order is also the drawing order: normal look, selected look, model, badges.
template <class Cell>
Cell* BuildCellTemplate(korvel::Transform* parent, const char* name, const ModelFraming& framing) {
    // Hangs from its top left corner off the holder's top middle, where the grid places it.
    korvel::RectTransform* root = UiBuilder::CreateRect(parent, name, Vector2(0.5f, 1.0f), kCellSize);
    root->SetPivot(Vector2(0.0f, 1.0f));
    korvel::GameObject* object = root->gameObject();
    // The template itself stays out of sight, so a copy that keeps this state has to be activated
    // before it shows.
    object->SetActive(false);
    // A fully transparent image over the whole cell gives the button a surface to be pressed on,
    // whichever look is showing.
    auto* hit = object->AddComponent<korvel::Image>();
    hit->color = korvel::Color::clear();
    auto* button = object->AddComponent<korvel::Button>();
    button->targetGraphic = hit;
    auto* clips = object->AddComponent<korvel::UiAnimator>();
    // Select ends at 1.08 and Idle starts there, so a cell that has finished growing shrinks back
    // without a jump. Change both values together. At full size the cell is 248.4 wide instead of
    // 230.
    clips->AddClip(Clip("Select", 0.22f, UiTween::Ease::OutBack, 1.0f, 1.08f));
    clips->AddClip(Clip("Idle", 0.12f, UiTween::Ease::OutCubic, 1.08f, 1.0f));
    Cell* cell = object->AddComponent<Cell>();
    cell->animator = clips;
    cell->rectTransform = root;
    // The visible parts go under this one child. Switching it off empties the cell while the root
    // keeps its place, its button and its component.
    korvel::RectTransform* contents = UiBuilder::CreateFill(root->transform(), "Contents");
    cell->contents = contents->gameObject();
    AddNormalLook(contents->transform(), *cell);
    AddSelectedLook(contents->transform(), *cell);
    AddModel(contents->transform(), *cell, framing);
    AddBadges(contents->transform(), *cell);
    return cell;
}

}  // namespace

VehicleShopItem* BuildVehicleCellTemplate(korvel::Transform* parent) {
    return BuildCellTemplate<VehicleShopItem>(parent, "VehicleCell", kVehicleFraming);
}

CharSkinShopItem* BuildCharSkinCellTemplate(korvel::Transform* parent) {
    return BuildCellTemplate<CharSkinShopItem>(parent, "CharSkinCell", kRiderFraming);
}

// The filler has the size and top left pivot of a real cell, so a grid can place both by the same
// arithmetic. It has no button and lets touches through.
ShopElement* BuildEmptyCellTemplate(korvel::Transform* parent) {
    korvel::Image* slot = UiBuilder::CreateImage(parent, "EmptyCell", Sprite("panel"), Vector2(0.5f, 1.0f), kCellSize);
    slot->GetComponent<korvel::RectTransform>()->SetPivot(Vector2(0.0f, 1.0f));
    slot->type = korvel::Image::Type::Sliced;
    slot->borderScale = 0.5f;
    slot->color = palette::night.WithAlpha(0.35f);
    slot->raycastTarget = false;
    slot->gameObject()->SetActive(false);
    // No clips are added, but the templates built here all carry an animator, so code that handles
    // them as one kind finds it on this one too.
    slot->gameObject()->AddComponent<korvel::UiAnimator>();
    return slot->gameObject()->AddComponent<ShopElement>();
}

// A heading row 1000 wide. Its pivot is not moved to the top left as the cells' is, so it cannot
// be placed with a cell's coordinates.
ShopElement* BuildCollectionTitleTemplate(korvel::Transform* parent) {
    korvel::RectTransform* holder = UiBuilder::CreateRect(parent, "CollectionTitle", Vector2(0.5f, 1.0f),
                                                          Vector2(1000.0f, 84.0f));
    holder->gameObject()->SetActive(false);
    holder->gameObject()->AddComponent<korvel::UiAnimator>();
    korvel::Text* title = Label(holder->transform(), "Title", "", 60.0f, Vector2(0.5f), Vector2(1000.0f, 84.0f));
    title->color = palette::yellowText;
    auto* element = holder->gameObject()->AddComponent<ShopElement>();
    // The text is empty in the template and is reached through this field, so each copy can carry
    // its own heading.
    element->titleText = title;
    return element;
}

// Lays out a wide card with the chest on the left and the title, value and button in a column 150
// right of the middle. The offer component is added at the end, when the parts it points to exist.
GemOfferShopElement* BuildCurrencyOfferTemplate(korvel::Transform* parent) {
    korvel::Image* card = UiBuilder::CreateImage(parent, "CurrencyOffer", Sprite("panel_outlined"), Vector2(0.5f, 1.0f),
                                                 Vector2(1000.0f, 400.0f));
    card->color = korvel::Color::FromHex(0x2B3F7A, 0.95f);
    card->borderScale = 0.9f;
    card->raycastTarget = false;
    korvel::GameObject* object = card->gameObject();
    object->SetActive(false);
    object->AddComponent<korvel::UiAnimator>();
    korvel::Transform* body = card->transform();
    // Created before the chest, so it shines from behind it. Counted from their left edges both
    // are centred at 200: 10 + 190 for the glow and 70 + 130 for the chest.
    korvel::Image* glow = UiBuilder::CreateImage(body, "Glow", Sprite("glow"), Vector2(0.0f, 0.5f), Vector2(380.0f),
                                                 Vector2(10.0f, 0.0f));
    glow->color = palette::gold.WithAlpha(0.55f);
    korvel::Image* chest = UiBuilder::CreateImage(body, "Chest", Sprite("chest"), Vector2(0.0f, 0.5f), Vector2(260.0f),
                                                  Vector2(70.0f, 0.0f));
    // Whatever picture the chest image is given keeps its shape inside the 260 square.
    chest->preserveAspect = true;
    korvel::Text* title = Label(body, "Title", "", 72.0f, Vector2(0.5f, 1.0f), Vector2(560.0f, 100.0f),
                                Vector2(150.0f, -40.0f));
    title->color = palette::yellowText;
    korvel::Text* value = Label(body, "Value", "", 64.0f, Vector2(0.5f, 0.5f), Vector2(560.0f, 90.0f),
                                Vector2(150.0f, 10.0f));
    // This label has its own icon table instead of CurrencyIcons, so the words to be replaced are
    // the keys written here, gem and coin.
    value->icons = {{"gem", Sprite("gem")}, {"coin", Sprite("coin")}};
    value->iconWords = true;
    korvel::Button* watch = CaptionButton(body, "WatchAd", "GET", palette::green, palette::greenRim, Vector2(0.5f, 0.0f),
                                          Vector2(360.0f, 110.0f), Vector2(150.0f, 40.0f));
    korvel::Image* icon = UiBuilder::CreateImage(watch->transform(), "AdIcon", Sprite("play"), Vector2(0.0f, 0.5f),
                                                 Vector2(70.0f), Vector2(24.0f, 6.0f));
    icon->raycastTarget = false;
    auto* adButton = watch->gameObject()->AddComponent<WatchAdButton>();
    // The key comes from the shop element's own constant, so the button and the element name the
    // same placement.
    adButton->adKey = GemOfferShopElement::AD_GEM_OFFER;
    korvel::Image* currency = UiBuilder::CreateImage(body, "CurrencyIcon", Sprite("gem"), Vector2(1.0f, 1.0f),
                                                     Vector2(90.0f), Vector2(-30.0f, -30.0f));
    currency->raycastTarget = false;

    auto* offer = object->AddComponent<GemOfferShopElement>();
    offer->currencyChestIcon = chest;
    offer->currencyIcon = currency;
    offer->currencyValueText = value;
    offer->currencyTitleText = title;
    offer->gemChestTransform = chest->transform();
    offer->watchAdButton = adButton;
    // The same label as currencyTitleText above. Writing through either field changes the one
    // visible title, and the later write wins.
    offer->titleText = title;
    return offer;
}

}  // namespace dashvale::screens
