/*
 * Assembles the racers' templates, purses, team colours, crown and effects for an engine, and
 * copies them into a scene's resource catalogue. FillPawnLooks asks For for the cached set, Build
 * makes it when there is none to reuse, and AddTo hands it over. Inside Build the vehicles and
 * riders must be listed before the shop data is applied, because that step edits those items and
 * fills the reward track by looking up names in the two lists.
 */
#include "content/vehicles/PawnLooks.h"

#include <memory>
#include <optional>

#include "catalogue/ResourceManager.h"
#include "content/vehicles/InventoryData.h"
#include "content/vehicles/ModelKit.h"
#include "content/vehicles/PurseTemplates.h"
#include "content/vehicles/RacerKit.h"
#include "content/vehicles/RiderTemplates.h"
#include "content/vehicles/VehicleTemplates.h"
#include "items/CurrencyInventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/ui/UiSprites.h"
#include "services/GameEffect.h"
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
    // The deleter does nothing, so dropping the last shared_ptr leaves the template to its engine.
    // It also means that holding one does not keep the template alive once the engine is gone.
    return std::shared_ptr<T>(item, [](T*) {});
}

// Unlike the templates, these skins are owned by their shared_ptr, so a catalogue that copies the
// list keeps them alive.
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

// Appends each item whose object bears the name: no match adds nothing, and several matches add
// them all.
template <class Item>
void AddRewardItem(const std::vector<std::shared_ptr<Item>>& items, const std::string& name,
                   std::vector<std::shared_ptr<InventoryItem>>& track) {
    for (const auto& item : items) {
        if (item->gameObject()->name == name) track.push_back(item);
    }
}

/// What the shop data says of every vehicle and rider, and the reward track it lists.
void ApplyShopData(PawnLooks& looks) {
    // The shop data is written through these pointers, so the changes show in looks.vehicles and
    // looks.riders with nothing to copy back.
    std::vector<InventoryItem*> items;
    for (const auto& vehicle : looks.vehicles) items.push_back(vehicle.get());
    for (const auto& rider : looks.riders) items.push_back(rider.get());
    // The outer loop follows the returned names, which keeps the track in earning order. Vehicles
    // are tried before riders, so a name found in both lists would enter the track twice, vehicle
    // first.
    for (const std::string& name : ApplyInventoryData(BuiltInInventoryData(), items)) {
        AddRewardItem(looks.vehicles, name, looks.rewardItems);
        AddRewardItem(looks.riders, name, looks.rewardItems);
    }
}

PawnLooks Build(korvel::Engine& engine) {
    const ModelKit kit(engine);
    PawnLooks looks;
    const korvel::UiSprites& sprites = korvel::UiSprites::Builtin();
    for (PawnSkin* skin : BuildVehicleTemplates(kit)) {
        skin->previewImage = sprites.Get("vehicle");
        looks.vehicles.push_back(Listed(skin));
    }
    for (CharSkin* skin : BuildRiderTemplates(kit)) {
        skin->previewImage = sprites.Get("rider");
        looks.riders.push_back(Listed(skin));
    }
    ApplyShopData(looks);
    looks.coinPurse = Listed(BuildCoinPurse(kit));
    looks.gemPurse = Listed(BuildGemPurse(kit));
    looks.teams = BuildTeamSkins();
    looks.crown = BuildCrownTemplate(kit);
    looks.wreck = BuildWreckEffect(engine);
    looks.poof = BuildPoofEffect(engine);
    return looks;
}

}  // namespace

RewardObject* BuildCrownTemplate(const ModelKit& kit) {
    korvel::GameObject* root = kit.engine().CreateTemplate("Crown");
    auto* crown = root->AddComponent<RewardObject>();
    // The visible parts hang from this node, which is also the crown's animator, so moving it
    // leaves the root's own pose alone.
    korvel::Transform* pose = kit.Node(root->transform(), "CrownPose", Vector3(0.0f, 0.5f, 0.0f));
    crown->animator = pose;
    kit.Part(pose, "Band", MeshKit::Cylinder(0.32f, 0.18f, 10, {palette::Gold}), Vector3(0.0f));
    constexpr int kPoints = 5;
    for (int i = 0; i < kPoints; ++i) {
        // Five points stand 360 / 5 = 72 degrees apart. For i = 1 the offset of 0.27 along z turns
        // into about 0.257 sideways and 0.083 along z.
        const float angle = static_cast<float>(i) * 360.0f / kPoints;
        const Vector3 at = korvel::math::Euler(0.0f, angle, 0.0f) * Vector3(0.0f, 0.18f, 0.27f);
        kit.Part(pose, "Point", MeshKit::Cone(0.09f, 0.22f, 5, {palette::Gold}), at);
        // Jewels alternate by the parity of i: red for 1 and 3, sky for 0, 2 and 4, so the sky
        // ones at 4 and 0 are neighbours. At 0.33 from the axis they sit further out than the
        // points at 0.27.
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

const PawnLooks& PawnLooks::For(korvel::Engine& engine) {
    static std::optional<PawnLooks> cached;
    // Templates die with their engine: looks whose crown is gone (or lives in another engine) are rebuilt.
    const RewardObject* crown = cached ? cached->crown.Get() : nullptr;
    // The crown stands for the whole set, since Build makes everything together. The null test
    // must come first, as there is no crown to ask for its engine on the first call. Assigning
    // overwrites the single cached set in place, so a reference returned earlier then shows the
    // new engine's looks.
    if (!crown || &crown->engine() != &engine) cached = Build(engine);
    return *cached;
}

// Assigns instead of appending, so a second call does not double the lists. The lists are copied
// but their pointers lead to the same items, so a change made to an item through one catalogue
// shows in the others.
void PawnLooks::AddTo(ResourceManager& resources) const {
    resources.allSkins = vehicles;
    resources.allCharSkins = riders;
    resources.teamSkins = teams;
    resources.rewardItems = rewardItems;
    resources.templates.coinPounch = coinPurse;
    resources.templates.gemPounch = gemPurse;
    resources.userNames = RacerNames();
    resources.templates.crownPawnReward = crown;
    resources.effects.explosion = wreck;
    resources.effects.pawnExplosion = poof;
}

// These are the template objects' names, the same key AddRewardItem matches on, in the order the
// vehicles were built.
std::vector<std::string> PawnLooks::VehicleNames() const {
    std::vector<std::string> names;
    for (const auto& vehicle : vehicles) names.push_back(vehicle->gameObject()->name);
    return names;
}

std::vector<std::string> PawnLooks::RewardItemNames() const {
    std::vector<std::string> names;
    for (const auto& item : rewardItems) names.push_back(item->gameObject()->name);
    return names;
}

void FillPawnLooks(korvel::Engine& engine, ResourceManager& resources) { PawnLooks::For(engine).AddTo(resources); }

}  // namespace dashvale::content
