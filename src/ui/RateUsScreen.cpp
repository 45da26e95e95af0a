/*
 * Runs a star-rating prompt that is shown once per save, from its entrance to the return to the
 * main menu. Open resets the state, marks the save and starts Entrance. The first StarPressed
 * starts the fade of the "no thanks" button, and each press leaves its rating in starCount for
 * RateButton to read. RateButton leaves through ThankYouAndContinue after a delay, NoThanksButton
 * leaves at once, and both end in Continue.
 */
#include "ui/RateUsScreen.h"

#include <algorithm>

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiTween.h"
#include "platform/BuildSettings.h"
#include "platform/NorvanSdk.h"
#include "platform/OsServices.h"
#include "save/Var.h"
#include "ui/GameUI.h"
#include "ui/MainMenu.h"

namespace dashvale {
namespace {

void ClickFeedback() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
}

/// The headline and each star grow in from nothing, one after another.
korvel::UiTween GrowIn() {
    korvel::UiTween grow;
    grow.duration = 0.4f;
    grow.ease = korvel::UiTween::Ease::OutBack;
    grow.scaleFrom = 0.0f;
    grow.scaleTo = 1.0f;
    return grow;
}
constexpr float kFirstGrowDelay = 0.12f;  ///< s of real time after the screen starts opening
constexpr float kGrowStagger = 0.08f;     ///< s between one star and the next

void SetScale(const korvel::Ref<korvel::RectTransform>& rect, float scale) {
    if (rect) rect->transform()->SetLocalScale(korvel::Vector3(scale, scale, 1.0f));
}

}  // namespace

RateUsScreen::RateUsScreen() : openURL(OsServices::OpenURL) {}

void RateUsScreen::Open(bool useAnimation, bool setPreviousMenu) {
    if (Var::gameSaveData.showedRateUs) return;
    // Shrunk before the screen opens, because Entrance sets its first scale only after a frame has
    // passed.
    SetScale(loveTheGame, 0.0f);
    for (const auto& star : stars) SetScale(star, 0.0f);
    MenuScreen::Open(useAnimation, setPreviousMenu);
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->HideCurrency(false);
    if (rateUsButton) rateUsButton->gameObject()->SetActive(false);
    if (noThanksButton) {
        // NoThanksFade undoes both: interactable as soon as it starts, alpha step by step after
        // its delay.
        noThanksButton->alpha = 0.0f;
        noThanksButton->interactable = false;
    }
    starCount = 0;
    starTriggered = false;
    // Marked and saved on opening, not on an answer, so the prompt counts as shown even if the
    // game ends before the player reacts.
    Var::gameSaveData.showedRateUs = true;
    Var::gameSaveData.Save();
    if (NorvanSdk* sdk = NorvanSdk::Instance()) sdk->ShowRateAppPopup();
    StartCoroutine(Entrance());
}

korvel::Routine RateUsScreen::Entrance() {
    const korvel::UiTween grow = GrowIn();
    std::vector<korvel::Ref<korvel::RectTransform>> order{loveTheGame};
    order.insert(order.end(), stars.begin(), stars.end());
    // With the headline and five stars there are 6 entries, so 0.12 + 0.08 × 6 + 0.4 = 1.0 s. The
    // last star starts at 0.52 s and is done at 0.92 s, just inside that.
    const float length = kFirstGrowDelay + kGrowStagger * static_cast<float>(order.size()) + grow.duration;
    // Real time, as the screen's own open animation runs.
    for (float elapsed = 0.0f; elapsed < length;) {
        co_await korvel::NextFrame{};
        elapsed += korvel::Time::unscaledDeltaTime;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const float local = elapsed - kFirstGrowDelay - kGrowStagger * static_cast<float>(i);
            SetScale(order[i], local <= 0.0f ? 0.0f : grow.Evaluate(local).scale);
        }
    }
    // Ends at exactly full size, wherever the last frame's time fell.
    for (const auto& rect : order) SetScale(rect, 1.0f);
}

void RateUsScreen::StarPressed(int count) {
    ClickFeedback();
    starCount = count;
    if (rateUsButton) rateUsButton->gameObject()->SetActive(true);
    // Later presses only change the rating; the fade is started once per opening.
    if (starTriggered) return;
    starTriggered = true;
    GameLogic* gameLogic = The::gameLogic.Get();
    // Hosted on the game logic when there is one, so the fade does not depend on the screen
    // staying active.
    korvel::Component& host = gameLogic ? static_cast<korvel::Component&>(*gameLogic) : *this;
    host.StartCoroutine(NoThanksFade());
}

