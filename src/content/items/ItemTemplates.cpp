#include "content/items/ItemTemplates.h"

#include "content/items/MeleeRingTemplate.h"
#include "items/MeleeRing.h"

#include <optional>

#include "catalogue/ResourceManager.h"
#include "content/items/ItemEffects.h"
#include "content/items/ItemModels.h"
#include "items/Coin.h"
#include "items/ItemAnimator.h"
#include "items/KeyPickup.h"
#include "items/Magnet.h"
#include "items/MagnetPowerUp.h"
#include "items/WeaponItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/SphereCollider.h"
#include "korvel/render/Color.h"
#include "korvel/render/MeshRenderer.h"
#include "services/GameEffect.h"

namespace dashvale::content::items {
namespace {

using korvel::Color;
using korvel::Vector3;

constexpr float kCoinReach = 1.6f;      ///< units: the trigger volume around a coin
constexpr float kPickupReach = 2.0f;    ///< units: around a key or power-up, which are worth a small swerve
constexpr float kPowerUpScale = 1.25f;  ///< the power-up pickups drawn a little larger than they are built
constexpr float kMagnetTilt = 50.0f;    ///< degrees the worn magnet's poles are raised above its aim
constexpr float kMagnetScale = 1.3f;

korvel::Transform* Node(korvel::Engine& engine, korvel::Transform* parent, const char* name,
                        const Vector3& position = Vector3(0.0f)) {
    korvel::Transform* node = engine.CreateGameObject(name, parent)->transform();
    node->SetLocalPosition(position);
    return node;
}

/// A moving part: never batched, for it turns and bobs.
korvel::MeshRenderer* Look(korvel::Engine& engine, korvel::Transform* parent, const char* name, korvel::MeshPtr mesh,
                           float scale = 1.0f) {
    auto* renderer = engine.CreateGameObject(name, parent)->AddComponent<korvel::MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->sharedMaterial = ItemModels::Shiny();
    renderer->isStatic = false;
    renderer->transform()->SetLocalScale(Vector3(scale));
    return renderer;
}

/// The root of a pickup: its item, its trigger volume and the animator of its graphics node.
template <class T>
T* Pickup(korvel::Engine& engine, const char* name, float reach, korvel::Transform*& graphics) {
    korvel::GameObject* root = engine.CreateTemplate(name);
    T* item = root->AddComponent<T>();
    auto* volume = root->AddComponent<korvel::SphereCollider>();
    volume->SetRadius(reach);
    volume->SetTrigger(true);
    item->collider = volume;
    graphics = Node(engine, root->transform(), "Graphics");
    auto* animator = root->AddComponent<ItemAnimator>();
    animator->pose = graphics;
    item->animator = animator;
    return item;
}

Coin* BuildCoin(korvel::Engine& engine) {
    korvel::Transform* graphics = nullptr;
    Coin* coin = Pickup<Coin>(engine, "Coin", kCoinReach, graphics);
    coin->graphicsHolder = graphics;
    korvel::MeshRenderer* look = Look(engine, graphics, "Look", ItemModels::Coin(), 1.05f);
    ItemAnimator* animator = coin->animator.Get();
    animator->visibilityRenderer = look;
    animator->cycleLength = 1.6f;
    animator->turnPerCycle = 360.0f;
    animator->bobHeight = 0.12f;
    return coin;
}

KeyPickup* BuildKey(korvel::Engine& engine) {
    korvel::Transform* graphics = nullptr;
    KeyPickup* key = Pickup<KeyPickup>(engine, "Key", kPickupReach, graphics);
    korvel::MeshRenderer* look = Look(engine, graphics, "Look", ItemModels::ChestKey(), 1.1f);
    ItemEffects::AddTwinkle(engine, graphics, 1.4f);
    ItemAnimator* animator = key->animator.Get();
    animator->visibilityRenderer = look;
    animator->cycleLength = 2.2f;
    animator->turnPerCycle = 0.0f;
    animator->swayAngle = 25.0f;  // it faces the camera, so it rocks rather than turns
    animator->bobHeight = 0.3f;
    return key;
}

/// A power-up pickup: its emblem inside a ring, facing the camera.
template <class T>
T* BuildPowerUpPickup(korvel::Engine& engine, const char* name, korvel::MeshPtr emblem, Color halo) {
    korvel::Transform* graphics = nullptr;
    T* item = Pickup<T>(engine, name, kPickupReach, graphics);
    graphics->SetLocalScale(Vector3(kPowerUpScale));
    korvel::MeshRenderer* look = Look(engine, graphics, "Emblem", std::move(emblem));
    Look(engine, graphics, "Halo", ItemModels::Halo(halo, 1.35f));
    ItemEffects::AddTwinkle(engine, graphics, 1.3f);
    ItemAnimator* animator = item->animator.Get();
    animator->visibilityRenderer = look;
    animator->cycleLength = 2.0f;
    animator->turnPerCycle = 0.0f;
    animator->swayAngle = 18.0f;
    animator->bobHeight = 0.3f;
    return item;
}

/// The magnet a racer wears: it grows in over the vehicle and swivels on its pivot towards the coins.
MagnetPowerUp* BuildMagnetPowerUp(korvel::Engine& engine) {
    korvel::GameObject* root = engine.CreateTemplate("CoinMagnet");
    auto* magnet = root->AddComponent<MagnetPowerUp>();
    korvel::Transform* graphics = Node(engine, root->transform(), "Graphics");
    korvel::Transform* pivot = Node(engine, graphics, "Pivot", MagnetPowerUp::REST_OFFSET);
    // The poles point where the pivot aims, raised towards the chase camera so the horseshoe reads as one
    // rather than as its edge.
    korvel::Transform* tilt = Node(engine, pivot, "Tilt");
    tilt->SetLocalRotation(korvel::math::Euler(-kMagnetTilt, 0.0f, 0.0f));
    tilt->SetLocalScale(Vector3(kMagnetScale));
    korvel::MeshRenderer* model = Look(engine, tilt, "Model", ItemModels::HorseshoeMagnet(false));
    korvel::Transform* centre = Node(engine, tilt, "CenterPoint", Vector3(0.0f, 0.0f, ItemModels::POLE_REACH + 0.35f));
    ItemEffects::AddMagnetField(engine, centre);
    auto* animator = root->AddComponent<ItemAnimator>();
    animator->pose = graphics;
    animator->turnPerCycle = 0.0f;
    animator->bobHeight = 0.0f;  // the pivot does the moving
    animator->visibilityRenderer = model;
    magnet->graphicsHolder = graphics;
    magnet->pivotTransform = pivot;
    magnet->centerPoint = centre;
    magnet->animator = animator;
    magnet->targetPosition = MagnetPowerUp::REST_OFFSET;
    return magnet;
}

ItemTemplates Build(korvel::Engine& engine) {
    ItemTemplates built;
    built.coin = BuildCoin(engine);
    built.key = BuildKey(engine);
    built.magnetPowerUp = BuildMagnetPowerUp(engine);
    Magnet* magnet = BuildPowerUpPickup<Magnet>(engine, "MagnetPowerUp", ItemModels::HorseshoeMagnet(true),
                                                Color::FromHex(0xFFE066));
    magnet->magnetPowerUp = built.magnetPowerUp;
    built.magnet = magnet;
    built.weapon =
        BuildPowerUpPickup<WeaponItem>(engine, "SwordPowerUp", ItemModels::CrossedSwords(), Color::FromHex(0x6FD8FF));
    built.weapon->weaponSystem = MeleeRingTemplate::For(engine).ring.Get();
    built.coinCollect = ItemEffects::BuildCoinCollect(engine);
    built.keyFlyer = ItemEffects::BuildKeyFlyer(engine);
    return built;
}

}  // namespace

const ItemTemplates& ItemTemplates::For(korvel::Engine& engine) {
    static std::optional<ItemTemplates> cached;
    // Templates die with their engine: a set whose coin is gone (or lives in another engine) is rebuilt.
    const Coin* coin = cached ? cached->coin.Get() : nullptr;
    if (!coin || &coin->engine() != &engine) cached = Build(engine);
    return *cached;
}

void ItemTemplates::AddTo(ResourceManager& resources) const {
    resources.templates.coin = coin;
    resources.templates.key = key;
    resources.templates.powerUps = {korvel::Ref<PowerupItem>(magnet.Get()), korvel::Ref<PowerupItem>(weapon.Get())};
    resources.templates.KeyUI = keyFlyer;
    resources.effects.coinCollect = coinCollect;
}

void AddItemCatalogue(korvel::Engine& engine, ResourceManager& resources) { ItemTemplates::For(engine).AddTo(resources); }

}  // namespace dashvale::content::items
