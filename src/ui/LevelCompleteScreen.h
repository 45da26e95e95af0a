#pragma once

#include "korvel/core/Ref.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Button;
class Text;
}  // namespace korvel

namespace dashvale {

/// The results after the finish. For now: the place and a continue button; rewards join it later.
class LevelCompleteScreen final : public MenuScreen {
public:
    static constexpr float RESTART_DELAY = 0.75f;  ///< s of game time for the closing fade

    korvel::Ref<korvel::Text> placeText;
    korvel::Ref<korvel::Text> headlineText;
    korvel::Ref<korvel::Button> continueButton;

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void Continue();
};

}  // namespace dashvale
