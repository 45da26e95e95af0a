#pragma once

#include <memory>

#include "korvel/render/Color.h"
#include "korvel/render/Material.h"

namespace dashvale {

/// A racer's colours: the material its team-coloured parts wear, and the tint of its explosions and poofs.
/// Shared between every racer that wears it.
class TeamSkin {
public:
    korvel::MaterialPtr material;
    korvel::Color color = korvel::Color(0.0f, 0.0f, 1.0f);
};

}  // namespace dashvale
