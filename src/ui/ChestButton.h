#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"

namespace korvel {
class GameObject;
class Image;
class Text;
}  // namespace korvel

namespace dashvale {

/// One chest of the chest game's grid: the closed chest, and what it reveals once opened (a coin amount or
/// the main prize). Taps go to the chest game screen above it, which decides.
class ChestButton final : public korvel::Component {
public:
    /// What an opened chest shows.
    struct Rewards {
        korvel::Ref<korvel::GameObject> currency;  ///< the coin row
        korvel::Ref<korvel::Text> currencyAmount;
        korvel::Ref<korvel::Image> bestItemPreview;  ///< the main prize's picture
    };

    static inline const int OPEN_ID = korvel::UiAnimator::StringToHash("Open");
    static inline const int POSTURE_ID = korvel::UiAnimator::StringToHash("PostureId");
    static inline const int FLAILING_ID = korvel::UiAnimator::StringToHash("Flailing");
    static inline const int ATTENTION_ID = korvel::UiAnimator::StringToHash("Attention");
    static inline const int RESIST_ID = korvel::UiAnimator::StringToHash("Resist");

    korvel::Ref<korvel::UiAnimator> chestAnimator;
    korvel::Ref<korvel::UiAnimator> prizeAnimator;
    korvel::Ref<korvel::GameObject> chestObject;
    korvel::Ref<korvel::GameObject> prizeObject;
    std::vector<korvel::Ref<korvel::GameObject>> coinRewardIconSets;
    Rewards rewards;
    bool opened = false;

    /// Closed again: nothing revealed.
    void SetUp();
    /// The tap handler.
    void OpenChestButton();
    void Play(int trigger);
    /// The content shows in place of the closed chest: the coin row or the prize picture follow.
    void Reveal();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
