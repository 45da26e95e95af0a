#pragma once

#include "korvel/render/Material.h"
#include "korvel/render/Mesh.h"

namespace dashvale::content::items {

/// The low-poly meshes of the pickups and the worn magnet, each one merged mesh in its own vertex colours,
/// sized in world units around the origin.
class ItemModels {
public:
    ItemModels() = delete;

    /// A gold coin standing on its edge, facing along z: rim, face and a raised star-like boss.
    static korvel::MeshPtr Coin();
    /// A gold chest key in the x-y plane, its bow up and to the left, a ruby in the bow.
    static korvel::MeshPtr ChestKey();
    /// A red horseshoe magnet with steel poles; `upright` stands it in the x-y plane poles up (the pickup),
    /// otherwise it lies in the x-z plane with its poles pointing along +z (the worn magnet).
    static korvel::MeshPtr HorseshoeMagnet(bool upright);
    /// Two swords crossed in the x-y plane, points up.
    static korvel::MeshPtr CrossedSwords();
    /// A thin ring in the x-y plane that frames a power-up pickup.
    static korvel::MeshPtr Halo(korvel::Color color, float radius);
    /// Where the worn magnet's poles end, along +z from its origin.
    static constexpr float POLE_REACH = 0.85f;

    /// Lit, in the vertex colours, with a warm glow of its own so pickups read from far down the track.
    static const korvel::MaterialPtr& Shiny();
};

}  // namespace dashvale::content::items
