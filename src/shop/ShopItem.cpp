/*
 * Keeps a shop cell's looks in step with the save and the player. `Setup` places a copy of the
 * item's model in the cell, and `SetTeamSkin` prepares it and collects the renderers that the
 * fades work on. `Refresh` then derives the cell's state from the slot's owned and equipped names,
 * and `SetGraphicsType` turns that state into visible buttons, graphics and backgrounds. `Appear`
 * and `Disappear` add a model fade to the base element's animation.
 */
#include "shop/ShopItem.h"

#include <algorithm>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Renderer.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "racers/Player.h"
#include "shop/Ownership.h"
#include "shop/PriceUI.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"
#include "vehicles/CharSkin.h"

namespace dashvale {
namespace {

// Graphics a cell does not have may stay unset; they are skipped.
void Show(const korvel::Ref<korvel::GameObject>& object, bool shown) {
    if (korvel::GameObject* target = object.Get()) target->SetActive(shown);
}

// Switches the button's whole game object, so its picture goes with it.
void Show(const korvel::Ref<korvel::Button>& button, bool shown) {
    if (korvel::Button* target = button.Get()) target->gameObject()->SetActive(shown);
}

}  // namespace

ShopScreen* ShopItem::Screen() {
    // The cell must hang below a `ShopScreen` for this to find one; callers check for null.
    if (!shopScreen) shopScreen = GetComponentInParent<ShopScreen>();
    return shopScreen.Get();
}

void ShopItem::Appear() {
    // A cell appears in its plain look, whatever selection it went through while hidden.
    if (korvel::UiAnimator* clips = Animator()) {
        clips->ResetTrigger(IDLE_TRIGGER);
        clips->ResetTrigger(SELECT_TRIGGER);
    }
    // The base call activates the object first, so the fade coroutine starts on an active cell.
    ShopElement::Appear();
    // The previous fade is stopped because two running at once would both write the same
    // visibility.
    StopCoroutine(modelFade_);
    modelFade_ = StartCoroutine(FadeModel(0.0f, 1.0f));
}

void ShopItem::Disappear() {
    ShopElement::Disappear();
    StopCoroutine(modelFade_);
    // An inactive or disabled cell starts no new fade, and its model keeps the visibility it had.
    if (isActiveAndEnabled()) modelFade_ = StartCoroutine(FadeModel(1.0f, 0.0f));
}

korvel::Routine ShopItem::FadeModel(float from, float to) {
    // With frames of 0.15 s, t steps through 0 and 0.5 and then reaches 1, which ends the loop.
    // The call after the loop sets the exact end value, which the steps themselves need not hit.
    for (float t = 0.0f; t < 1.0f; t += korvel::Time::deltaTime / MODEL_FADE_SECONDS) {
        SetMeshVisibility(korvel::math::Lerp(from, to, t));
        co_await korvel::NextFrame{};
    }
    SetMeshVisibility(to);
}

void ShopItem::Setup(const UISkin& newSkin) {
    skin = newSkin;
    ShowPicture();
    korvel::Transform* space = modelSpace.Get();
    // A skin without an item still shows its picture but gets no model.
    if (!skin.item || !space) return;
    korvel::GameObject* model = engine().Instantiate(skin.item->gameObject(), space);
    model->name = skin.name;
    // Position, rotation and scale are reset so that `modelSpace` alone decides how the model
    // stands in the cell.
    model->transform()->SetLocalPosition(korvel::Vector3(0.0f));
    model->transform()->SetLocalRotation(korvel::math::Identity());
    model->transform()->SetLocalScale(korvel::Vector3(1.0f));
    model->SetActive(true);
    // Readied for the UI at once, so that not one frame draws it in the world.
    SetTeamSkin(nullptr);
}

bool ShopItem::IsItemUnlocked() const {
    // Compares names in the slot's list. This is not `InventoryItem::IsUnlocked`, which
    // `SetGraphicsType` asks to decide on the advertisement button.
    return Ownership::Holds(Slot().Owned(), skin.name);
}

bool ShopItem::IsItemCurrentlyEquipped() const { return Slot().Equipped() == skin.name; }

void ShopItem::SetTeamSkin(const TeamSkin* teamSkin) {
    korvel::Transform* space = modelSpace.Get();
    // Finds the copy that `Setup` put below `modelSpace`; before that there is nothing to paint.
    InventoryItem* model = space ? space->gameObject()->GetComponentInChildren<InventoryItem>(true) : nullptr;
    if (!model) return;
    if (auto* rider = dynamic_cast<CharSkin*>(model)) rider->Setup(nullptr);
    model->SetTeamSkin(teamSkin);
    model->SetupForUI(UI_RENDER_QUEUE);
    // `SetMeshVisibility` works from this list, so it must be taken from the current model or the
    // fades would miss it.
    renderers = model->renderers;
}

void ShopItem::Refresh() {
    if (!skin.item) return;
    const Player* player = The::player.Get();
    // Without a player the model is set up with no team skin.
    SetTeamSkin(player ? player->teamSkin : nullptr);
    if (IsItemUnlocked()) {
        // Ownership is tested first, so an equipped name missing from the owned list still shows
        // as buyable.
        SetGraphicsType(IsItemCurrentlyEquipped() ? GraphicsType::Equipped : GraphicsType::Unequipped);
    } else {
        SetGraphicsType(GraphicsType::Buyable);
        RefreshPrice();
    }
}

void ShopItem::SetGraphicsType(GraphicsType graphicsType) {
    currentGraphicsType = graphicsType;
    const bool buyable = graphicsType == GraphicsType::Buyable;
    const InventoryItem* item = skin.item.Get();
    const bool forCurrency = buyable && item && item->unlockCondition == InventoryItem::UnlockConditionType::Currency;
    // A buyable item that reports itself unlocked can be had for an advertisement.
    const bool forAd = buyable && item && item->IsUnlocked();
    Show(equippedGraphics, graphicsType == GraphicsType::Equipped);
    Show(unequippedGraphics, graphicsType == GraphicsType::Unequipped);
    Show(priceGraphics, buyable);
    Show(selectedBackgroundEffect, !buyable);
    Show(buyButton, forCurrency);
    Show(unlockForAdButton, forAd);
    // Progress shows only when neither the buy nor the advertisement button does, for example on
    // an advertisement item that is not unlocked yet.
    Show(progressGraphics, buyable && !forCurrency && !forAd);
    Show(equipButton, graphicsType == GraphicsType::Unequipped);
    Show(playButton, graphicsType == GraphicsType::Equipped);
    RefreshBackgrounds();
}

void ShopItem::RefreshBackgrounds() {
    const bool buyable = currentGraphicsType == GraphicsType::Buyable;
    if (const ResourceManager* resources = The::resources.Get()) {
        const ResourceManager::Sprites::Shop& sprites = resources->sprites.shop;
        if (korvel::Image* normal = normalBackgroundImage.Get()) {
            normal->sprite = currentGraphicsType == GraphicsType::Equipped ? sprites.inUseNormalBackground
                             : buyable                                     ? sprites.buyableNormalBackground
                                                                           : sprites.availableNormalBackground;
        }
        if (korvel::Image* chosen = selectedBackgroundImage.Get()) {
            // The selected background makes no difference between equipped and unequipped, unlike
            // the normal one above.
            chosen->sprite = buyable ? sprites.buyableSelectedBackground : sprites.availableSelectedBackground;
        }
    }
    if (korvel::Image* picture = previewImage.Get()) {
        // Pictures of skins not yet owned are dimmed to a quarter in each channel.
        picture->color = buyable ? korvel::Color(0.25f, 0.25f, 0.25f, 0.25f) : korvel::Color::white();
    }
}

void ShopItem::RefreshPrice() {
    for (const korvel::Ref<PriceUI>& ref : prices) {
        if (PriceUI* price = ref.Get()) {
            // The item must be set before `Refresh`, which returns early without one.
            price->item = skin.item.Get();
            price->Refresh();
        }
    }
}

void ShopItem::ShowPicture() {
    korvel::Image* picture = previewImage.Get();
    if (!picture) return;
    picture->sprite = skin.previewImage;
    // A skin without a picture hides the image object, so no blank image covers the cell.
    picture->gameObject()->SetActive(skin.previewImage != nullptr);
}

void ShopItem::SetMeshVisibility(float visibility) {
    std::vector<korvel::Material*> done;
    for (const korvel::Ref<korvel::Renderer>& ref : renderers) {
        const korvel::Renderer* renderer = ref.Get();
        korvel::Material* material = renderer ? renderer->sharedMaterial.get() : nullptr;
        // Several renderers can share one material; `done` makes sure each material is written
        // once.
        if (!material || std::find(done.begin(), done.end(), material) != done.end()) continue;
        material->SetFloat(VISIBILITY_FLOAT, visibility);
        done.push_back(material);
    }
}

void ShopItem::VisitReferences(korvel::ReferenceVisitor& visit) {
    // The base call covers `rectTransform`, `titleText` and `animator`, which is why they are
    // missing below.
    ShopElement::VisitReferences(visit);
    visit(contents);
    visit(previewImage);
    visit(normalBackgroundImage);
    visit(selectedBackgroundImage);
    visit(equippedGraphics);
    visit(unequippedGraphics);
    visit(priceGraphics);
    visit(progressGraphics);
    visit(selectedBackgroundEffect);
    visit(equipButton);
    visit(buyButton);
    visit(unlockForAdButton);
    visit(playButton);
    visit(prices);
    visit(selectedGraphics);
    visit(normalGraphics);
    visit(notEnoughCoinsText);
    visit(notEnoughCoinsAnimator);
    visit(parentTab);
    visit(shopScreen);
    visit(renderers);
    visit(modelSpace);
}

}  // namespace dashvale
