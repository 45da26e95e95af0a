#pragma once

#include <string>
#include <vector>

#include "items/InventoryItem.h"
#include "items/UISkin.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/render/Shader.h"
#include "shop/ShopElement.h"
#include "shop/SkinSlot.h"

namespace korvel {
class Button;
class GameObject;
class Image;
class Renderer;
class Transform;
}  // namespace korvel

namespace dashvale {

class PriceUI;
class ShopScreen;
class ShopTab;
class TeamSkin;

/// One cell of a shop grid: a vehicle or character skin with its state (buyable, owned, equipped), its price
/// and the buttons to buy it, unlock it for an advertisement, equip it or go racing with it. Selecting the
/// cell dresses the player in the skin; deselecting puts the equipped one back.
///
/// Split by topic: state and looks (ShopItem.cpp), selection and the buttons (ShopItemActions.cpp).
class ShopItem : public ShopElement {
public:
    /// Only `Buyable`, `Unequipped` and `Equipped` are ever set.
    enum class GraphicsType { None = 0, Buyable = 1, Unequipped = 2, Equipped = 3, Locked = 4 };

    static inline const int IDLE_TRIGGER = korvel::UiAnimator::StringToHash("Idle");
    static inline const int SELECT_TRIGGER = korvel::UiAnimator::StringToHash("Select");
    static inline const int POP_TRIGGER = korvel::UiAnimator::StringToHash("Pop");
    static inline const int VISIBILITY_FLOAT = korvel::Shader::PropertyToID("_Visibility");
    static inline const int VISIBILITY_DISTANCE_FLOAT = korvel::Shader::PropertyToID("_DistanceVisibility");
    static inline const int GRAYSCALE = korvel::Shader::PropertyToID("_Grayscale");
    static constexpr int UI_RENDER_QUEUE = 4900;
    static constexpr float MODEL_FADE_SECONDS = 0.3f;  ///< s of game time

    korvel::Ref<korvel::GameObject> contents;  ///< what the screen culls outside the view
    korvel::Ref<korvel::Image> previewImage;
    korvel::Ref<korvel::Image> normalBackgroundImage;
    korvel::Ref<korvel::Image> selectedBackgroundImage;
    korvel::Ref<korvel::GameObject> equippedGraphics;
    korvel::Ref<korvel::GameObject> unequippedGraphics;
    korvel::Ref<korvel::GameObject> priceGraphics;
    korvel::Ref<korvel::GameObject> progressGraphics;
    korvel::Ref<korvel::GameObject> selectedBackgroundEffect;
    korvel::Ref<korvel::Button> equipButton;
    korvel::Ref<korvel::Button> buyButton;
    korvel::Ref<korvel::Button> unlockForAdButton;
    korvel::Ref<korvel::Button> playButton;
    std::vector<korvel::Ref<PriceUI>> prices;
    korvel::Ref<korvel::GameObject> selectedGraphics;
    korvel::Ref<korvel::GameObject> normalGraphics;
    korvel::Ref<korvel::Text> notEnoughCoinsText;
    korvel::Ref<korvel::UiAnimator> notEnoughCoinsAnimator;
    bool selected = false;
    UISkin skin;
    korvel::Ref<ShopTab> parentTab;
    GraphicsType currentGraphicsType = GraphicsType::None;
    korvel::Ref<ShopScreen> shopScreen;  ///< looked up on first use
    std::vector<korvel::Ref<korvel::Renderer>> renderers;  ///< the cell model's
    /// Where the copy of the item's model stands; the cell's model view draws what hangs below it.
    korvel::Ref<korvel::Transform> modelSpace;

    /// Wires the cell's own buttons: a copied cell must call itself, not the cell it was copied from.
    void Awake() override;

    // Virtual slots, in this order (Appear and Disappear from ShopElement).
    void Appear() override;
    void Disappear() override;
    /// The name is among the owned ones of the cell's kind.
    virtual bool IsItemUnlocked() const;
    virtual bool IsItemCurrentlyEquipped() const;
    /// Owns and equips the item, saves, dresses the player in it and refreshes every item of the tab.
    virtual void ApplyBoughtItem();
    /// Remembers the cell as the shop's selection and dresses the player in the skin.
    virtual void Select(bool force);
    /// Puts the equipped skin back on the player.
    virtual void Deselect();
    /// Shows `newSkin`: a copy of its model goes into the cell, and its picture.
    virtual void Setup(const UISkin& newSkin);
    /// Paints the cell's model in the team's colours and readies it for the UI.
    virtual void SetTeamSkin(const TeamSkin* teamSkin);

    void Refresh();
    void SetGraphicsType(GraphicsType graphicsType);
    void RefreshPrice();
    /// Unless `force`, nothing happens when the cell already is in that state.
    void ToggleSelected(bool toggle, bool force);
    void UnlockSkin();
    void SetMeshVisibility(float visibility);

    // Button handlers.
    void Click();
    void EquipButton();
    void PlayButton();
    void BuyButton();
    void UnlockForAdButton();

    ShopScreen* Screen();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

protected:
    ShopItem() = default;
    ShopItem(const ShopItem&) = default;

    /// Which kind of skin the cell sells.
    virtual const SkinSlot& Slot() const = 0;

private:
    void RefreshBackgrounds();
    void ShowPicture();
    korvel::Routine FadeModel(float from, float to);

    korvel::Coroutine modelFade_;
};

}  // namespace dashvale
