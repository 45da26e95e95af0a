#include "content/vehicles/PawnLooks.h"

#include <memory>

#include "catalogue/ResourceManager.h"
#include "content/vehicles/ModelKit.h"
#include "content/vehicles/RacerKit.h"
#include "content/vehicles/RiderTemplates.h"
#include "content/vehicles/VehicleTemplates.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/RewardObject.h"
#include "vehicles/TeamSkin.h"

namespace dashvale::content {

using korvel::Color;
using korvel::MeshKit;
using korvel::Vector3;

namespace {

/// Templates live as long as the engine, so the catalogue's lists only point at them.
template <class T>
std::shared_ptr<T> Listed(T* item) {
    return std::shared_ptr<T>(item, [](T*) {});
}

std::vector<std::shared_ptr<TeamSkin>> BuildTeamSkins() {
    // The player's colour comes first; the rest are for the opponents and must stay apart from it and each other.
    const Color colours[] = {palette::Sky,    palette::Red,  palette::Mint, palette::Yellow,
                             palette::Purple, palette::Orange, palette::Pink, Color::FromHex(0x9BE15D),
                             Color::FromHex(0x2EC4B6), Color::FromHex(0xF25F5C)};
    std::vector<std::shared_ptr<TeamSkin>> skins;
    for (const Color& colour : colours) {
        auto skin = std::make_shared<TeamSkin>();
        skin->material = korvel::Material::CreateLit(colour, "Team");
        skin->color = colour;
        skins.push_back(std::move(skin));
    }
    return skins;
}

}  // namespace

RewardObject* BuildCrownTemplate(const ModelKit& kit) {
    korvel::GameObject* root = kit.engine().CreateTemplate("Crown");
    auto* crown = root->AddComponent<RewardObject>();
    korvel::Transform* pose = kit.Node(root->transform(), "CrownPose", Vector3(0.0f, 0.5f, 0.0f));
    crown->animator = pose;
    kit.Part(pose, "Band", MeshKit::Cylinder(0.32f, 0.18f, 10, {palette::Gold}), Vector3(0.0f));
    constexpr int kPoints = 5;
    for (int i = 0; i < kPoints; ++i) {
        const float angle = static_cast<float>(i) * 360.0f / kPoints;
        const Vector3 at = korvel::math::Euler(0.0f, angle, 0.0f) * Vector3(0.0f, 0.18f, 0.27f);
        kit.Part(pose, "Point", MeshKit::Cone(0.09f, 0.22f, 5, {palette::Gold}), at);
        kit.Part(pose, "Jewel", MeshKit::Sphere(0.05f, 6, 4, {i % 2 ? palette::Red : palette::Sky}),
                 korvel::math::Euler(0.0f, angle, 0.0f) * Vector3(0.0f, 0.09f, 0.33f));
    }
    return crown;
}

std::vector<std::string> RacerNames() {
    return {"Zoomer",     "Slippy",    "Captain Drift", "Noodle",     "Pickle",    "Turbo Tom",  "Wobbles",
            "Snowflake",  "Dizzy",     "Rocket Rita",   "Bumper",     "Mr Skid",   "Lightning",  "Bonkers",
            "Jellybean",  "Flash Pat", "Grumpy Gus",    "Tiny Titan", "Speedy",    "Doodle",     "Pancake",
            "Sir Slide",  "Whizz",     "Blizzard",      "Goober",     "Nacho",     "Zigzag",     "Pebbles",
            "Marshmallow", "Kiwi",     "Big Wheel",     "Rascal",     "Popcorn",   "Skipper",    "Yeti",
            "Fizz",       "Waffles",   "Tornado",       "Sprinkles",  "Dash"};
}

void FillPawnLooks(korvel::Engine& engine, ResourceManager& resources) {
    const ModelKit kit(engine);
    if (resources.allSkins.empty()) {
        for (PawnSkin* skin : BuildVehicleTemplates(kit)) resources.allSkins.push_back(Listed(skin));
    }
    if (resources.allCharSkins.empty()) {
        for (CharSkin* skin : BuildRiderTemplates(kit)) resources.allCharSkins.push_back(Listed(skin));
    }
    if (resources.teamSkins.empty()) resources.teamSkins = BuildTeamSkins();
    if (resources.userNames.empty()) resources.userNames = RacerNames();
    if (!resources.templates.crownPawnReward) resources.templates.crownPawnReward = BuildCrownTemplate(kit);
    FillRacerEffects(engine, resources);
}

}  // namespace dashvale::content