korvel::Routine RateUsScreen::NoThanksFade() {
    // A local copy, so no member of the screen is read after a wait. It is tested again at each
    // step because the button may be gone by then.
    const korvel::Ref<korvel::CanvasGroup> group = noThanksButton;
    if (group) group->interactable = true;
    co_await korvel::WaitForSeconds{NO_THANKS_DELAY};
    float t = 0.0f;
    while (group && t < 1.0f) {
        t = std::min(t + korvel::Time::deltaTime, 1.0f);
        // t itself grows at each step, so the fade speeds up. With a deltaTime of 0.02 the alpha
        // goes 0.02, 0.06, 0.12 and is full at the tenth step.
        group->alpha = std::min(group->alpha + t, 1.0f);
        co_await korvel::WaitForSeconds{NO_THANKS_STEP};
    }
}

void RateUsScreen::RateButton() {
    ClickFeedback();
    // Turned off first, as the thanks keep the screen up for a while and a second press would
    // start the sequence again.
    DisableButtons();
    // Strictly above the threshold: with a threshold of 3, four stars open the store and three do
    // not. The thanks follow either way.
    if (starCount > GameConfigSource::Current().rate_us_stars) OpenStorePage();
    // On the UI root: the screen switches itself off while the thanks are still counting down.
    GameUI* gameUI = The::gameUI.Get();
    korvel::Component& host = gameUI ? static_cast<korvel::Component&>(*gameUI) : *this;
    host.StartCoroutine(ThankYouAndContinue());
}

korvel::Routine RateUsScreen::ThankYouAndContinue() {
    // The coroutine can run on the UI root and outlive this screen, so the screen is checked
    // through a Ref after the wait.
    const korvel::Ref<RateUsScreen> self(this);
    if (animator) animator->SetTrigger(CLOSE_THANK_YOU);
    if (title) title->text = "THANK YOU!  谢谢!";
    co_await korvel::WaitForSeconds{THANK_YOU_SECONDS};
    if (self) self->Continue(false);
}

void RateUsScreen::OpenStorePage() {
    const std::string address = StorePageAddress(BuildSettings::StoreAddress(), OsServices::ApplicationIdentifier());
    if (address.empty()) {
        korvel::Log::Error("No store page to open: the store address or the application identifier is not set");
        return;
    }
    // An unset openURL is tested first, since calling an empty std::function throws.
    if (!openURL || !openURL(address)) korvel::Log::Warning("The store page could not be opened");
}

void RateUsScreen::NoThanksButton() {
    ClickFeedback();
    Continue(false);
}

void RateUsScreen::Continue(bool withAnimation) {
    Close(withAnimation);
    GameUI* gameUI = The::gameUI.Get();
    if (gameUI && gameUI->mainMenu) gameUI->mainMenu->Open(true, true);
}

void RateUsScreen::DisableButtons() {
    if (rateUsButton) rateUsButton->interactable = false;
    if (noThanksButton) noThanksButton->interactable = false;
}

std::string RateUsScreen::StorePageAddress(std::string_view storeAddress, std::string_view applicationId) {
    while (!storeAddress.empty() && storeAddress.back() == '/') storeAddress.remove_suffix(1);
    // Checked after the slashes are cut, so an address of nothing but slashes also counts as
    // missing.
    if (storeAddress.empty() || applicationId.empty()) return {};
    std::string address(storeAddress);
    address += STORE_DETAILS_PATH;
    address += "?id=";
    // The identifier is a setting of the build and may come from the environment: whatever it holds stays
    // inside the query value.
    constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : applicationId) {
        // Plain char may be signed; without the cast a byte above 127 could give a negative index
        // into hex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-' || c == '~';
        // Unreserved URL characters pass as they are, others become a percent sign and two hex
        // digits: '&' is 0x26 and turns into "%26".
        if (plain) {
            address += c;
        } else {
            address += '%';
            address += hex[byte >> 4];
            address += hex[byte & 0x0F];
        }
    }
    return address;
}

void RateUsScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(rateUsButton);
    visit(noThanksButton);
    visit(loveTheGame);
    visit(stars);
}

}  // namespace dashvale
