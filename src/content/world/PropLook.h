#pragma once

#include "korvel/render/Color.h"

namespace dashvale::world {

/// What a prop is made of: decides how it sounds when knocked and when smashed, and how its debris looks.
enum class PropMaterial { Wood = 0, Metal = 1, Stone = 2, Ice = 3, Plastic = 4 };

/// The colours of one environment's props: a body, a trim, and a bright accent for stripes and arrows.
struct PropLook {
    korvel::Color body;
    korvel::Color trim;
    korvel::Color accent;
    PropMaterial material = PropMaterial::Wood;
};

}  // namespace dashvale::world
