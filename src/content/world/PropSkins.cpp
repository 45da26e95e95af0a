/*
 * Assembles prop skins as object trees under a holder: a root with the skin and its audio source,
 * and children for the mesh, the knock's dust and the debris. The work has two stages. The static
 * functions make only meshes and touch no engine object, so they can run ahead; the `Make`
 * functions then create the objects, using those meshes or making them on the spot. Both stages
 * must be given the same type and look, or body and debris will not match the skin. Sounds are
 * picked by the look's material, which has no effect on the meshes.
 */
#include "content/world/PropSkins.h"

#include <algorithm>
#include <string>

#include "content/world/PropShapes.h"
#include "content/world/PropSounds.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/physics/BoxCollider.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"
#include "props/DestructionEffect.h"
#include "props/PropSkin.h"

namespace dashvale::world {

namespace {

constexpr float kDebrisLifetime = 2.2f;  ///< s the pieces tumble before they go
constexpr float kImpactLifetime = 0.6f;
// Shared by `Meshes` and `MakeDebris`, so a prepared set has exactly one mesh for each piece. The
// layout in `MakeDebris` assumes six: two layers of three.
constexpr int kDebrisPieces = 6;

// Sets up a single burst of dust: no looping, no steady rate, all `count` particles at time zero.
// `size` scales speed, particle size and the sphere they start from together, so a larger puff
// keeps its proportions.
korvel::ParticleSystem* Puff(korvel::GameObject& object, const korvel::Color& color, float size, int count) {
    auto* puff = object.AddComponent<korvel::ParticleSystem>();
    puff->main.loop = false;
    puff->main.duration = 0.5f;
    puff->main.startLifetime = korvel::MinMaxCurve(0.35f, 0.7f);
    puff->main.startSpeed = korvel::MinMaxCurve(2.0f * size, 4.0f * size);
    puff->main.startSize = korvel::MinMaxCurve(0.5f * size, 1.1f * size);
    puff->main.startColor = korvel::MinMaxGradient(korvel::Color::white(), color);
    puff->main.gravityModifier = 0.3f;
    // World space leaves the dust where it was released, even if the object carrying the system
    // moves on.
    puff->main.simulationSpace = korvel::ParticleSystem::SimulationSpace::World;
    puff->emission.rateOverTime = 0.0f;
    puff->emission.bursts.push_back({0.0f, count, 1, 0.01f});
    puff->shape.shapeType = korvel::ParticleSystem::ShapeType::Sphere;
    puff->shape.radius = 0.5f * size;
    puff->sizeOverLifetime.enabled = true;
    // Particles swell from 0.6 to 1.4 of their size while the alpha below falls from 0.9 to 0, so
    // they thin out instead of popping away.
    puff->sizeOverLifetime.size = korvel::AnimationCurve({{0.0f, 0.6f}, {1.0f, 1.4f}});
    puff->colorOverLifetime.enabled = true;
    puff->colorOverLifetime.color = korvel::Gradient({{korvel::Color::white(), 0.0f}, {korvel::Color::white(), 1.0f}},
                                                     {{0.9f, 0.0f}, {0.0f, 1.0f}});
    return puff;
}

/// The size of a debris piece of a prop of `size`.
float ChunkSize(const korvel::Vector3& size) {
    // 45% of the thinnest side, kept within 0.35 and 1.6. A 2.6 crate gives 1.17; water only 0.3
    // high would give 0.135 and is raised to 0.35; a block whose thinnest side is 4 would give 1.8
    // and is cut to 1.6.
    return std::clamp(std::min({size.x, size.y, size.z}) * 0.45f, 0.35f, 1.6f);
}

void AddRenderer(korvel::GameObject& object, korvel::MeshPtr mesh, korvel::MaterialPtr material) {
    auto* renderer = object.AddComponent<korvel::MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->sharedMaterial = std::move(material);
}

}  // namespace

// Engine and holder are kept by reference, so both must outlive this object. The material is
// shared by every skin and debris piece made here.
PropSkins::PropSkins(korvel::Engine& engine, korvel::GameObject& holder, korvel::MaterialPtr material)
    : engine_(engine), holder_(holder), material_(std::move(material)) {}

// `size` is the prop's height. The dust sits 40% of the way up, and its scale is limited: a crate
// of 2.6 gives 0.91, a pole of 7 would give 2.45 and is held at 1.5.
korvel::GameObject* PropSkins::MakeImpactEffect(korvel::GameObject& skin, const PropLook& look, float size) {
    korvel::GameObject* object = engine_.CreateGameObject("ImpactEffect", skin.transform());
    object->transform()->SetLocalPosition(korvel::Vector3(0.0f, size * 0.4f, 0.0f));
    auto* effect = object->AddComponent<GameEffect>();
    effect->lifetime = kImpactLifetime;
    effect->particleSystems.push_back(Puff(*object, look.trim, std::clamp(size * 0.35f, 0.4f, 1.5f), 8));
    // Left inactive, like the debris, so that a skin shows neither until its effect is wanted.
    object->SetActive(false);
    return object;
}

korvel::GameObject* PropSkins::MakeDebris(korvel::GameObject& skin, const PropLook& look, const korvel::Vector3& size,
                                         const std::vector<korvel::MeshPtr>& pieces) {
    korvel::GameObject* object = engine_.CreateGameObject("Debris", skin.transform());
    auto* effect = object->AddComponent<DestructionEffect>();
    effect->lifetime = kDebrisLifetime;
    effect->destroyOnEnd = true;  // it has left its skin by then; nothing would ever show it again
    // The same formula as in `Meshes`, so the colliders below fit pieces that were made
    // beforehand.
    const float chunk = ChunkSize(size);
    effect->particleSystems.push_back(Puff(*object, look.body, std::clamp(chunk * 1.4f, 0.5f, 2.0f), 14));
    for (int i = 0; i < kDebrisPieces; ++i) {
        // Laid out in two layers of three across the prop, so they fly apart from the middle.
        const float x = (static_cast<float>(i % 3) - 1.0f) * size.x * 0.3f;
        // The first three pieces form the lower layer and the rest the upper. For a 2.6 crate x is
        // -0.78, 0 or 0.78, y is 0.78 or 1.82, and z alternates between -0.52 and 0.52.
        const float y = size.y * (i < 3 ? 0.3f : 0.7f);
        const float z = (i % 2 ? 0.2f : -0.2f) * size.z;
        korvel::GameObject* piece = engine_.CreateGameObject("Piece" + std::to_string(i), object->transform());
        piece->transform()->SetLocalPosition(korvel::Vector3(x, y, z));
        piece->transform()->SetLocalRotation(korvel::math::Euler(17.0f * i, 41.0f * i, 0.0f));
        const auto at = static_cast<std::size_t>(i);
        // A list that is too short, or empty, is filled up with pieces made here in the same way.
        AddRenderer(*piece, at < pieces.size() ? pieces[at] : PropShapes::Debris(look, i, chunk), material_);
        piece->AddComponent<korvel::BoxCollider>()->SetSize(korvel::Vector3(chunk * 0.9f, chunk * 0.7f, chunk * 0.85f));
        auto* body = piece->AddComponent<korvel::Rigidbody>();
        body->SetMass(0.5f);
        body->SetDrag(0.4f);
        // The effect gets every body listed, since it is handed the pieces only through this list.
        effect->bodies.push_back(body);
    }
    object->SetActive(false);
    return object;
}

// A type without a shape yields a null body and no debris. `Make` runs the same lookup first and
// returns an empty reference, so it never puts such meshes on an object.
PropMeshes PropSkins::Meshes(Prop::PropType type, const PropLook& look) {
    PropMeshes meshes;
    const PropShape* shape = PropShapes::Find(type);
    if (!shape) return meshes;
    meshes.body = PropShapes::Mesh(*shape, look);
    const float chunk = ChunkSize(shape->size);
    for (int i = 0; i < kDebrisPieces; ++i) meshes.debris.push_back(PropShapes::Debris(look, i, chunk));
    return meshes;
}

// Only the material changes, not the colours, so in `MakeAll` a barrel sounds of metal and a crate
// of wood under one look. `MakeSome` skips this and uses the look's material as given.
PropLook PropSkins::OwnLook(const PropLook& look, const PropShape& shape) {
    PropLook own = look;
    own.material = shape.material;
    return own;
}

PropMeshSet PropSkins::AllMeshes(const PropLook& look) {
    PropMeshSet meshes;
    for (const PropShape& shape : PropShapes::All()) meshes[shape.type] = Meshes(shape.type, OwnLook(look, shape));
    return meshes;
}

PropMeshSet PropSkins::SomeMeshes(std::initializer_list<Prop::PropType> types, const PropLook& look) {
    PropMeshSet meshes;
    for (Prop::PropType type : types) meshes[type] = Meshes(type, look);
    return meshes;
}

korvel::Ref<PropSkin> PropSkins::Make(Prop::PropType type, const PropLook& look) {
    return Make(type, look, Meshes(type, look));
}

korvel::Ref<PropSkin> PropSkins::Make(Prop::PropType type, const PropLook& look, const PropMeshes& meshes) {
    const PropShape* shape = PropShapes::Find(type);
    if (!shape) return {};
    korvel::GameObject* object = engine_.CreateGameObject("PropSkin", holder_.transform());
    auto* skin = object->AddComponent<PropSkin>();
    auto* source = object->AddComponent<korvel::AudioSource>();
    source->spatialBlend = 1.0f;
    skin->audioSource = source;
    korvel::GameObject* mesh = engine_.CreateGameObject("Mesh", object->transform());
    AddRenderer(*mesh, meshes.body, material_);
    const PropMaterial material = look.material;
    // The first request for a sound builds the clips of all materials, unless
    // `PropSounds::Prepare` has run already.
    skin->impactSound = PropSounds::Impact(material);
    skin->breakSound = PropSounds::Break(material);
    skin->impactEffect = MakeImpactEffect(*object, look, shape->size.y)->GetComponent<GameEffect>();
    skin->breakEffect = MakeDebris(*object, look, shape->size, meshes.debris)->GetComponent<DestructionEffect>();
    return skin;
}

Environment::PropGraphics PropSkins::MakeAll(const PropLook& look, const PropMeshSet* meshes) {
    Environment::PropGraphics graphics;
    // Each type in the shape table must have a slot in `PropGraphics`, because the slot is written
    // to without a check. Add both when adding a type.
    for (const PropShape& shape : PropShapes::All()) {
        const PropLook own = OwnLook(look, shape);
        // Without prepared meshes this is only an empty iterator; the test of `meshes` comes first
        // below, so it is never compared or read. A type missing from the set is built on the
        // spot.
        const auto made = meshes ? meshes->find(shape.type) : PropMeshSet::const_iterator{};
        *graphics.Slot(shape.type) = meshes && made != meshes->end() ? Make(shape.type, own, made->second)
                                                                      : Make(shape.type, own);
    }
    return graphics;
}

Environment::PropGraphics PropSkins::MakeSome(std::initializer_list<Prop::PropType> types, const PropLook& look,
                                              const PropMeshSet* meshes) {
    Environment::PropGraphics graphics;
    for (Prop::PropType type : types) {
        korvel::Ref<PropSkin>* slot = graphics.Slot(type);
        // The list comes from the caller, so a type without a slot is skipped here.
        if (!slot) continue;
        const auto made = meshes ? meshes->find(type) : PropMeshSet::const_iterator{};
        *slot = meshes && made != meshes->end() ? Make(type, look, made->second) : Make(type, look);
    }
    return graphics;
}

}  // namespace dashvale::world
