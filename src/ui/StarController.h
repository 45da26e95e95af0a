#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/Sprite.h"

namespace dashvale {

class Star;

/// The row of rating stars: a press fills the stars up to the one pressed, marks that one and empties the
/// rest, then tells the rate-us screen how many stars were given.
class StarController final : public korvel::Component {
public:
    std::vector<korvel::Ref<Star>> stars;  ///< left to right
    korvel::SpritePtr pressedStar;
    korvel::SpritePtr emptyStar;
    korvel::SpritePtr fullStar;
    int lastStarIndex = 0;  ///< 1-based; 0 before any press

    void StarPressed(Star* star);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
