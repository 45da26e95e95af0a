#pragma once

#include "korvel/core/Ref.h"

namespace korvel {
class Engine;
}

namespace dashvale {

class MeleeRing;
class MeleeWeapon;
class ResourceManager;

namespace content {

class ModelKit;

/// The ring of swords a racer wears and the sword it deals out: steel blades with a gilded guard and a
/// leather grip that catch the light as they spin. Templates live as long as their engine, so they are built
/// once per engine and every game scene's catalogue only points at them.
struct MeleeRingTemplate {
    korvel::Ref<MeleeWeapon> sword;
    korvel::Ref<MeleeRing> ring;

    /// This engine's ring, built on first use.
    static const MeleeRingTemplate& For(korvel::Engine& engine);

    /// Fills the catalogue's `weapons.meleeRing`.
    void AddTo(ResourceManager& resources) const;
};

/// `MeleeRingTemplate::For(engine).AddTo(resources)`.
void FillMeleeRing(korvel::Engine& engine, ResourceManager& resources);

/// One sword: blade along +z from the guard at the origin, grip and pommel behind it.
MeleeWeapon* BuildSwordTemplate(const ModelKit& kit);
/// The ring around a racer, dealing out copies of `sword`.
MeleeRing* BuildMeleeRingTemplate(korvel::Engine& engine, MeleeWeapon& sword);

}  // namespace content
}  // namespace dashvale
