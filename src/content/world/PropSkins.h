#pragma once

#include <map>
#include <vector>

#include "content/world/PropLook.h"
#include "korvel/render/Material.h"
#include "korvel/render/Mesh.h"
#include "world/Environment.h"

namespace korvel {
class Engine;
class GameObject;
}  // namespace korvel

namespace dashvale::world {

struct PropShape;

/// The meshes of one prop skin, its body and its debris pieces: pure geometry, which any thread may make.
struct PropMeshes {
    korvel::MeshPtr body;
    std::vector<korvel::MeshPtr> debris;
};
using PropMeshSet = std::map<Prop::PropType, PropMeshes>;

/// Makes prop-skin templates: the skin's mesh, its knock (sound and a puff of dust) and its debris, which
/// bursts apart in the skin's colours when the prop is smashed.
class PropSkins {
public:
    /// Templates go under `holder`, a template object; `material` draws every mesh (vertex colours).
    PropSkins(korvel::Engine& engine, korvel::GameObject& holder, korvel::MaterialPtr material);

    korvel::Ref<PropSkin> Make(Prop::PropType type, const PropLook& look);
    /// The same skin with its meshes made already (by `Meshes` with the same type and look).
    korvel::Ref<PropSkin> Make(Prop::PropType type, const PropLook& look, const PropMeshes& meshes);
    /// A skin for every prop type, each in `look` but with the type's own material sound; `meshes` (from
    /// `AllMeshes` with the same look) saves making them here.
    Environment::PropGraphics MakeAll(const PropLook& look, const PropMeshSet* meshes = nullptr);
    /// Skins for a few types only (an environment's own look for its most common props); the other slots
    /// stay empty and fall back to the catalogue's defaults. `meshes` as for `MakeAll`, from `SomeMeshes`.
    Environment::PropGraphics MakeSome(std::initializer_list<Prop::PropType> types, const PropLook& look,
                                       const PropMeshSet* meshes = nullptr);

    /// The meshes `Make` gives a skin of `type` in `look`; none for a type without a shape.
    static PropMeshes Meshes(Prop::PropType type, const PropLook& look);
    /// The meshes of `MakeAll` and of `MakeSome` in the same look.
    static PropMeshSet AllMeshes(const PropLook& look);
    static PropMeshSet SomeMeshes(std::initializer_list<Prop::PropType> types, const PropLook& look);

private:
    korvel::GameObject* MakeImpactEffect(korvel::GameObject& skin, const PropLook& look, float size);
    korvel::GameObject* MakeDebris(korvel::GameObject& skin, const PropLook& look, const korvel::Vector3& size,
                                   const std::vector<korvel::MeshPtr>& pieces);
    /// The type's own look in `MakeAll`: `look` with the shape's material.
    static PropLook OwnLook(const PropLook& look, const PropShape& shape);

    korvel::Engine& engine_;
    korvel::GameObject& holder_;
    korvel::MaterialPtr material_;
};

}  // namespace dashvale::world
