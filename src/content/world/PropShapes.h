#pragma once

#include <span>

#include "content/world/PropLook.h"
#include "korvel/math/Math.h"
#include "korvel/render/Mesh.h"
#include "props/Prop.h"

namespace dashvale::world {

/// The shape of every prop type's skin. Sizes are world units of the box the skin fills, base on y = 0,
/// centred on x and z, z along the track; a prop whose collider fills the same box looks right. Contents may
/// scale a prop's object to resize its skin with it.
struct PropShape {
    Prop::PropType type;
    korvel::Vector3 size;
    PropMaterial material;  ///< the default material of the type, before an environment's look
};

class PropShapes {
public:
    PropShapes() = delete;

    /// Every prop type that has a skin slot, in slot order.
    static std::span<const PropShape> All();
    static const PropShape* Find(Prop::PropType type);
    /// The skin's mesh in the look's colours (vertex colours; the palette material multiplies them).
    static korvel::MeshPtr Mesh(const PropShape& shape, const PropLook& look);
    /// One chunk of the debris a broken prop of the shape bursts into, about `chunk` units across.
    static korvel::MeshPtr Debris(const PropLook& look, int variant, float chunk);
};

}  // namespace dashvale::world
