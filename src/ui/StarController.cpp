/*
 * Turns a press on one star into a rating: the star's position in `stars` gives the count, which
 * repaints the row and goes to the parent `RateUsScreen`.
 */
#include "ui/StarController.h"

#include <algorithm>

#include "korvel/core/Log.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/RateUsScreen.h"
#include "ui/Star.h"

namespace dashvale {

void StarController::StarPressed(Star* star) {
    const auto pressed = std::find(stars.begin(), stars.end(), star);
    // Null is tested separately because an empty slot in the row could match it in the search.
    if (!star || pressed == stars.end()) {
        korvel::Log::Error("A star that is not in the rating row was pressed");
        return;
    }
    const int count = static_cast<int>(pressed - stars.begin()) + 1;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        Star* each = stars[static_cast<std::size_t>(i)].Get();
        korvel::Image* image = each ? each->myImage.Get() : nullptr;
        if (!image) continue;
        // With five stars and the third pressed, count is 3: indices 0 and 1 get the full sprite,
        // 2 the pressed one, 3 and 4 the empty one.
        image->sprite = i < count - 1 ? fullStar : (i == count - 1 ? pressedStar : emptyStar);
    }
    if (auto* pop = star->GetComponent<korvel::UiAnimator>()) pop->SetTrigger("Pop");
    lastStarIndex = count;
    if (RateUsScreen* screen = GetComponentInParent<RateUsScreen>()) screen->StarPressed(count);
}

void StarController::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(stars);
}

}  // namespace dashvale
