// The reward pop-up: a card with the reward turning on a pedestal, its amount when it is a purse, and the claim
// button. The reward is a real model, drawn by a model view whose camera sees one world unit as one canvas unit,
// so the item's authored results-screen pose (in canvas units) reads as it was set.
#include <cmath>

#include "content/screens/ScreenKit.h"
#include "content/screens/ShopLayouts.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Material.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiModelView.h"
#include "ui/RewardPopUp.h"

namespace dashvale::screens {
namespace {

using korvel::Color;
using korvel::MeshKit;
using korvel::UiBuilder;
using korvel::Vector2;
using korvel::Vector3;

// The height also goes into the camera distance in BuildRewardPopUp, so resizing the view keeps
// the scale of world units to canvas units.
constexpr Vector2 kViewSize{820.0f, 820.0f};
// A narrower angle moves the camera further away through the distance formula and flattens the
// perspective; the model's size on the canvas stays the same.
constexpr float kViewFieldOfView = 30.0f;
constexpr float kPurseScale = 190.0f;  ///< canvas units per unit of the purse model

// A node of zero size at its parent's centre. It draws nothing and only carries a transform for
// what hangs below it.
korvel::RectTransform* PlainRect(korvel::Transform* parent, const char* name) {
    return UiBuilder::CreateRect(parent, name, Vector2(0.5f), Vector2(0.0f));
}

// Adds one mesh to the purse under its own new material. The callers pass white here and give the
// visible colour to MeshKit when they make the mesh.
void Part(korvel::Transform* parent, const char* name, korvel::MeshPtr mesh, const Vector3& at, const Color& colour) {
    korvel::GameObject* object = parent->gameObject()->engine().CreateGameObject(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* renderer = object->AddComponent<korvel::MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->sharedMaterial = korvel::Material::CreateLit(colour, "RewardPurse");
}

/// A fat sack of gems, tied at the neck, with a gem on top: the pop-up's own purse.
CurrencyInventoryItem* BuildGemPurse(korvel::Transform* holder) {
    korvel::GameObject* purse = holder->gameObject()->engine().CreateGameObject("GemPurse", holder);
    purse->transform()->SetLocalScale(Vector3(kPurseScale));
    // The scale of 190 also applies to the parts' positions, while this offset is in canvas units.
    // The sack's centre lands at 0.55 * 190 - 110 = -5.5, close to the pivot, so the purse turns
    // about its belly; the gem lands at 1.28 * 190 - 110 = 133.2.
    purse->transform()->SetLocalPosition(Vector3(0.0f, -110.0f, 0.0f));
    korvel::Transform* node = purse->transform();
    Part(node, "Sack", MeshKit::Sphere(0.62f, 14, 10, {Color::FromHex(0x6A3FC8)}), Vector3(0.0f, 0.55f, 0.0f),
         Color::white());
    Part(node, "Neck", MeshKit::Cylinder(0.26f, 0.22f, 12, {Color::FromHex(0x4B2A93)}), Vector3(0.0f, 1.12f, 0.0f),
         Color::white());
    // Wider than the neck (0.3 against 0.26) and much shorter, so it shows as a band around it
    // instead of vanishing inside.
    Part(node, "Tie", MeshKit::Cylinder(0.3f, 0.08f, 12, {Color::FromHex(0xFFC62E)}), Vector3(0.0f, 1.08f, 0.0f),
         Color::white());
    Part(node, "Gem", MeshKit::Cone(0.3f, 0.42f, 6, {Color::FromHex(0x4FD8FF)}), Vector3(0.0f, 1.28f, 0.0f),
         Color::white());
    // The item sits on the purse's root, the object that carries the scale and offset, and not on
    // one of the parts.
    auto* item = purse->AddComponent<CurrencyInventoryItem>();
    item->currencyType = CurrencyType::Gems;
    return item;
}

}  // namespace

// Builds the pop-up from back to front, since later siblings draw on top: the card before the
// glow, the pedestal before the model. The parts that RewardPopUp works with are stored in its
// fields along the way; the rest is decoration that keeps the look given here.
RewardPopUp* BuildRewardPopUp(korvel::Transform* root) {
    auto* popUp = AddScreen<RewardPopUp>(root, "RewardPopUp");
    // A pop-up over the main menu: the menu stays open under it and keeps its place in the navigation.
    popUp->closePreviousMenu = false;
    popUp->autoOrder = false;
    korvel::Transform* body = popUp->transform();
    Backdrop(body, 0.82f);
    korvel::Image* card = UiBuilder::CreateImage(body, "Card", Sprite("panel_outlined"), Vector2(0.5f),
                                                 Vector2(920.0f, 1240.0f), Vector2(0.0f, 40.0f));
    card->color = korvel::Color::FromHex(0x2B3F7A, 0.97f);
    card->borderScale = 1.1f;
    // Shares its centre, 120 above the middle, with the reward view, so the light stays behind the
    // model. Move the two together.
    korvel::Image* rays = UiBuilder::CreateImage(body, "Glow", Sprite("glow"), Vector2(0.5f), Vector2(1000.0f),
                                                 Vector2(0.0f, 120.0f));
    rays->color = palette::gold.WithAlpha(0.55f);
    korvel::Image* ribbon = UiBuilder::CreateImage(body, "Ribbon", Sprite("button"), Vector2(0.5f),
                                                   Vector2(720.0f, 160.0f), Vector2(0.0f, 660.0f));
    ribbon->color = palette::coral;
    ribbon->borderScale = 0.7f;
    // This label is not stored in the pop-up, so its text is settled here. The font has to cover
    // both Latin and Chinese characters.
    korvel::Text* headline = Label(ribbon->transform(), "Headline", "NEW!  新奖励", 92.0f, Vector2(0.5f),
                                   Vector2(700.0f, 150.0f), Vector2(0.0f, 8.0f));
    headline->outlineColor = palette::coralRim;

    // The round sprite is squeezed to 520 by 120, which makes a flat ellipse that reads as a disc
    // seen from the side.
    korvel::Image* pedestal = UiBuilder::CreateImage(body, "Pedestal", Sprite("circle"), Vector2(0.5f),
                                                     Vector2(520.0f, 120.0f), Vector2(0.0f, -10.0f));
    pedestal->color = palette::night.WithAlpha(0.55f);
    popUp->title = Label(body, "ItemName", "", 72.0f, Vector2(0.5f), Vector2(820.0f, 100.0f), Vector2(0.0f, -150.0f));
    popUp->title->color = palette::yellowText;
    korvel::RectTransform* view = UiBuilder::CreateRect(body, "RewardView", Vector2(0.5f), kViewSize, Vector2(0.0f, 120.0f));
    auto* modelView = view->gameObject()->AddComponent<korvel::UiModelView>();
    modelView->fieldOfView = kViewFieldOfView;
    modelView->viewDirection = Vector3(0.0f, 0.0f, 1.0f);
    // Far enough that the view's height at the model is its height in canvas units.
    modelView->distance = kViewSize.y / (2.0f * std::tan(kViewFieldOfView * 0.5f * korvel::Deg2Rad));
    // The view draws whatever hangs below this node. Items and purses have separate holders under
    // one pivot, so turning the pivot turns either kind, and each holder can be shown or hidden
    // alone.
    korvel::RectTransform* space = PlainRect(view->transform(), "RewardObjectSpace");
    modelView->model = space->transform();
    korvel::RectTransform* pivot = PlainRect(space->transform(), "RewardPivot");
    korvel::RectTransform* items = PlainRect(pivot->transform(), "ItemRewardHolder");
    korvel::RectTransform* purses = PlainRect(pivot->transform(), "CurrencyRewardHolder");
    popUp->rewardObjectSpace = space;
    popUp->rewardPivot = pivot;
    popUp->itemRewardHolder = items;
    popUp->currencyRewardHolder = purses;
    popUp->currencyRewardObject = BuildGemPurse(purses->transform());

    korvel::Image* amount = UiBuilder::CreateImage(body, "Amount", Sprite("pill"), Vector2(0.5f), Vector2(420.0f, 130.0f),
                                                   Vector2(0.0f, -330.0f));
    amount->color = palette::night.WithAlpha(0.85f);
    // Shifted 40 to the left to leave room for the gem at the pill's right end.
    korvel::Text* amountText = Label(amount->transform(), "Value", "+100", 84.0f, Vector2(0.5f), Vector2(300.0f, 120.0f),
                                     Vector2(-40.0f, 4.0f));
    UiBuilder::CreateImage(amount->transform(), "Icon", Sprite("gem"), Vector2(1.0f, 0.5f), Vector2(110.0f),
                           Vector2(-20.0f, 0.0f));
    // The whole pill is handed over, not just the text, so hiding this object takes the number and
    // the gem with it.
    popUp->currencyTextHolder = amount->gameObject();
    popUp->currencyText = amountText;

    // Anchored to the bottom edge, while the card and the reward are placed from the middle. The
    // gap between them therefore changes with the height of the canvas.
    korvel::Button* claim = CaptionButton(body, "Claim", "CLAIM", palette::green, palette::greenRim, Vector2(0.5f, 0.0f),
                                          Vector2(560.0f, 180.0f), Vector2(0.0f, 420.0f));
    claim->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    // The listener holds a Ref and tests it, so a press that comes after the pop-up is gone does
    // nothing instead of using a dead pointer.
    const korvel::Ref<RewardPopUp> target(popUp);
    claim->onClick.AddListener([target] {
        if (target) target->ClaimReward();
    });
    popUp->claimButton = claim->gameObject();
    return popUp;
}

}  // namespace dashvale::screens
