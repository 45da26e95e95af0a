/*
 * Builds a showcase scene for the renderer and registers the demo scenes under the names the demos
 * are chosen by. `BuildRenderDemo` sets the sky, fog and curvature as shader globals, adds a sun,
 * then runs three helpers that place objects by distance along one shared path. Scenery and props
 * go under a "World" object, while rings, fountain, rider and camera stay outside it. The order
 * matters at the end: the static meshes under "World" are merged only once they have been placed
 * and scaled.
 */
#include "content/demo/RenderDemo.h"

#include <cmath>

#include "content/demo/DemoMotion.h"
#include "content/demo/DemoPath.h"
#include "content/demo/DemoScenery.h"
#include "content/demo/GarageDemo.h"
#include "content/demo/PickupsDemo.h"
#include "content/demo/RaceDemo.h"
#include "content/demo/UiDemo.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/render/Camera.h"
#include "korvel/render/Light.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/Shader.h"
#include "korvel/render/StaticBatching.h"
#include "korvel/render/TextureKit.h"
#include "korvel/render/TrailRenderer.h"

namespace dashvale::demo {

using korvel::Color;
using korvel::GameObject;
using korvel::Material;
using korvel::MaterialPtr;
using korvel::MeshKit;
using korvel::MeshPtr;
using korvel::MeshRenderer;
using korvel::Quaternion;
using korvel::Vector3;

namespace {

// Path distances shared by the pipe, the terrain, the scatter and the beacons, so these cover the
// same 490 units and must change together.
constexpr float kTrackStart = -30.0f;
constexpr float kTrackEnd = 460.0f;

// The position and rotation are in world space even when a parent is given. A caller that wants a
// pose relative to the parent has to set the local one afterwards, as the rings and the sled do.
// Things that move pass false for `isStatic`.
GameObject* Place(korvel::Engine& engine, korvel::Transform* parent, const char* name, MeshPtr mesh,
                  MaterialPtr material, const Vector3& position, const Quaternion& rotation, bool isStatic = true) {
    GameObject* object = engine.CreateGameObject(name, parent);
    object->transform()->SetPositionAndRotation(position, rotation);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->sharedMaterial = std::move(material);
    renderer->isStatic = isStatic;
    return object;
}

/// Pastel evening sky: warm haze at the horizon to clear blue overhead.
korvel::TexturePtr MakeSky() {
    // The two alpha keys keep the sky opaque from end to end; only the colour varies.
    korvel::Gradient gradient({{Color::FromHex(0xFFD9B3), 0.0f},
                               {Color::FromHex(0xFFC7C2), 0.38f},
                               {Color::FromHex(0xB9CBF2), 0.62f},
                               {Color::FromHex(0x5C9CE0), 1.0f}},
                              {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return korvel::TextureKit::VerticalGradient(gradient, 256);
}

void AddScenery(korvel::Engine& engine, korvel::Transform* root, const MaterialPtr& vertexLit) {
    auto pipe = Material::CreateLit(Color::white(), "Demo-Pipe");
    pipe->doubleSided = true;  // seen from outside where the track bends away
    Place(engine, root, "Pipe", DemoScenery::Pipe(kTrackStart, kTrackEnd), pipe, Vector3(0.0f), korvel::math::Identity());
    Place(engine, root, "Terrain", DemoScenery::Terrain(kTrackStart, kTrackEnd), vertexLit, Vector3(0.0f),
          korvel::math::Identity());
    // Three variants of each mesh are built once and shared by the 90 placements below.
    const MeshPtr trees[3] = {DemoScenery::Tree(0), DemoScenery::Tree(1), DemoScenery::Tree(2)};
    const MeshPtr rocks[3] = {DemoScenery::Rock(0), DemoScenery::Rock(1), DemoScenery::Rock(2)};
    for (int i = 0; i < 90; ++i) {
        // A fixed scatter (golden-ratio steps), so the picture is the same every run.
        const float distance = kTrackStart + std::fmod(static_cast<float>(i) * 61.8034f, kTrackEnd - kTrackStart);
        // Odd steps go to the right and even ones to the left. The remainder lies in 0 to 90, so
        // nothing stands closer than 30 units to the middle of the track or further than 120. Step
        // 3 gives 3 × 37.7 = 113.1, remainder 23.1, so 53.1 to the right.
        const float side = i % 2 ? 1.0f : -1.0f;
        const float across = side * (30.0f + std::fmod(static_cast<float>(i) * 37.7f, 90.0f));
        // The offset is built in the path's own frame and then turned with it, so the scatter
        // follows the bends. Taking 0.3 off the terrain height sinks the foot a little, which
        // hides gaps on sloping ground.
        const Vector3 at = DemoPath::PointAt(distance) +
                           DemoPath::RotationAt(distance) *
                               Vector3(across, DemoScenery::TerrainHeight(distance, across) - 0.3f, 0.0f);
        // Sizes run from 0.8 to just under 1.5: step 3 gives 1.11, remainder 0.41, so 1.21.
        const float scale = 0.8f + std::fmod(static_cast<float>(i) * 0.37f, 0.7f);
        // Each fifth step is a rock, 18 of the 90, and the step modulo 3 picks the variant. Step
        // 10 is therefore a rock of variant 1, turned by 470 degrees, which is the same as 110.
        GameObject* tree = Place(engine, root, i % 5 == 0 ? "Rock" : "Tree", i % 5 == 0 ? rocks[i % 3] : trees[i % 3],
                                 vertexLit, at, korvel::math::Euler(0.0f, static_cast<float>(i) * 47.0f, 0.0f));
        tree->transform()->SetLocalScale(Vector3(scale));
    }
}

void AddProps(korvel::Engine& engine, korvel::Transform* root, const MaterialPtr& vertexLit) {
    const MeshPtr crate = DemoScenery::Crate();
    const MeshPtr cone = DemoScenery::TrafficCone();
    // Positions are a distance along the path and an offset across the pipe's surface, not world
    // coordinates.
    const struct {
        float distance, across;
        bool isCrate;
    } props[] = {{58, -4.0f, true}, {58, -1.2f, true}, {66, 3.5f, false}, {70, 5.0f, false}, {96, -9.0f, true},
                 {104, 2.0f, false}, {104, -2.0f, false}, {128, 0.0f, true}, {150, 11.0f, true}, {172, -3.0f, false}};
    for (const auto& p : props) {
        Vector3 up;
        // `OnPipe` also fills in `up`, which the rotation below needs, so this call has to come
        // first. Crates are raised by 1.2 and cones stand on the surface.
        const Vector3 at = DemoPath::OnPipe(p.distance, p.across, p.isCrate ? 1.2f : 0.0f, &up);
        // The first rotation faces down the track and stands the prop upright on the surface, even
        // on a wall. The yaw is multiplied on the right, so it spins the prop about that surface's
        // up direction. At distance 58 it is 406 degrees, in effect 46.
        const Quaternion rotation = korvel::math::LookRotation(DemoPath::RotationAt(p.distance) * Vector3(0, 0, 1), up) *
                                    korvel::math::Euler(0.0f, p.distance * 7.0f, 0.0f);
        Place(engine, root, p.isCrate ? "Crate" : "Cone", p.isCrate ? crate : cone, vertexLit, at, rotation);
    }

    auto ramp = Material::CreateLit(Color::white(), "Demo-Ramp");
    ramp->mainTexture = korvel::TextureKit::Arrows(Color::FromHex(0xE85D75), Color::FromHex(0xFFE8A3), 2, 64);
    Place(engine, root, "Ramp", MeshKit::Ramp(6.0f, 8.0f, 0.0f, 2.2f), ramp, DemoPath::OnPipe(84.0f, 0.0f, 0.0f),
          DemoPath::RotationAt(84.0f));

    // Beacons on the rims: unlit, so they glow the same in light and shade.
    auto beacon = Material::CreateUnlit(Color::FromHex(0xFF3B4E), "Demo-Beacon");
    const MeshPtr block = MeshKit::Box(Vector3(1.2f, 1.2f, 1.2f));
    // The rim as an offset across the pipe: half the flat floor plus the arc length of 80 degrees
    // of wall, about 1.396 times the wall radius. That stops ten degrees short of a quarter turn.
    const float rim = kFloorHalfWidth + kWallRadius * (90.0f - 10.0f) * korvel::math::Deg2Rad;
    // Runs from 30 to 426 in steps of 36, which makes twelve pairs; the next step, 462, would lie
    // past the track's end.
    for (float d = 30.0f; d < kTrackEnd; d += 36.0f) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 up;
            // The 0.6 is half the block's edge of 1.2, so its centre is lifted clear of the
            // surface.
            const Vector3 at = DemoPath::OnPipe(d, side * rim, 0.6f, &up);
            Place(engine, root, "Beacon", block, beacon, at, DemoPath::RotationAt(d));
        }
    }
}

void AddMovingThings(korvel::Engine& engine, const MaterialPtr& vertexLit) {
    // Spinning boost rings standing across the track.
    auto gold = Material::CreateLit(Color::FromHex(0xFFC93C), "Demo-Ring");
    // A little warm light of its own keeps the gold from going dull on the side turned away from
    // the sun.
    gold->emissionColor = Color(0.25f, 0.16f, 0.02f);
    const MeshPtr ring = MeshKit::TorusSegment(4.0f, 0.45f, 0.0f, 360.0f, 20, 6, {Color::white()});
    for (float d : {112.0f, 160.0f, 210.0f}) {
        // The holder carries the place and heading on the track, and the child carries the tilt
        // that stands the ring up. Turning the holder at 60 degrees a second takes the tilted ring
        // round once in six seconds.
        GameObject* holder = engine.CreateGameObject("BoostRing");
        holder->transform()->SetPositionAndRotation(DemoPath::OnPipe(d, 0.0f, 5.0f), DemoPath::RotationAt(d));
        GameObject* spinning = Place(engine, holder->transform(), "Ring", ring, gold, Vector3(0.0f),
                                     korvel::math::Identity(), false);
        // `Place` has just put the ring at the world origin, so the local pose is set again here
        // to bring it to its holder.
        spinning->transform()->SetLocalPosition(Vector3(0.0f));
        spinning->transform()->SetLocalRotation(korvel::math::Euler(90.0f, 0.0f, 0.0f));
        spinning->AddComponent<DemoSpinner>()->degreesPerSecond = 0.0f;
        holder->AddComponent<DemoSpinner>()->degreesPerSecond = 60.0f;
    }

    // A fountain of sparks on a pedestal.
    const Vector3 base = DemoPath::OnPipe(78.0f, -2.5f, 0.0f);
    Place(engine, nullptr, "Pedestal", MeshKit::Cylinder(1.1f, 0.8f, 8, {Color::FromHex(0x7A6C9E)}), vertexLit, base,
          korvel::math::Identity());
    GameObject* fountain = engine.CreateGameObject("Fountain");
    // A turn of -90 degrees about X points the emitter's forward axis straight up. The 0.8 repeats
    // the figure given to the pedestal's cylinder, so the two should change together.
    fountain->transform()->SetPositionAndRotation(base + Vector3(0.0f, 0.8f, 0.0f), korvel::math::Euler(-90.0f, 0.0f, 0.0f));
    auto* sparks = fountain->AddComponent<korvel::ParticleSystem>();
    sparks->main.startLifetime = korvel::MinMaxCurve(1.4f, 2.0f);
    sparks->main.startSpeed = korvel::MinMaxCurve(11.0f, 15.0f);
    sparks->main.startSize = korvel::MinMaxCurve(0.5f, 0.9f);
    sparks->main.startColor = korvel::MinMaxGradient(Color::FromHex(0xFFE66D), Color::FromHex(0xFF8C42));
    sparks->main.gravityModifier = 1.3f;
    sparks->main.simulationSpace = korvel::ParticleSystem::SimulationSpace::World;
    // Well above what is needed: 90 sparks a second living at most 2 seconds make 180, and the
    // opening burst of 40 brings that to about 220.
    sparks->main.maxParticles = 600;
    sparks->emission.rateOverTime = 90.0f;
    sparks->emission.bursts.push_back({0.0f, 40, 1, 0.01f});
    sparks->shape.angle = 14.0f;
    sparks->shape.radius = 0.4f;
    sparks->colorOverLifetime.enabled = true;
    // White at birth leaves the start colour as it is. Alpha holds at full until 60 percent of a
    // spark's life, so one that lives 2 seconds begins to fade after 1.2.
    sparks->colorOverLifetime.color = korvel::Gradient({{Color::white(), 0.0f}, {Color::FromHex(0xFFB3A0), 1.0f}},
                                                       {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});

    // The rider, a little sled with its passenger, and its trail.
    GameObject* rider = engine.CreateGameObject("Rider");
    rider->AddComponent<DemoRider>();
    // As with the rings, the local position set at the end replaces the world origin passed in. At
    // 0.35, half the body's height of 0.7, the sled sits on the rider's origin instead of sinking
    // through it.
    Place(engine, rider->transform(), "Sled", MeshKit::RoundedBox(Vector3(1.8f, 0.7f, 3.0f), 0.3f, 1, {Color::FromHex(0x7B5CD6)}),
          vertexLit, Vector3(0.0f), korvel::math::Identity(), false)
        ->transform()->SetLocalPosition(Vector3(0.0f, 0.35f, 0.0f));
    Place(engine, rider->transform(), "Head", MeshKit::Sphere(0.55f, 8, 5, {Color::FromHex(0xFFD166)}), vertexLit,
          Vector3(0.0f), korvel::math::Identity(), false)
        ->transform()->SetLocalPosition(Vector3(0.0f, 1.25f, -0.2f));
    GameObject* tail = engine.CreateGameObject("Trail", rider->transform());
    // Half the sled's length of 3 behind its middle, so the trail starts at the rear edge.
    tail->transform()->SetLocalPosition(Vector3(0.0f, 0.4f, -1.5f));
    auto* trail = tail->AddComponent<korvel::TrailRenderer>();
    trail->time = 0.7f;
    trail->widthMultiplier = 0.9f;
    // The curve scales the width multiplier, so the ribbon narrows from 0.9 to 0.09 while its
    // alpha falls to zero.
    trail->widthCurve = korvel::AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.1f}});
    trail->colorGradient = korvel::Gradient({{Color::FromHex(0x7FF3FF), 0.0f}, {Color::FromHex(0xC59BFF), 1.0f}},
                                            {{0.9f, 0.0f}, {0.0f, 1.0f}});
    trail->minVertexDistance = 0.5f;

    GameObject* eye = engine.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<korvel::Camera>();
    camera->fieldOfView = 68.0f;
    // Slightly beyond the fog's end at 300, so distant geometry has faded into the fog before the
    // clip plane cuts it off.
    camera->farClipPlane = 320.0f;
    // The camera takes its target from the rider, whose `DemoRider` must already have been added.
    eye->AddComponent<DemoCamera>()->target = rider->GetComponent<DemoRider>();
}

}  // namespace

