#pragma once

#include "korvel/core/Ref.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Button;
class Text;
}  // namespace korvel

namespace dashvale {

/// The screen between races. For now: the start button and the level; upgrades, shop and offers join it.
class MainMenu final : public MenuScreen {
public:
    korvel::Ref<korvel::Button> startButton;
    korvel::Ref<korvel::Text> levelText;

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void Close(bool useAnimation = true) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void StartGame();

    // Provisional (shop): the hint the reward pop-up hides while it shows, until the menu's hint lands.
    void ShowTutorial() {}
    void HideTutorial() {}
    // End of provisional.
};

}  // namespace dashvale
