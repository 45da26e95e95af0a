#pragma once

#include "content/world/Landscape.h"
#include "korvel/render/Mesh.h"

namespace dashvale::world {

/// Side decorations: floating islands of the landscape with their trees, rocks or sweets on top, about
/// `ISLAND_SIZE` across so that quarter turns of them still tile beside the pipe.
class Decorations {
public:
    Decorations() = delete;

    static constexpr float ISLAND_SIZE = 26.0f;  ///< world units, the square top
    static constexpr int VARIANTS = 4;

    static korvel::MeshPtr Island(const LandTheme& theme, int variant);
};

}  // namespace dashvale::world
