#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace korvel

namespace dashvale {

/// "Do you like the game?" with five stars, offered once in the game's life. Any rating above the tuning's
/// threshold leads to the game's page in the store; "no thanks" fades in a little after the first star.
class RateUsScreen final : public MenuScreen {
public:
    static inline const int CLOSE_THANK_YOU = korvel::UiAnimator::StringToHash("CloseThankYou");
    static constexpr float NO_THANKS_DELAY = 2.0f;       ///< s of game time after the first star
    static constexpr float NO_THANKS_STEP = 0.05f;       ///< s of game time between steps of its fade
    static constexpr float THANK_YOU_SECONDS = 1.7f;     ///< s of game time the thanks show
    static constexpr std::string_view STORE_DETAILS_PATH = "/store/apps/details";

    korvel::Ref<korvel::Button> rateUsButton;
    korvel::Ref<korvel::CanvasGroup> noThanksButton;
    korvel::Ref<korvel::RectTransform> loveTheGame;
    std::vector<korvel::Ref<korvel::RectTransform>> stars;  ///< scaled up from 0 as the screen opens
    int starCount = 0;
    bool starTriggered = false;
    /// Opens an address in the browser; tests give their own.
    std::function<bool(std::string_view url)> openURL;

    RateUsScreen();

    /// Once in the game's life: does nothing when the save says it has been shown.
    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void StarPressed(int count);
    void RateButton();
    void NoThanksButton();
    /// Back to the main menu.
    void Continue(bool withAnimation);
    void DisableButtons();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The store's page of the app: `storeAddress` + the details path + "?id=" and the identifier, escaped.
    /// Empty when either part is missing.
    static std::string StorePageAddress(std::string_view storeAddress, std::string_view applicationId);

private:
    korvel::Routine Entrance();
    korvel::Routine NoThanksFade();
    korvel::Routine ThankYouAndContinue();
    void OpenStorePage();
};

}  // namespace dashvale
