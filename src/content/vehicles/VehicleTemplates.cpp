/*
 * Assembles the vehicle templates from simple meshes. Each builder starts with StartVehicle, which
 * makes the root object, its PawnSkin and a chain of nodes, and returns a Frame; meshes, wheels,
 * seats and a trail point then hang from that Frame. The helpers record what they add on the
 * shared PawnSkin, so the finished skin knows its seats, wheels and team-coloured renderers.
 * Positions are local to the model node: y 0 is where wheels touch and +z is the front.
 */
#include "content/vehicles/VehicleTemplates.h"

#include "content/vehicles/ModelKit.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/Wheel.h"

namespace dashvale::content {

using korvel::MeshKit;
using korvel::Transform;
using korvel::Vector3;
using Category = PawnSkin::VehicleCategory;
using Posture = PawnSkin::CharacterPositionType;

namespace {

/// A vehicle under construction: the template and the node its visible parts hang from.
struct Frame {
    // The component on the template's root; the helpers fill it in and each builder returns it.
    PawnSkin* skin;
    // The "Model" node, one below the pivot that skin->flipPivot points to, so parts use heights
    // measured from the ground yet still turn with the flip.
    Transform* flip;
};

// Nests root, Body, FlipPivot and Model. The +0.6 and -0.6 offsets cancel while the vehicle is
// level, so a part at y 0.3 stands 0.3 above the root. Turned upside down about the pivot, the
// same part is at 0.6 + 0.3 = 0.9. Change one offset and the other must follow, or the whole model
// shifts.
Frame StartVehicle(const ModelKit& kit, const char* name, Category category, Posture posture) {
    korvel::GameObject* root = kit.engine().CreateTemplate(name);
    auto* skin = root->AddComponent<PawnSkin>();
    skin->category = category;
    skin->characterPosition = posture;
    Transform* body = kit.Node(root->transform(), "Body", Vector3(0.0f));
    Transform* flip = kit.Node(body, "FlipPivot", Vector3(0.0f, 0.6f, 0.0f));
    Transform* look = kit.Node(flip, "Model", Vector3(0.0f, -0.6f, 0.0f));  // the flip turns about the middle
    skin->bodyTransform = body;
    skin->flipPivot = flip;
    // Sits exactly on the flip's axis, so it stays in place while the flip turns.
    skin->centerPivot = kit.Node(flip, "CenterPivot", Vector3(0.0f));
    return {skin, look};
}

// Appends to charSkinHolders, so the order of calls is the order of the seats. The yaw, in
// degrees, turns the seat node itself, while the offset is only stored beside it.
void Seat(const ModelKit& kit, const Frame& frame, const Vector3& position, float yaw = 0.0f, float offset = 0.0f) {
    Transform* seat = kit.Node(frame.flip, "Seat", position, Vector3(0.0f, yaw, 0.0f));
    frame.skin->charSkinHolders.push_back({seat, offset});
}

// Assigns rather than appends, so a vehicle has one trail point and a second call would replace
// the first.
void Trail(const ModelKit& kit, const Frame& frame, const Vector3& position) {
    frame.skin->trailPosition = kit.Node(frame.flip, "TrailPosition", position);
}

/// How a wheel looks: the tyre's thickness as a share of the radius, and the hub's colour (none for a hoop).
struct WheelLook {
    float tyre = 0.32f;
    const korvel::Color* hub = &palette::Steel;
};

/// A tyre with a hub, its axle across x; the mesh node rides the suspension and spins.
Wheel* AddWheel(const ModelKit& kit, const Frame& frame, const Vector3& contact, float radius, bool turning,
                const WheelLook& look = {}) {
    // This node stays on the ground at the contact point, and the mesh node is raised by one
    // radius, so the tyre's lowest point meets the contact.
    Transform* node = kit.Node(frame.flip, "Wheel", contact);
    Transform* spinning = kit.Node(node, "WheelMesh", Vector3(0.0f, radius, 0.0f));
    // The ring and tube radii add up to the wheel's radius whatever the tyre share: for 0.27 and
    // 0.32 they are 0.1836 and 0.0864. The 90 degree roll lays the ring's axis along x.
    kit.Part(spinning, "Tyre",
             MeshKit::TorusSegment(radius * (1.0f - look.tyre), radius * look.tyre, 0.0f, 360.0f, 18, 6, {palette::Rubber, true}),
             Vector3(0.0f), Vector3(0.0f, 0.0f, 90.0f));
    if (look.hub) {
        // At 0.45 of the radius the hub overlaps the default tyre, whose hole is 0.36 of it, so no
        // gap shows. The squash along the axle leaves a half width of 0.315, just inside the
        // tyre's 0.32.
        Transform* cap = kit.Part(spinning, "Hub", MeshKit::Sphere(radius * 0.45f, 8, 5, {*look.hub}), Vector3(0.0f))->transform();
        cap->SetLocalScale(Vector3(0.7f, 1.0f, 1.0f));
    }
    // The component goes on the contact node and is pointed at the child that spins, which keeps
    // the contact point out of the rotation.
    auto* wheel = node->gameObject()->AddComponent<Wheel>();
    wheel->wheelTransform = spinning;
    wheel->radius = radius;
    wheel->turning = turning;
    frame.skin->wheels.emplace_back(wheel);
    return wheel;
}

// Registers a TeamPart's renderer with the skin; a part that skips this is missing from
// teamColorRenderers. The parts passed here are all built in white.
void Team(PawnSkin* skin, korvel::MeshRenderer* renderer) { skin->teamColorRenderers.emplace_back(renderer); }

PawnSkin* Skateboard(const ModelKit& kit) {
    Frame f = StartVehicle(kit, "Skateboard", Category::Board, Posture::Surfing);
    Team(f.skin, kit.TeamPart(f.flip, "Deck", MeshKit::RoundedBox(Vector3(0.78f, 0.09f, 2.0f), 0.04f, 1, {palette::White}),
                              Vector3(0.0f, 0.3f, 0.0f)));
    // The deck is 0.09 thick around y 0.3, so its top is at 0.345, exactly where the grip's
    // underside begins.
    kit.Part(f.flip, "Grip", MeshKit::Box(Vector3(0.7f, 0.02f, 1.6f), {palette::Dark}), Vector3(0.0f, 0.355f, 0.0f));
    for (float end : {-0.65f, 0.65f}) {
        kit.Part(f.flip, "Truck", MeshKit::Box(Vector3(0.6f, 0.08f, 0.1f), {palette::Steel}), Vector3(0.0f, 0.2f, end));
        // Only the axle with a positive end gets turning wheels, as on the kart and the bathtub.
        for (float side : {-0.32f, 0.32f}) AddWheel(kit, f, Vector3(side, 0.0f, end), 0.13f, end > 0.0f, {0.32f, &palette::Yellow});
    }
    // The yaw of 70 degrees stands the rider nearly side-on to the direction of travel.
    Seat(kit, f, Vector3(0.0f, 0.36f, 0.0f), 70.0f);
    Trail(kit, f, Vector3(0.0f, 0.3f, -1.0f));
    return f.skin;
}

PawnSkin* BigWheel(const ModelKit& kit) {
    Frame f = StartVehicle(kit, "Wheel", Category::Wacky, Posture::Running);
    // With no hub and a thin tyre share of 0.09, the hole's radius is about 0.78, which leaves
    // room for the rider.
    Wheel* ring = AddWheel(kit, f, Vector3(0.0f), 0.95f, false, {0.09f, nullptr});
    ring->spinMultiplier = 0.25f;  // a big wheel turns slower for the same speed
    // Rims and studs hang from the spinning node instead of f.flip, so they turn with the tyre.
    Transform* rim = ring->wheelTransform.Get();
    // A hoop the rider runs inside: two team-coloured rims either side of the tread, nothing across the middle.
    for (float side : {-0.13f, 0.13f}) {
        // The rims reach 0.86 + 0.06 = 0.92 from the axle, short of the tread's 0.95, so the tread
        // alone touches the ground.
        Team(f.skin, kit.TeamPart(rim, "Rim", MeshKit::TorusSegment(0.86f, 0.06f, 0.0f, 360.0f, 24, 5, {palette::White, true}),
                                  Vector3(side, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 90.0f)));
    }
    // Eight steps of 45 degrees about the axle close the circle; x stays 0.2 because the rotation
    // is about x.
    for (int stud = 0; stud < 8; ++stud) {
        kit.Part(rim, "Stud", MeshKit::Sphere(0.05f, 6, 4, {palette::Gold}),
                 korvel::math::Euler(static_cast<float>(stud) * 45.0f, 0.0f, 0.0f) * Vector3(0.2f, 0.86f, 0.0f));
    }
    // Hung from the model node, not the rim, so the rider does not go round with the hoop.
    Seat(kit, f, Vector3(0.0f, 0.24f, 0.0f));
    Trail(kit, f, Vector3(0.0f, 0.5f, -0.9f));
    return f.skin;
}

// Adds no wheels, so the skin's wheel list stays empty, as it does for RocketBoard.
PawnSkin* Sled(const ModelKit& kit) {
    Frame f = StartVehicle(kit, "Sled", Category::Generic, Posture::CrossSitting);
    Team(f.skin, kit.TeamPart(f.flip, "Hull", MeshKit::RoundedBox(Vector3(1.1f, 0.34f, 1.9f), 0.14f, 2, {palette::White, true}),
                              Vector3(0.0f, 0.38f, 0.0f)));
    kit.Part(f.flip, "Cushion", MeshKit::RoundedBox(Vector3(0.8f, 0.1f, 1.2f), 0.05f, 1, {palette::Yellow}), Vector3(0.0f, 0.58f, -0.2f));
    for (float side : {-0.45f, 0.45f}) {
        kit.Part(f.flip, "Runner", MeshKit::Box(Vector3(0.08f, 0.06f, 2.0f), {palette::Steel}), Vector3(side, 0.05f, 0.0f));
        // The half ring starts at the runner's front end, z 1.0, and its lowest point is 0.27 -
        // 0.22 = 0.05, the runner's own height, so the two join up.
        kit.Part(f.flip, "Curl", MeshKit::TorusSegment(0.22f, 0.04f, 0.0f, 180.0f, 8, 4, {palette::Steel}),
                 Vector3(side, 0.27f, 1.0f), Vector3(0.0f, 0.0f, 90.0f));
        kit.Part(f.flip, "Strut", MeshKit::Box(Vector3(0.06f, 0.2f, 0.06f), {palette::Steel}), Vector3(side, 0.16f, -0.6f));
        kit.Part(f.flip, "Strut", MeshKit::Box(Vector3(0.06f, 0.2f, 0.06f), {palette::Steel}), Vector3(side, 0.16f, 0.5f));
    }
    Seat(kit, f, Vector3(0.0f, 0.28f, -0.2f));
    Trail(kit, f, Vector3(0.0f, 0.4f, -1.0f));
    return f.skin;
}

PawnSkin* Kart(const ModelKit& kit) {
    Frame f = StartVehicle(kit, "Kart", Category::Kart, Posture::Car);
    Team(f.skin, kit.TeamPart(f.flip, "Chassis", MeshKit::RoundedBox(Vector3(1.2f, 0.28f, 2.1f), 0.1f, 1, {palette::White}),
                              Vector3(0.0f, 0.34f, 0.0f)));
    Team(f.skin, kit.TeamPart(f.flip, "Nose", MeshKit::Wedge(Vector3(1.0f, 0.3f, 0.7f), {palette::White}), Vector3(0.0f, 0.48f, 0.75f)));
    // Only the visible backrest; the rider's place comes from the Seat call below.
    kit.Part(f.flip, "Seat", MeshKit::RoundedBox(Vector3(0.6f, 0.5f, 0.2f), 0.08f, 1, {palette::Dark}), Vector3(0.0f, 0.7f, -0.55f));
    kit.Part(f.flip, "Steering", MeshKit::TorusSegment(0.16f, 0.03f, 0.0f, 360.0f, 10, 4, {palette::Dark}),
             Vector3(0.0f, 0.85f, 0.35f), Vector3(60.0f, 0.0f, 0.0f));
    kit.Part(f.flip, "Spoiler", MeshKit::Box(Vector3(1.2f, 0.06f, 0.3f), {palette::Dark}), Vector3(0.0f, 0.95f, -1.0f));
    for (float side : {-0.4f, 0.4f}) {
        // The fins top out at 0.945, inside the spoiler that begins at 0.92, so the two connect.
        kit.Part(f.flip, "Fin", MeshKit::Box(Vector3(0.05f, 0.45f, 0.2f), {palette::Dark}), Vector3(side, 0.72f, -1.0f));
    }
    for (float end : {-0.75f, 0.75f}) {
        for (float side : {-0.68f, 0.68f}) AddWheel(kit, f, Vector3(side, 0.0f, end), 0.27f, end > 0.0f, {0.32f, &palette::Gold});
    }
    Seat(kit, f, Vector3(0.0f, 0.36f, -0.3f));
    Trail(kit, f, Vector3(0.0f, 0.4f, -1.2f));
    return f.skin;
}

PawnSkin* Bathtub(const ModelKit& kit) {
    Frame f = StartVehicle(kit, "Bathtub", Category::Wacky, Posture::Car);
    kit.Part(f.flip, "Tub", MeshKit::RoundedBox(Vector3(1.25f, 0.62f, 2.2f), 0.26f, 3, {palette::White, true}), Vector3(0.0f, 0.62f, 0.0f));
    kit.Part(f.flip, "Water", MeshKit::RoundedBox(Vector3(1.05f, 0.05f, 2.0f), 0.2f, 2, {palette::Sky}), Vector3(0.0f, 0.9f, 0.0f));
    // Slightly wider than the tub, 1.28 against 1.25, so the band stands out from the sides
    // instead of sharing their surface.
    Team(f.skin, kit.TeamPart(f.flip, "Stripe", MeshKit::Box(Vector3(1.28f, 0.1f, 1.6f), {palette::White}), Vector3(0.0f, 0.62f, 0.0f)));
    kit.Part(f.flip, "Tap", MeshKit::Cylinder(0.05f, 0.35f, 6, {palette::Gold}), Vector3(0.0f, 0.9f, 1.0f));
    kit.Part(f.flip, "Duck", MeshKit::Sphere(0.12f, 8, 5, {palette::Yellow, true}), Vector3(0.35f, 1.0f, 0.8f));
    kit.Part(f.flip, "Beak", MeshKit::Cone(0.05f, 0.1f, 6, {palette::Orange}), Vector3(0.35f, 1.0f, 0.9f), Vector3(90.0f, 0.0f, 0.0f));
    for (float end : {-0.8f, 0.8f}) {
        for (float side : {-0.5f, 0.5f}) AddWheel(kit, f, Vector3(side, 0.0f, end), 0.16f, end > 0.0f, {0.32f, &palette::Gold});
    }
    Seat(kit, f, Vector3(0.0f, 0.35f, 0.35f), 0.0f, 0.0f);
    // A second holder behind the first, with offset 0.5 where the front seat has 0.
    Seat(kit, f, Vector3(0.0f, 0.35f, -0.55f), 0.0f, 0.5f);
    Trail(kit, f, Vector3(0.0f, 0.6f, -1.2f));
    return f.skin;
}

PawnSkin* RocketBoard(const ModelKit& kit) {
    Frame f = StartVehicle(kit, "Rocket Board", Category::Board, Posture::Surfing);
    kit.Part(f.flip, "Board", MeshKit::RoundedBox(Vector3(0.9f, 0.1f, 2.2f), 0.05f, 1, {palette::Dark}), Vector3(0.0f, 0.55f, 0.0f));
    // A cylinder grows from its position along its axis, here turned to +z: from -0.85 by 1.3 to
    // 0.45, where the tip starts. The flame starts at -0.85 too and points backwards to -1.35,
    // just ahead of the trail point at -1.4. Move or lengthen one and the others must follow.
    Team(f.skin, kit.TeamPart(f.flip, "Rocket", MeshKit::Cylinder(0.22f, 1.3f, 10, {palette::White, true}), Vector3(0.0f, 0.3f, -0.85f),
                              Vector3(90.0f, 0.0f, 0.0f)));
    kit.Part(f.flip, "Tip", MeshKit::Cone(0.22f, 0.4f, 10, {palette::Red}), Vector3(0.0f, 0.3f, 0.45f), Vector3(90.0f, 0.0f, 0.0f));
    kit.Part(f.flip, "Flame", MeshKit::Cone(0.18f, 0.5f, 8, {palette::Orange}), Vector3(0.0f, 0.3f, -0.85f), Vector3(-90.0f, 0.0f, 0.0f));
    for (float side : {-0.35f, 0.35f}) {
        kit.Part(f.flip, "Fin", MeshKit::Wedge(Vector3(0.06f, 0.35f, 0.4f), {palette::Red}), Vector3(side, 0.35f, -0.7f));
    }
    Seat(kit, f, Vector3(0.0f, 0.6f, 0.1f), 70.0f);
    Trail(kit, f, Vector3(0.0f, 0.3f, -1.4f));
    return f.skin;
}

}  // namespace

std::vector<PawnSkin*> BuildVehicleTemplates(const ModelKit& kit) {
    // A braced list is evaluated left to right, so the templates are also created in this order.
    return {Skateboard(kit), BigWheel(kit), Sled(kit), Kart(kit), Bathtub(kit), RocketBoard(kit)};
}

}  // namespace dashvale::content
