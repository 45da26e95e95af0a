#pragma once

#include <vector>

#include "korvel/core/Ref.h"
#include "ui/MenuScreen.h"
#include "ui/UpgradeButton.h"

namespace korvel {
class Button;
class GameObject;
class Text;
}  // namespace korvel

namespace dashvale {

/// The screen between races. For now: the start button, the level and the three upgrade buttons; the shop,
/// settings and offers join it.
class MainMenu final : public MenuScreen {
public:
    korvel::Ref<korvel::Button> startButton;
    korvel::Ref<korvel::Text> levelText;
    /// The upgrade area, shown from the level at which the menu shows everything.
    korvel::Ref<korvel::GameObject> advancedContent;
    /// The steering hint for new players, shown while the upgrade area is not.
    korvel::Ref<korvel::GameObject> tutorialHint;
    /// Checked for the advertisement offer in a fresh random order at every opening.
    std::vector<korvel::Ref<UpgradeButton>> upgradeButtons;

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void Close(bool useAnimation = true) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void StartGame();
    /// Every upgrade button shows the current levels, prices and coins.
    void RefreshUpgradeButtons();

private:
    void SetupUpgradeButtons();
};

}  // namespace dashvale
