#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"
#include "shop/ShopCategory.h"

namespace korvel {
class GameObject;
class Image;
}  // namespace korvel

namespace dashvale {

class ShopScreen;

/// The button of one shop category. It looks pressed while its tab shows; a locked category wears a
/// coming-soon badge, which only pops when pressed.
class ShopTabButton final : public korvel::Component {
public:
    static inline const int POP_TRIGGER = korvel::UiAnimator::StringToHash("Pop");

    bool locked = false;
    ShopCategory category = ShopCategory::Vehicle;
    korvel::Ref<korvel::GameObject> activeContent;
    korvel::Ref<korvel::GameObject> inactiveContent;
    std::vector<korvel::Ref<korvel::Image>> notificationImages;
    std::vector<korvel::Ref<korvel::Image>> icons;
    korvel::Ref<korvel::UiAnimator> comingSoonAnimator;
    korvel::Ref<ShopScreen> shopScreen;  ///< set by the screen at its creation

    /// The badge only when locked, no notifications, the category's icon.
    void Start() override;
    void PressButton();
    void Refresh();
    void Setup();
    void ToggleNotification(bool toggle);
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    bool ShowsCurrentTab() const;
};

}  // namespace dashvale
