#include "ui/LoadingSpinner.h"

#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/ui/Image.h"

namespace dashvale {

void LoadingSpinner::Update() {
    if (dots.empty()) return;
    if (turnSeconds > 0.0f) phase_ = std::fmod(phase_ + korvel::Time::unscaledDeltaTime / turnSeconds, 1.0f);
    const float count = static_cast<float>(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        korvel::Image* dot = dots[i].Get();
        if (!dot) continue;
        // How far behind the bright spot this dot is, 0..1 of a turn: the spot leaves a fading tail.
        const float behind = std::fmod(phase_ - static_cast<float>(i) / count + 1.0f, 1.0f);
        dot->color.a = dimAlpha + (1.0f - dimAlpha) * (1.0f - behind) * (1.0f - behind);
    }
}

void LoadingSpinner::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(dots);
}

}  // namespace dashvale
