#pragma once

#include <span>

#include "content/world/Landscape.h"
#include "content/world/PropLook.h"
#include "korvel/render/Color.h"

namespace dashvale::world {

/// How one variation (one stage) of an environment looks.
struct VariationRecipe {
    const char* name;
    korvel::Color sky[4];  ///< horizon, low, high, top
    float fogStart;
    float fogEnd;
    korvel::Color tint;   ///< the palette: multiplies every decoration, obstacle and prop
    korvel::Color glow;   ///< the palette's emission, so night scenes stay readable
    korvel::Color track;  ///< the track material's colour
    korvel::Color pawnInfoColor;
    int islands[3];  ///< which island variants line the track (-1 = none)
    int minScenery;
    int maxScenery;
};

struct EnvironmentRecipe {
    const char* name;
    LandTheme land;
    PropLook props;
    VariationRecipe variations[3];
    int variationCount;
};

/// The environments in progression order, and the bonus ones.
std::span<const EnvironmentRecipe> EnvironmentRecipes();
std::span<const EnvironmentRecipe> BonusEnvironmentRecipes();
/// The catalogue's fallback prop skins, in a neutral look.
const PropLook& DefaultPropLook();

}  // namespace dashvale::world
