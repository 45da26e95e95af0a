/*
 * Builds the six rider templates, each from one row of a table of looks. BuildRider makes the
 * components and links them, adds the ragdoll, then assembles a common body and calls the row's
 * function for whatever goes on the head. The joints nest as belly, chest, then head and hands, so
 * moving one carries those below it. The joints are stored in the skeleton's bones at the end,
 * ready for the animators.
 */
#include "content/vehicles/RiderTemplates.h"

#include <functional>

#include "content/vehicles/ModelKit.h"
#include "content/vehicles/RacerKit.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/CapsuleCollider.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "vehicles/CharAnimator.h"
#include "vehicles/CharSkin.h"
#include "vehicles/GooglyEye.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/RiderAnimator.h"

namespace dashvale::content {

using korvel::Color;
using korvel::MeshKit;
using korvel::Transform;
using korvel::Vector3;

namespace {

// The eyes and the smile are placed from this radius too, so they follow when it changes. The box
// head and the other headwear use fixed numbers and would have to be matched by hand.
constexpr float kHeadRadius = 0.27f;

/// What sets one rider apart: its face, colours and whatever it wears on its head.
struct RiderLook {
    const char* name;
    Color head;
    Color limbs;
    bool boxHead;
    std::function<void(const ModelKit&, Transform* headCenter)> headwear;
};

// The pupil is a child of the white ball, and that ball is also the space given to GooglyEye, so
// the pupil's offset is relative to the eye and follows the head. The side, -1 or 1, mirrors the
// eye across the face.
void AddGooglyEye(const ModelKit& kit, Transform* headCenter, float side) {
    // The eye's centre lies at z = 0.27 * 0.86 = 0.2322. With a radius of 0.1 it reaches 0.3322,
    // so it bulges out of both the ball head (0.27) and the box head (0.48 / 2 = 0.24).
    Transform* socket = kit.Part(headCenter, "Eye", MeshKit::Sphere(0.1f, 10, 6, {palette::White, true}),
                                 Vector3(side * 0.11f, 0.06f, kHeadRadius * 0.86f))
                            ->transform();
    Transform* pupil = kit.Part(socket, "Pupil", MeshKit::Sphere(0.05f, 8, 5, {palette::Dark, true}),
                                Vector3(0.0f, -0.03f, 0.075f))
                           ->transform();
    auto* eye = socket->gameObject()->AddComponent<GooglyEye>();
    eye->eye = pupil;
    eye->space = socket;
    eye->maxDistance = 0.04f;
    eye->speed = 1.5f;
}

// Seated riders are kinematic and their shape is off; a death turns both on and the rider tumbles alone.
void AddRagdoll(korvel::GameObject& root, CharSkin& skin) {
    root.layer = RACER_LAYER;
    auto* body = root.AddComponent<korvel::Rigidbody>();
    body->SetMass(1.0f);
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* shape = root.AddComponent<korvel::CapsuleCollider>();
    shape->SetRadius(0.3f);
    shape->SetHeight(1.4f);
    // At 1.4 tall and centred at 0.7, the capsule spans from the soles at 0 to 1.4. That just
    // covers the ball head, whose top is at 0.34 + 0.1 + 0.42 + 0.25 + 0.27 = 1.38.
    shape->SetCenter(Vector3(0.0f, 0.7f, 0.0f));
    shape->SetEnabled(false);
    skin.body = body;
    skin.shapeCollider = shape;
}

// Joints are bare nodes with the meshes hung beneath them, so a joint can be animated without
// touching the meshes' own offsets. The legs hang from the root instead, so moving the belly
// leaves the feet in place.
CharSkin* BuildRider(const ModelKit& kit, const RiderLook& look) {
    korvel::GameObject* root = kit.engine().CreateTemplate(look.name);
    auto* skin = root->AddComponent<CharSkin>();
    auto* rig = root->AddComponent<PawnSkeleton>();
    auto* animator = root->AddComponent<RiderAnimator>();
    auto* events = root->AddComponent<CharAnimator>();
    // The components find each other through these fields: the skin and the skeleton point at one
    // another, as do the skeleton and its animator, and the event receiver points at the skin.
    skin->skeleton = rig;
    rig->animator = animator;
    rig->ownerSkin = skin;
    animator->skeleton = rig;
    events->ownerSkin = skin;
    AddRagdoll(*root, *skin);

    Transform* top = root->transform();
    for (float side : {-1.0f, 1.0f}) {
        // Half of the leg's 0.34 height is 0.17, so it stands on y = 0 and ends where the belly
        // joint begins. A change in leg length has to move both.
        kit.Part(top, "Leg", MeshKit::RoundedBox(Vector3(0.15f, 0.34f, 0.17f), 0.06f, 1, {palette::Dark}),
                 Vector3(side * 0.11f, 0.17f, 0.0f));
        kit.Part(top, "Shoe", MeshKit::RoundedBox(Vector3(0.17f, 0.09f, 0.26f), 0.04f, 1, {look.limbs}),
                 Vector3(side * 0.11f, 0.045f, 0.04f));
    }
    Transform* belly = kit.Node(top, "Belly", Vector3(0.0f, 0.34f, 0.0f));
    kit.Part(belly, "Hips", MeshKit::RoundedBox(Vector3(0.4f, 0.16f, 0.26f), 0.06f, 1, {palette::Dark}), Vector3(0.0f, 0.04f, 0.0f));
    Transform* chest = kit.Node(belly, "Chest", Vector3(0.0f, 0.1f, 0.0f));
    // Listing the renderer here is what lets the team colour reach it later. The mesh is white so
    // that it adds no tint of its own.
    rig->teamColorRenderers.emplace_back(kit.TeamPart(
        chest, "Shirt", MeshKit::RoundedBox(Vector3(0.46f, 0.42f, 0.3f), 0.11f, 2, {palette::White, true}), Vector3(0.0f, 0.2f, 0.0f)));
    for (float side : {-1.0f, 1.0f}) {
        // The node is named for the hand but sits at the shoulder, with sleeve, arm and hand below
        // it. Rotating handL or handR therefore swings the whole arm.
        Transform* shoulder = kit.Node(chest, side < 0 ? "HandL" : "HandR", Vector3(side * 0.28f, 0.36f, 0.0f));
        rig->teamColorRenderers.emplace_back(kit.TeamPart(
            shoulder, "Sleeve", MeshKit::RoundedBox(Vector3(0.13f, 0.2f, 0.13f), 0.05f, 1, {palette::White}), Vector3(0.0f, -0.08f, 0.0f)));
        kit.Part(shoulder, "Arm", MeshKit::RoundedBox(Vector3(0.1f, 0.2f, 0.1f), 0.04f, 1, {look.limbs}), Vector3(0.0f, -0.24f, 0.0f));
        kit.Part(shoulder, "Hand", MeshKit::Sphere(0.07f, 8, 5, {look.limbs, true}), Vector3(0.0f, -0.36f, 0.0f));
        (side < 0 ? rig->bones.handL : rig->bones.handR) = shoulder;
    }
    // Head is the pivot at the neck and HeadCenter, 0.25 above it, is the middle of the skull.
    // Turning Head swings the skull about the neck, while eyes and headwear are placed from the
    // centre.
    Transform* head = kit.Node(chest, "Head", Vector3(0.0f, 0.42f, 0.0f));
    Transform* headCenter = kit.Node(head, "HeadCenter", Vector3(0.0f, 0.25f, 0.0f));
    kit.Part(headCenter, "Skull",
             look.boxHead ? MeshKit::RoundedBox(Vector3(0.5f, 0.46f, 0.48f), 0.08f, 1, {look.head})
                          : MeshKit::Sphere(kHeadRadius, 12, 8, {look.head, true}),
             Vector3(0.0f));
    AddGooglyEye(kit, headCenter, -1.0f);
    AddGooglyEye(kit, headCenter, 1.0f);
    // Calling an empty std::function throws, so this test lets a look go without headwear.
    if (look.headwear) look.headwear(kit, headCenter);
    rig->bones.head = head;
    rig->bones.headCenter = headCenter;
    rig->bones.chest = chest;
    rig->bones.belly = belly;
    return skin;
}

// A 120 degree piece of a ring, stood upright by the quarter turn. It lies at z = 0.27 * 0.92 =
// 0.2484, close to the surface of the ball head.
void Smile(const ModelKit& kit, Transform* headCenter) {
    kit.Part(headCenter, "Smile", MeshKit::TorusSegment(0.09f, 0.018f, 120.0f, 120.0f, 8, 4, {palette::Dark}),
             Vector3(0.0f, -0.08f, kHeadRadius * 0.92f), Vector3(90.0f, 0.0f, 0.0f));
}

}  // namespace

std::vector<CharSkin*> BuildRiderTemplates(const ModelKit& kit) {
    // The row order becomes the order of the returned list and so of PawnLooks::riders. The name
    // becomes the template object's name, which the reward track is matched against, so a rider
    // renamed here must be renamed in the shop data too.
    const RiderLook looks[] = {
        {"Stickman", palette::Skin, palette::Skin, false, Smile},
        {"Robot", palette::Steel, palette::Steel, true,
         [](const ModelKit& k, Transform* h) {
             k.Part(h, "Antenna", MeshKit::Cylinder(0.02f, 0.22f, 6, {palette::Dark}), Vector3(0.0f, 0.22f, 0.0f));
             k.Part(h, "Bulb", MeshKit::Sphere(0.06f, 8, 5, {palette::Red, true}), Vector3(0.0f, 0.46f, 0.0f));
             k.Part(h, "Grill", MeshKit::Box(Vector3(0.24f, 0.06f, 0.04f), {palette::Dark}), Vector3(0.0f, -0.12f, 0.24f));
         }},
        {"Ninja", palette::Dark, palette::Dark, false,
         [](const ModelKit& k, Transform* h) {
             k.Part(h, "Mask", MeshKit::RoundedBox(Vector3(0.42f, 0.16f, 0.14f), 0.05f, 1, {palette::Skin}),
                    Vector3(0.0f, 0.05f, 0.2f));
             // At 0.15 above the centre the ball head's radius is only sqrt(0.27 * 0.27 - 0.15 *
             // 0.15), about 0.224, so the 0.27 ring stands clear of it all round.
             k.TeamPart(h, "Headband", MeshKit::TorusSegment(0.27f, 0.035f, 0.0f, 360.0f, 16, 4, {palette::White}),
                        Vector3(0.0f, 0.15f, 0.0f));
             k.TeamPart(h, "Tail", MeshKit::Box(Vector3(0.05f, 0.05f, 0.3f), {palette::White}), Vector3(0.05f, 0.12f, -0.38f),
                        Vector3(20.0f, 15.0f, 0.0f));
         }},
        {"Astronaut", palette::White, palette::White, false,
         [](const ModelKit& k, Transform* h) {
             k.Part(h, "Visor", MeshKit::TorusSegment(0.3f, 0.05f, 0.0f, 360.0f, 18, 5, {palette::Gold}),
                    Vector3(0.0f, 0.0f, 0.02f), Vector3(90.0f, 0.0f, 0.0f));
             // Shifted 0.08 forward, this 0.22 sphere reaches z = 0.3, past the helmet's 0.27, so
             // only its front cap shows.
             k.Part(h, "Face", MeshKit::Sphere(0.22f, 10, 6, {palette::Skin, true}), Vector3(0.0f, 0.0f, 0.08f));
             k.Part(h, "Light", MeshKit::Sphere(0.05f, 6, 4, {palette::Red, true}), Vector3(0.0f, 0.27f, 0.08f));
         }},
        {"Pirate", palette::Skin, palette::Skin, false,
         [](const ModelKit& k, Transform* h) {
             k.Part(h, "Brim", MeshKit::Cylinder(0.36f, 0.04f, 12, {palette::Dark}), Vector3(0.0f, 0.16f, 0.0f));
             k.Part(h, "Hat", MeshKit::Cone(0.26f, 0.3f, 10, {palette::Dark}), Vector3(0.0f, 0.19f, 0.0f));
             k.Part(h, "Skull", MeshKit::Sphere(0.04f, 6, 4, {palette::White, true}), Vector3(0.0f, 0.28f, 0.2f));
             k.Part(h, "Beard", MeshKit::Cone(0.17f, 0.22f, 8, {palette::Orange}), Vector3(0.0f, -0.1f, 0.17f),
                    Vector3(180.0f, 0.0f, 0.0f));
         }},
        {"Bear", palette::Wood, palette::Wood, false,
         [](const ModelKit& k, Transform* h) {
             for (float side : {-1.0f, 1.0f}) {
                 // The ear's centre is sqrt(0.2 * 0.2 + 0.21 * 0.21) = 0.29 from the head's
                 // centre, just outside the 0.27 radius, so the ear stays rooted in the head.
                 k.Part(h, "Ear", MeshKit::Sphere(0.09f, 8, 5, {palette::Wood, true}), Vector3(side * 0.2f, 0.21f, 0.0f));
             }
             k.Part(h, "Snout", MeshKit::Sphere(0.11f, 8, 5, {palette::Skin, true}), Vector3(0.0f, -0.07f, 0.22f));
             k.Part(h, "Nose", MeshKit::Sphere(0.04f, 6, 4, {palette::Dark, true}), Vector3(0.0f, -0.03f, 0.32f));
         }},
    };
    std::vector<CharSkin*> riders;
    // The list holds plain pointers and owns nothing: the templates belong to the kit's engine.
    for (const RiderLook& look : looks) riders.push_back(BuildRider(kit, look));
    return riders;
}

}  // namespace dashvale::content
