/*
 * Sets up the showroom scene in one call: sky and fog globals, a sun, the stage, the vehicles and
 * the camera. The catalogue is filled before the vehicles are made, because its skins, teams and
 * characters are what they are built from. Each vehicle is instantiated, set up with a team, given
 * riders and then posed; the first one also gets the winning pose and the crown.
 */
#include "content/demo/GarageDemo.h"

#include <string>

#include "catalogue/ResourceManager.h"
#include "content/vehicles/ModelKit.h"
#include "content/vehicles/PawnLooks.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/render/Light.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/Shader.h"
#include "korvel/render/TextureKit.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/RewardObject.h"
#include "vehicles/RiderAnimator.h"
#include "vehicles/TeamSkin.h"

namespace dashvale::demo {

using korvel::Color;
using korvel::Vector3;

namespace {

constexpr int kPerRow = 3;
constexpr float kSpacing = 3.4f;  ///< units between vehicles in a row
constexpr float kRowDepth = 4.2f;

// riders[i] must be the one seated in charSkinHolders[i], since the seat supplies the animation
// offset, and there may be no more riders than holders. A rider without a skeleton or animator is
// left as it is.
void PoseRiders(const PawnSkin& vehicle, const std::vector<CharSkin*>& riders, bool winner) {
    for (std::size_t i = 0; i < riders.size(); ++i) {
        RiderAnimator* animator = riders[i]->skeleton ? riders[i]->skeleton->animator.Get() : nullptr;
        if (!animator) continue;
        animator->SetInteger(Pawn::POSTURE_ID, static_cast<int>(vehicle.characterPosition));
        animator->SetFloat(Pawn::CYCLE_OFFSET_FLOAT, vehicle.charSkinHolders[i].animationOffset);
        if (winner) animator->SetTrigger(Pawn::WIN_TRIGGER);
    }
}

void AddFloor(const content::ModelKit& kit) {
    korvel::Transform* stage = kit.Node(nullptr, "Stage", Vector3(0.0f));
    kit.Part(stage, "Floor", korvel::MeshKit::Cylinder(14.0f, 0.3f, 24, {Color::FromHex(0xB7A6F2)}), Vector3(0.0f, -0.3f, 0.0f));
    kit.Part(stage, "Ring", korvel::MeshKit::TorusSegment(14.0f, 0.25f, 0.0f, 360.0f, 48, 6, {Color::FromHex(0xFFC93C)}),
             Vector3(0.0f, -0.05f, 0.0f));
    // Six plinths in two rows of three: index 0 stands at x -3.4, z 2.1 and index 5 at x 3.4, z
    // -2.1.
    for (int i = 0; i < kPerRow * 2; ++i) {
        const float x = (static_cast<float>(i % kPerRow) - 1.0f) * kSpacing;
        const float z = i < kPerRow ? kRowDepth * 0.5f : -kRowDepth * 0.5f;
        kit.Part(stage, "Plinth", korvel::MeshKit::Cylinder(1.45f, 0.06f, 16, {Color::FromHex(0xF4F0FF)}), Vector3(x, -0.02f, z));
    }
}

}  // namespace

void BuildGarageDemo(korvel::Engine& engine) {
    korvel::Gradient sky({{Color::FromHex(0xFFE3C7), 0.0f}, {Color::FromHex(0xB9CBF2), 0.5f}, {Color::FromHex(0x6FA8EA), 1.0f}},
                         {{1.0f, 0.0f}, {1.0f, 1.0f}});
    korvel::Shader::SetGlobalTexture(korvel::ShaderIds::SkyTexture, korvel::TextureKit::VerticalGradient(sky, 256));
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::FogStart, 60.0f);
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::FogEnd, 200.0f);
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::WorldCurvature, 0.0f);

    korvel::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform()->SetRotation(korvel::math::Euler(50.0f, 150.0f, 0.0f));
    auto* light = sun->AddComponent<korvel::Light>();
    light->color = Color(1.0f, 0.95f, 0.86f);
    light->intensity = 0.9f;

    ResourceManager& looks = *engine.CreateGameObject("Catalogue")->AddComponent<ResourceManager>();
    content::FillPawnLooks(engine, looks);
    const content::ModelKit kit(engine);
    AddFloor(kit);

    for (std::size_t i = 0; i < looks.allSkins.size(); ++i) {
        const int column = static_cast<int>(i) % kPerRow;
        const bool front = static_cast<int>(i) < kPerRow;
        // Vehicles fill the row nearer the camera first, so index 0 stands at x 3.4, z -2.1 and
        // index 4 at x 0, z 2.1. The order differs from the plinth loop, but the spots are the
        // same.
        const Vector3 at((1.0f - static_cast<float>(column)) * kSpacing, 0.0f, front ? -kRowDepth * 0.5f : kRowDepth * 0.5f);
        PawnSkin* vehicle = engine.Instantiate(looks.allSkins[i].get(), at, korvel::math::Euler(0.0f, 205.0f, 0.0f));
        // Teams and riders wrap round when there are more vehicles than entries, so both lists
        // need at least one entry.
        const TeamSkin* team = looks.teamSkins[i % looks.teamSkins.size()].get();
        vehicle->Setup(nullptr, team);
        const CharSkin* rider = looks.allCharSkins[i % looks.allCharSkins.size()].get();
        const std::vector<CharSkin*> seated = vehicle->SeatCharSkins(rider, nullptr, team);
        PoseRiders(*vehicle, seated, i == 0);
        // Each link to the head bone is checked before it is followed; if one is absent, the
        // leader goes without a crown.
        if (i == 0 && !seated.empty() && seated[0]->skeleton && seated[0]->skeleton->bones.headCenter) {
            // Hung from the head bone, the crown moves with the rider's animation.
            RewardObject* crown = engine.Instantiate(looks.templates.crownPawnReward.Get(), seated[0]->skeleton->bones.headCenter.Get());
            crown->transform()->SetLocalPosition(Vector3(0.0f, 0.12f, 0.0f));
            crown->SetTrigger(Pawn::ENABLE_TRIGGER);
        }
    }

    korvel::GameObject* eye = engine.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<korvel::Camera>();
    camera->fieldOfView = 40.0f;
    camera->farClipPlane = 300.0f;
    const Vector3 from(0.0f, 5.0f, -11.5f);
    const Vector3 to(0.0f, 0.6f, 0.0f);
    // The view tilts down by about 21 degrees, since it drops 4.4 units over 11.5.
    eye->transform()->SetPositionAndRotation(from, korvel::math::LookRotation(to - from));
    korvel::Log::Info("Garage demo ready: ", looks.allSkins.size(), " vehicles");
}

}  // namespace dashvale::demo
