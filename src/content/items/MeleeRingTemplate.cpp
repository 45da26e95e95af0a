#include "content/items/MeleeRingTemplate.h"

#include <optional>

#include "catalogue/ResourceManager.h"
#include "content/vehicles/ModelKit.h"
#include "content/vehicles/RacerKit.h"
#include "items/MeleeRing.h"
#include "items/MeleeWeapon.h"
#include "items/WeaponAnimator.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/physics/SphereCollider.h"
#include "korvel/render/MeshBuilder.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"

namespace dashvale::content {

using korvel::Color;
using korvel::MeshKit;
using korvel::Vector3;

namespace {

constexpr float BLADE_LENGTH = 1.45f;   ///< units from the guard to the tip
constexpr float BLADE_HALF_WIDTH = 0.1f;
constexpr float BLADE_HALF_THICKNESS = 0.035f;
constexpr float TIP_LENGTH = 0.28f;
/// Reaches past the blades' tips, so a racer meets the ring where it sees the steel.
constexpr float REACH = 2.6f;
constexpr float SOUND_NEAR = 8.0f;   ///< units: heard fully within
constexpr float SOUND_FAR = 120.0f;  ///< and fading out to

constexpr Color STEEL_LIGHT = Color::FromHex(0xE4EBF5);
constexpr Color STEEL_SHINE = Color::FromHex(0xFFFFFF);
constexpr Color STEEL_DARK = Color::FromHex(0x9AA6BC);
constexpr Color LEATHER = Color::FromHex(0x6B3F2A);

/// A flat face, turned so that it looks away from the blade's spine.
void Face(korvel::MeshBuilder& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
        mesh.AddTriangle(a, c, b);
    } else {
        mesh.AddTriangle(a, b, c);
    }
}

/// A double-edged blade of diamond section tapering to a point: its upper bevels bright (the one on the
/// left brightest, where the light catches it), its lower ones in shade.
korvel::MeshPtr BladeMesh() {
    korvel::MeshBuilder mesh;
    const float shoulder = BLADE_LENGTH - TIP_LENGTH;
    const Vector3 left(-BLADE_HALF_WIDTH, 0.0f, 0.0f), right(BLADE_HALF_WIDTH, 0.0f, 0.0f);
    const Vector3 top(0.0f, BLADE_HALF_THICKNESS, 0.0f), bottom(0.0f, -BLADE_HALF_THICKNESS, 0.0f);
    const Vector3 along(0.0f, 0.0f, shoulder);
    const Vector3 tip(0.0f, 0.0f, BLADE_LENGTH);
    const struct {
        Vector3 edge, spine;
        Color color;
    } bevels[] = {{left, top, STEEL_SHINE}, {right, top, STEEL_LIGHT}, {left, bottom, STEEL_DARK}, {right, bottom, STEEL_DARK}};
    for (const auto& bevel : bevels) {
        const Vector3 outward = bevel.edge + bevel.spine;
        mesh.SetColor(bevel.color);
        Face(mesh, bevel.edge, bevel.spine, bevel.spine + along, outward);
        Face(mesh, bevel.edge, bevel.spine + along, bevel.edge + along, outward);
        Face(mesh, bevel.edge + along, bevel.spine + along, tip, outward + Vector3(0.0f, 0.0f, 0.5f));
    }
    mesh.SetColor(STEEL_DARK);
    Face(mesh, left, top, right, Vector3(0.0f, 0.0f, -1.0f));
    Face(mesh, left, bottom, right, Vector3(0.0f, 0.0f, -1.0f));
    return mesh.Build("Blade");
}

/// A four-pointed star of light: thin spikes along every axis, drawn unlit so it reads as a flash.
korvel::MeshPtr GlintMesh() {
    const korvel::MeshPtr x = MeshKit::Box(Vector3(0.42f, 0.03f, 0.03f), {Color::white()});
    const korvel::MeshPtr y = MeshKit::Box(Vector3(0.03f, 0.42f, 0.03f), {Color::white()});
    const korvel::MeshPtr z = MeshKit::Box(Vector3(0.03f, 0.03f, 0.42f), {Color::white()});
    const korvel::Matrix4 still(1.0f);
    return MeshKit::Merge({{x.get(), still}, {y.get(), still}, {z.get(), still}}, "Glint");
}

const korvel::MaterialPtr& GlintMaterial() {
    static const korvel::MaterialPtr material = korvel::Material::CreateUnlit(Color::FromHex(0xFFFBE8), "Sword-Glint");
    return material;
}

}  // namespace

