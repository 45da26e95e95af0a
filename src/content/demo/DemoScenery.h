#pragma once

#include "korvel/render/Mesh.h"

namespace dashvale::demo {

/// The demonstration's static geometry, all in vertex colours so one material draws it.
class DemoScenery {
public:
    /// The half pipe: a flat floor in five lanes and wall arcs curling slightly inwards at the top.
    static korvel::MeshPtr Pipe(float from, float to);
    /// Rolling low-poly hills on both sides of the pipe.
    static korvel::MeshPtr Terrain(float from, float to);
    /// Height of the terrain at `across` units beside the path, for planting things on it.
    static float TerrainHeight(float distance, float across);
    static korvel::MeshPtr Tree(int variant);
    static korvel::MeshPtr Rock(int variant);
    static korvel::MeshPtr TrafficCone();
    static korvel::MeshPtr Crate();
};

}  // namespace dashvale::demo
