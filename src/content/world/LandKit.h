#pragma once

#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/Mesh.h"
#include "korvel/render/MeshKit.h"

namespace dashvale::world {

/// Collects parts of a decoration or a piece of scenery into one mesh: one draw, one static batch member.
class LandKit {
public:
    void Add(const korvel::MeshPtr& mesh, const korvel::Vector3& position, const korvel::Vector3& euler = {},
             const korvel::Vector3& scale = korvel::Vector3(1.0f));
    korvel::MeshPtr Build(const char* name) const { return korvel::MeshKit::Merge(parts_, name); }

    /// A deterministic pseudo-random number in [0, 1) from two integers, so scattering is the same every run
    /// and never touches the game's shared generator (decorations are built before a level's seed).
    static float Hash(int a, int b);
    static korvel::Color Shade(const korvel::Color& color, float factor);

    // Shapes the landscapes share.
    void Tree(const korvel::Vector3& at, float scale, const korvel::Color& leaves, const korvel::Color& trunk);
    void Pine(const korvel::Vector3& at, float scale, const korvel::Color& needles, const korvel::Color& trunk,
              const korvel::Color& snow);
    void Rock(const korvel::Vector3& at, float scale, const korvel::Color& stone, int variant);
    void Cactus(const korvel::Vector3& at, float scale, const korvel::Color& green, int variant);
    void Lollipop(const korvel::Vector3& at, float scale, const korvel::Color& candy, const korvel::Color& stick);
    void Crystal(const korvel::Vector3& at, float scale, const korvel::Color& color);

private:
    std::vector<korvel::MeshPtr> keep_;
    std::vector<korvel::MeshKit::Part> parts_;
};

}  // namespace dashvale::world