MeleeWeapon* BuildSwordTemplate(const ModelKit& kit) {
    korvel::GameObject* root = kit.engine().CreateTemplate("Sword");
    auto* sword = root->AddComponent<MeleeWeapon>();
    auto* clips = root->AddComponent<WeaponAnimator>();
    korvel::Transform* graphics = kit.Node(root->transform(), "Graphics", Vector3(0.0f));
    korvel::Transform* pose = kit.Node(graphics, "Pose", Vector3(0.0f));
    kit.Part(pose, "Blade", BladeMesh(), Vector3(0.0f, 0.0f, 0.04f));
    kit.Part(pose, "Fuller", MeshKit::Box(Vector3(0.025f, 0.074f, BLADE_LENGTH - TIP_LENGTH - 0.12f), {STEEL_DARK}),
             Vector3(0.0f, 0.0f, 0.04f + 0.5f * (BLADE_LENGTH - TIP_LENGTH)));
    kit.Part(pose, "Guard", MeshKit::RoundedBox(Vector3(0.5f, 0.09f, 0.08f), 0.03f, 1, {palette::Gold}), Vector3(0.0f));
    for (float side : {-1.0f, 1.0f}) {
        kit.Part(pose, "GuardEnd", MeshKit::Sphere(0.055f, 8, 4, {palette::Gold, true}), Vector3(side * 0.26f, 0.0f, 0.0f));
    }
    kit.Part(pose, "Grip", MeshKit::Cylinder(0.045f, 0.3f, 8, {LEATHER, true}), Vector3(0.0f, 0.0f, -0.03f),
             Vector3(-90.0f, 0.0f, 0.0f));
    kit.Part(pose, "Pommel", MeshKit::Sphere(0.07f, 8, 5, {palette::Gold, true}), Vector3(0.0f, 0.0f, -0.36f));
    korvel::Transform* glint = kit.Node(pose, "Glint", Vector3(-0.05f, 0.06f, 0.62f * BLADE_LENGTH));
    auto* flare = glint->gameObject()->AddComponent<korvel::MeshRenderer>();
    flare->sharedMesh = GlintMesh();
    flare->sharedMaterial = GlintMaterial();
    glint->SetLocalScale(Vector3(0.0f));
    sword->graphicsHolder = graphics;
    sword->animator = clips;
    clips->pose = pose;
    clips->glint = glint;
    return sword;
}

MeleeRing* BuildMeleeRingTemplate(korvel::Engine& engine, MeleeWeapon& sword) {
    korvel::GameObject* root = engine.CreateTemplate("MeleeRing");
    // With the racers: their own ground and wall rays leave this layer out, so the ring is never a floor.
    root->layer = RACER_LAYER;
    auto* ring = root->AddComponent<MeleeRing>();
    ring->weaponTemplate = &sword;
    // A body of its own keeps the ring's touches to itself: on the holder's body they would reach the holder's
    // own contact hooks (pickups) too.
    auto* body = root->AddComponent<korvel::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* volume = root->AddComponent<korvel::SphereCollider>();
    volume->SetRadius(REACH);
    volume->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    volume->SetTrigger(true);
    auto* source = engine.CreateGameObject("Sound", root->transform())->AddComponent<korvel::AudioSource>();
    source->spatialBlend = 1.0f;
    source->minDistance = SOUND_NEAR;
    source->maxDistance = SOUND_FAR;
    ring->audioSource = source;
    return ring;
}

const MeleeRingTemplate& MeleeRingTemplate::For(korvel::Engine& engine) {
    static std::optional<MeleeRingTemplate> cached;
    // Templates die with their engine: a ring that is gone (or lives in another engine) is built again.
    const MeleeRing* ring = cached ? cached->ring.Get() : nullptr;
    if (!ring || &ring->engine() != &engine) {
        const ModelKit kit(engine);
        MeleeWeapon* sword = BuildSwordTemplate(kit);
        cached = MeleeRingTemplate{sword, BuildMeleeRingTemplate(engine, *sword)};
    }
    return *cached;
}

void MeleeRingTemplate::AddTo(ResourceManager& resources) const { resources.weapons.meleeRing = ring; }

void FillMeleeRing(korvel::Engine& engine, ResourceManager& resources) { MeleeRingTemplate::For(engine).AddTo(resources); }

}  // namespace dashvale::content
