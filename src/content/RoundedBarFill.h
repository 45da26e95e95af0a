#pragma once

#include "korvel/core/Component.h"

namespace dashvale {

/// Draws its image's fill amount as a bar that grows from the left with both ends round, instead of cutting
/// the sprite: the image is drawn sliced and its width follows the fill, never narrower than it is tall.
class RoundedBarFill final : public korvel::Component {
public:
    float fullWidth = 100.0f;  ///< canvas units at a fill of 1

    void LateUpdate() override;
};

}  // namespace dashvale
