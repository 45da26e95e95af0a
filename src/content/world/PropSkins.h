#pragma once

#include "content/world/PropLook.h"
#include "korvel/render/Material.h"
#include "world/Environment.h"

namespace korvel {
class Engine;
class GameObject;
}  // namespace korvel

namespace dashvale::world {

/// Makes prop-skin templates: the skin's mesh, its knock (sound and a puff of dust) and its debris, which
/// bursts apart in the skin's colours when the prop is smashed.
class PropSkins {
public:
    /// Templates go under `holder`, a template object; `material` draws every mesh (vertex colours).
    PropSkins(korvel::Engine& engine, korvel::GameObject& holder, korvel::MaterialPtr material);

    korvel::Ref<PropSkin> Make(Prop::PropType type, const PropLook& look);
    /// A skin for every prop type, each in `look` but with the type's own material sound.
    Environment::PropGraphics MakeAll(const PropLook& look);
    /// Skins for a few types only (an environment's own look for its most common props); the other slots
    /// stay empty and fall back to the catalogue's defaults.
    Environment::PropGraphics MakeSome(std::initializer_list<Prop::PropType> types, const PropLook& look);

private:
    korvel::GameObject* MakeImpactEffect(korvel::GameObject& skin, const PropLook& look, float size);
    korvel::GameObject* MakeDebris(korvel::GameObject& skin, const PropLook& look, const korvel::Vector3& size);

    korvel::Engine& engine_;
    korvel::GameObject& holder_;
    korvel::MaterialPtr material_;
};

}  // namespace dashvale::world
