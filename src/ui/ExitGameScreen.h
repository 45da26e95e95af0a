#pragma once

#include "korvel/core/Ref.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Text;
}

namespace dashvale {

/// "Quit the game?" on the back key. The game stands still while it is open.
class ExitGameScreen final : public MenuScreen {
public:
    korvel::Ref<korvel::Text> exitTitleText;
    korvel::Ref<korvel::Text> quitButtonText;
    float prevTimeScale = 1.0f;  ///< the game's time scale from before the dialog opened

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void Close(bool useAnimation = true) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void Yes();
    void No();
};

}  // namespace dashvale
