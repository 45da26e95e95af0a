#pragma once

#include "ui/MenuScreen.h"

namespace dashvale {

/// Settings from the main menu: the sound and vibration switches, the player's name, withdrawing the privacy
/// consent, the debug menu where the build has one, and a spot that opens the hidden developer menu.
class OptionsScreen final : public MenuScreen {
public:
    static constexpr float CONSENT_NOTICE_SECONDS = 1.2f;  ///< s of game time the confirmation shows

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;

    void BackButton();
    void WithdrawConsentButton();
    void DebugButton();
    void SecretButton();
};

}  // namespace dashvale
