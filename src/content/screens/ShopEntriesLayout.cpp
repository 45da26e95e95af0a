// The main menu's ways into the shop: the shop button on the right edge and the skin offer on the left.
#include "content/screens/ScreenKit.h"
#include "content/screens/ShopLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "shop/MainMenuShopEntries.h"
#include "shop/SkinAttentionButton.h"
#include "ui/MainMenu.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

// Builds the button with its icon and caption, then links it to `entries`. The component has to
// exist before this runs, because the click listener holds a reference to it; that is why
// AddMainMenuShopEntries adds the component first.
korvel::Button* BuildShopButton(korvel::Transform* body, MainMenuShopEntries& entries) {
    korvel::Button* shop = UiBuilder::CreateButton(body, "Shop", Sprite("button"), Vector2(1.0f, 0.5f),
                                                   Vector2(200.0f, 210.0f), Vector2(-30.0f, 100.0f));
    auto* face = shop->GetComponent<korvel::Image>();
    face->color = palette::sky;
    face->borderScale = 0.9f;
    // The icon lies on the button's face, so it gives up raycasts and pointer hits go to the
    // button beneath it.
    UiBuilder::CreateImage(shop->transform(), "Icon", Sprite("shop"), Vector2(0.5f, 1.0f), Vector2(130.0f),
                           Vector2(0.0f, -12.0f))
        ->raycastTarget = false;
    Label(shop->transform(), "Caption", "SHOP", 46.0f, Vector2(0.5f, 0.0f), Vector2(200.0f, 60.0f), Vector2(0.0f, 22.0f));
    const korvel::Ref<MainMenuShopEntries> target(&entries);
    // The listener keeps its own copy of the Ref and tests it at the moment of the click, so a
    // click with no live target does nothing.
    shop->onClick.AddListener([target] {
        if (target) target->ShopButton();
    });
    return shop;
}

// Builds the offer with two alternative footers, one for an advertisement and one for a price, and
// hands the parts to a SkinAttentionButton. The whole offer is returned switched off.
SkinAttentionButton* BuildSkinOffer(korvel::Transform* body) {
    korvel::Button* offer = UiBuilder::CreateButton(body, "SkinOffer", Sprite("button"), Vector2(0.0f, 0.5f),
                                                    Vector2(230.0f, 280.0f), Vector2(30.0f, 100.0f));
    auto* face = offer->GetComponent<korvel::Image>();
    face->color = palette::coral;
    face->borderScale = 0.9f;
    korvel::Transform* node = offer->transform();
    korvel::Image* picture = UiBuilder::CreateImage(node, "Picture", Sprite("rider"), Vector2(0.5f, 1.0f), Vector2(160.0f),
                                                    Vector2(0.0f, -16.0f));
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // Anchored to the top edge and moved 20 units up, so the label sticks out above the button
    // instead of covering the picture.
    Label(node, "New", "NEW!", 40.0f, Vector2(0.5f, 1.0f), Vector2(200.0f, 50.0f), Vector2(0.0f, 20.0f))->color =
        palette::yellowText;
    korvel::RectTransform* ad = UiBuilder::CreateRect(node, "AdContent", Vector2(0.5f, 0.0f), Vector2(210.0f, 80.0f),
                                                      Vector2(0.0f, 18.0f));
    UiBuilder::CreateImage(ad->transform(), "AdIcon", Sprite("play"), Vector2(0.0f, 0.5f), Vector2(64.0f),
                           Vector2(10.0f, 0.0f))
        ->raycastTarget = false;
    Label(ad->transform(), "Free", "FREE", 44.0f, Vector2(1.0f, 0.5f), Vector2(130.0f, 70.0f), Vector2(-6.0f, 2.0f));
    // Same anchor, size and offset as AdContent above. Both footers are still switched on when
    // this function returns and would draw over each other, so whoever shows the offer must pick
    // one through adContent or currencyContent.
    korvel::RectTransform* currency = UiBuilder::CreateRect(node, "CurrencyContent", Vector2(0.5f, 0.0f),
                                                            Vector2(210.0f, 80.0f), Vector2(0.0f, 18.0f));
    korvel::Image* icon = UiBuilder::CreateImage(currency->transform(), "CurrencyIcon", Sprite("coin"), Vector2(0.0f, 0.5f),
                                                 Vector2(64.0f), Vector2(6.0f, 0.0f));
    icon->raycastTarget = false;
    // The price starts as an empty text; it is filled later through currencyText.
    korvel::Text* price = Label(currency->transform(), "Price", "", 44.0f, Vector2(1.0f, 0.5f), Vector2(140.0f, 70.0f),
                                Vector2(-6.0f, 2.0f));
    auto* button = offer->gameObject()->AddComponent<SkinAttentionButton>();
    button->animator = offer->gameObject()->AddComponent<korvel::UiAnimator>();
    button->animator->SetTrigger("Pulsate");
    button->previewImage = picture;
    button->adContent = ad->gameObject();
    button->currencyContent = currency->gameObject();
    button->currencyText = price;
    button->currencyIcon = icon;
    const korvel::Ref<SkinAttentionButton> target(button);
    offer->onClick.AddListener([target] {
        if (target) target->ButtonPressed();
    });
    // Switched off last, once the parts are wired, so the menu does not show an offer that has no
    // skin or price yet.
    offer->gameObject()->SetActive(false);
    return button;
}

}  // namespace

// Call once per menu: nothing here checks for earlier entries, so a second call would add another
// pair of buttons on top of the first.
void AddMainMenuShopEntries(MainMenu& menu) {
    auto* entries = menu.gameObject()->AddComponent<MainMenuShopEntries>();
    korvel::Transform* body = menu.transform();
    entries->shopButton = BuildShopButton(body, *entries);
    entries->skinAttentionButton = BuildSkinOffer(body);
}

}  // namespace dashvale::screens
