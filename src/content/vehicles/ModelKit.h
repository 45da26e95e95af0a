#pragma once

#include <string>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/Material.h"
#include "korvel/render/Mesh.h"

namespace korvel {
class Engine;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace korvel

namespace dashvale::content {

/// Places the parts of the racers' models: plain nodes and meshes under a template, all drawn with one
/// vertex-coloured material, except the team-coloured parts, which wear a material of their own that the
/// team skins replace.
class ModelKit {
public:
    explicit ModelKit(korvel::Engine& engine);

    korvel::Engine& engine() const { return engine_; }
    /// A bare node at a local pose.
    korvel::Transform* Node(korvel::Transform* parent, std::string name, const korvel::Vector3& position,
                            const korvel::Vector3& euler = korvel::Vector3(0.0f)) const;
    /// A mesh in its own vertex colours.
    korvel::MeshRenderer* Part(korvel::Transform* parent, std::string name, korvel::MeshPtr mesh,
                               const korvel::Vector3& position, const korvel::Vector3& euler = korvel::Vector3(0.0f)) const;
    /// A white mesh painted by the racer's team colour.
    korvel::MeshRenderer* TeamPart(korvel::Transform* parent, std::string name, korvel::MeshPtr mesh,
                                   const korvel::Vector3& position, const korvel::Vector3& euler = korvel::Vector3(0.0f)) const;

    const korvel::MaterialPtr& vertexColoured() const { return vertexColoured_; }

private:
    korvel::MeshRenderer* Place(korvel::Transform* parent, std::string name, korvel::MeshPtr mesh,
                                korvel::MaterialPtr material, const korvel::Vector3& position,
                                const korvel::Vector3& euler) const;

    korvel::Engine& engine_;
    korvel::MaterialPtr vertexColoured_;
    korvel::MaterialPtr defaultTeam_;  ///< until a team skin paints over it
};

/// The house palette: saturated, friendly colours that read at a glance on a small screen.
namespace palette {
inline constexpr korvel::Color Skin = korvel::Color::FromHex(0xFFD3A8);
inline constexpr korvel::Color Dark = korvel::Color::FromHex(0x2E2A3A);
inline constexpr korvel::Color White = korvel::Color::FromHex(0xFFFFFF);
inline constexpr korvel::Color Steel = korvel::Color::FromHex(0xB8C2D6);
inline constexpr korvel::Color Wood = korvel::Color::FromHex(0xC98B52);
inline constexpr korvel::Color Rubber = korvel::Color::FromHex(0x33303D);
inline constexpr korvel::Color Gold = korvel::Color::FromHex(0xFFC93C);
inline constexpr korvel::Color Red = korvel::Color::FromHex(0xFF4D5E);
inline constexpr korvel::Color Orange = korvel::Color::FromHex(0xFF9A3C);
inline constexpr korvel::Color Yellow = korvel::Color::FromHex(0xFFE066);
inline constexpr korvel::Color Mint = korvel::Color::FromHex(0x5FE3B0);
inline constexpr korvel::Color Sky = korvel::Color::FromHex(0x5CC8FF);
inline constexpr korvel::Color Purple = korvel::Color::FromHex(0x8E6BFF);
inline constexpr korvel::Color Pink = korvel::Color::FromHex(0xFF7EC8);
}  // namespace palette

}  // namespace dashvale::content
