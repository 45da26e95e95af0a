#pragma once

#include "content/world/Landscape.h"
#include "korvel/math/Math.h"
#include "korvel/render/Mesh.h"

namespace dashvale::world {

/// Distant scenery: the big shapes on the horizon (mountains, mesas, icy peaks, giant sweets, cloud towers).
/// Each stands on its own base at y = 0 and reaches far below it, so it stands on whatever lies beneath.
class Scenery {
public:
    Scenery() = delete;

    static constexpr int VARIANTS = 3;
    static constexpr int DEBRIS_PIECES = 6;

    static korvel::MeshPtr Landmark(const LandTheme& theme, int variant);
    /// One of the rocks floating around a landmark, and where it floats relative to the landmark's base.
    static korvel::MeshPtr DebrisRock(const LandTheme& theme, int piece);
    static korvel::Vector3 DebrisPlace(int piece);
};

}  // namespace dashvale::world