// Keep these in step with `RegisterDemoScenes`: a name added here also needs a scene registered
// under it.
std::vector<std::string> DemoNames() { return {"render", "ui", "garage", "race", "pickups"}; }

// Only adds the prefix, so "race" becomes "Demo-race"; the name is not checked against the list.
std::string DemoSceneName(std::string_view demo) { return "Demo-" + std::string(demo); }

// The builders are handed over as functions and not called here, so registering by itself builds
// no scene.
void RegisterDemoScenes(korvel::Engine& engine) {
    engine.scenes().Register(DemoSceneName("render"), BuildRenderDemo);
    engine.scenes().Register(DemoSceneName("ui"), BuildUiDemo);
    engine.scenes().Register(DemoSceneName("garage"), BuildGarageDemo);
    engine.scenes().Register(DemoSceneName("race"), BuildRaceDemo);
    engine.scenes().Register(DemoSceneName("pickups"), BuildPickupsDemo);
}

void BuildRenderDemo(korvel::Engine& engine) {
    // These values are global to the shaders rather than held by a material, so they affect
    // whatever is drawn with them, including the UI demo, which calls this builder too.
    korvel::Shader::SetGlobalTexture(korvel::ShaderIds::SkyTexture, MakeSky());
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::FogStart, 50.0f);
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::FogEnd, 300.0f);
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::WorldCurvature, 0.0003f);

    GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform()->SetRotation(korvel::math::Euler(48.0f, 35.0f, 0.0f));
    auto* light = sun->AddComponent<korvel::Light>();
    light->color = Color(1.0f, 0.93f, 0.8f);
    light->intensity = 0.85f;

    // One white material for the vertex-coloured meshes: white leaves their colours untinted, and
    // sharing it lets static batching merge them.
    auto vertexLit = Material::CreateLit(Color::white(), "Demo-VertexColour");
    GameObject* world = engine.CreateGameObject("World");
    AddScenery(engine, world->transform(), vertexLit);
    AddProps(engine, world->transform(), vertexLit);
    AddMovingThings(engine, vertexLit);
    // Has to follow `AddScenery` and `AddProps`, since merging takes the meshes as they stand. The
    // moving things were not put under `world`, so they stay free to move.
    const int batches = korvel::StaticBatching::Combine(world);
    korvel::Log::Info("Render demo ready: ", batches, " merged static buffers");
}

}  // namespace dashvale::demo
