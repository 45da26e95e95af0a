#pragma once

#include <string>
#include <string_view>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/render/Color.h"
#include "korvel/ui/UiAnimator.h"
#include "save/UpgradeType.h"

namespace korvel {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace korvel

namespace dashvale {

/// One of the main menu's three upgrade buttons: its title, the next level's effect as a percentage and its
/// price in coins, bought with a tap when the coins suffice. Now and then one of the three is offered for a
/// rewarded advertisement instead; the offer stays on that button for a few main-menu openings.
class UpgradeButton final : public korvel::Component {
public:
    using UpgradeType = dashvale::UpgradeType;

    struct TextColors {
        korvel::Color normalPercentColor = korvel::Color::white();
        korvel::Color adPercentColor = korvel::Color::FromHex(0xFFE36E);
        korvel::Color noCoinsColor = korvel::Color::FromHex(0xFF8A8A);
    };

    static inline const int POP_TRIGGER = korvel::UiAnimator::StringToHash("Pop");
    static inline const int PULSATE_TRIGGER = korvel::UiAnimator::StringToHash("Pulsate");
    static inline const int IDLE_TRIGGER = korvel::UiAnimator::StringToHash("Idle");
    /// The upgrade on offer for an advertisement, and for how many main-menu openings it has been. Both
    /// outlive the scene, which is rebuilt after every race.
    static inline UpgradeType currentAdButtonUpgradeType = UpgradeType::Speed;
    static inline int upgradeAdShowCount = 0;

    UpgradeType type = UpgradeType::Speed;
    korvel::Ref<korvel::Button> button;
    korvel::Ref<korvel::GameObject> attentionObject;  ///< the badge of the advertisement offer
    korvel::Ref<korvel::Text> titleText;
    korvel::Ref<korvel::Text> percentageText;
    korvel::Ref<korvel::Text> priceText;
    TextColors textColors;
    korvel::Ref<korvel::Image> icon;
    korvel::Ref<korvel::Image> currencyIcon;
    korvel::Ref<korvel::Image> backgroundImage;
    korvel::Ref<korvel::Image> shineMaskImage;  ///< takes the background's sprite
    korvel::Ref<korvel::GameObject> normalContent;  ///< the price in coins
    korvel::Ref<korvel::GameObject> adContent;      ///< the advertisement look
    korvel::Ref<korvel::UiAnimator> notEnoughCoinsAnimator;
    korvel::Ref<korvel::UiAnimator> buttonAnimator;
    bool upgradeForAd = false;  ///< this button is the advertisement offer

    /// Title, no badge, then `Refresh`.
    void Setup();
    /// Percentage, price and the look for the coins at hand or for the advertisement offer.
    void Refresh();
    /// The button's handler: the advertisement when on offer, else a purchase or the refusal pop.
    void Click();
    void WatchAd();
    void Buy(double price);
    /// One level up, saved; every upgrade button shows the new prices.
    void Upgrade();
    /// Decides whether this button is the advertisement offer at this opening of the main menu.
    void CheckIsAdButton();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    static std::string Title(UpgradeType upgradeType);
    static std::string_view Placement(UpgradeType upgradeType);
    /// The effect of a level as the button shows it: "100%" at level 1, "102%" at level 2.
    static std::string PercentageCaption(int level);
    /// The type's name, for logs.
    static std::string_view TypeName(UpgradeType upgradeType);

private:
    int Level() const;
    double Price() const;
    bool Affordable() const;
    static void RefreshAll(UpgradeButton& fallback);
};

}  // namespace dashvale
