/*
 * Works out the answer to the rate-us screen afresh on each call, from the screen's own state, and
 * keeps nothing in between. While starCount is 0 the answer is a star; once it has changed, the
 * answer is the no-thanks button.
 */
#include "autopilot/RateUsAnswer.h"

#include "korvel/core/GameObject.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "ui/MenuScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/Star.h"
#include "ui/StarController.h"

namespace dashvale::autopilot {

bool RateUsAnswer::IsShown() {
    const RateUsScreen* screen = MenuScreen::FindMenuScreen<RateUsScreen>();
    return screen && screen->open;
}

const korvel::Button* RateUsAnswer::NextTap() {
    const RateUsScreen* screen = MenuScreen::FindMenuScreen<RateUsScreen>();
    if (!screen || !screen->open) return nullptr;
    if (screen->starCount == 0) {
        const StarController* row = screen->GetComponentInChildren<StarController>();
        // An empty row or a reference that yields null gives no tap.
        const Star* top = row && !row->stars.empty() ? row->stars.back().Get() : nullptr;
        return top ? top->GetComponent<korvel::Button>() : nullptr;
    }
    const korvel::CanvasGroup* noThanks = screen->noThanksButton.Get();
    // A reader presses it once it has faded in.
    if (!noThanks || !noThanks->interactable || noThanks->alpha < 1.0f) return nullptr;
    return noThanks->GetComponent<korvel::Button>();
}

}  // namespace dashvale::autopilot
