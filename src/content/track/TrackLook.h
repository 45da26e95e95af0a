#pragma once

#include "korvel/core/GameObject.h"
#include "korvel/render/Color.h"
#include "korvel/render/Material.h"
#include "korvel/render/Mesh.h"

namespace dashvale::track {

/// The shared materials of the track content and the one way a mesh is hung on an object.
class TrackLook {
public:
    /// White lit: the vertex colours show as authored and an environment's track material tints them.
    static const korvel::MaterialPtr& Plain();
    /// Glowing, for speed lanes and signs that must read from far away.
    static const korvel::MaterialPtr& Glow();
    /// The glow with chevrons pointing down the track: a speed lane on the colour-blind track.
    static const korvel::MaterialPtr& GlowWithChevrons();
    /// Black and white hazard stripes, unlit: what shows through a hole on the colour-blind track.
    static const korvel::MaterialPtr& HazardStripes();

    /// A static child named `name` drawing `mesh` with `material`.
    static korvel::GameObject* AddMesh(korvel::GameObject& parent, const char* name, const korvel::MeshPtr& mesh,
                                       const korvel::MaterialPtr& material = Plain());
    static korvel::Color Shade(const korvel::Color& color, float factor);
};

}  // namespace dashvale::track
