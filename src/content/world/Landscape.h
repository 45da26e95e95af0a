#pragma once

#include "korvel/render/Color.h"

namespace dashvale::world {

/// The kinds of land the environments are made of; decorations and scenery are shaped by it.
enum class Landscape { Valley, Canyon, Snow, Candy, Cloud };

/// The colours one landscape is painted in (vertex colours; a variation's palette tints them).
struct LandColors {
    korvel::Color ground;      ///< the top of the land
    korvel::Color groundEdge;  ///< the cliff sides below it
    korvel::Color under;       ///< the rock underneath a floating island
    korvel::Color foliage;     ///< trees, cacti, pines, sweets
    korvel::Color foliageLight;
    korvel::Color trunk;
    korvel::Color rock;
    korvel::Color flower;  ///< small bright dots
    korvel::Color peak;    ///< distant tops (snow, light rock)
};

struct LandTheme {
    Landscape landscape;
    LandColors colors;
};

}  // namespace dashvale::world
