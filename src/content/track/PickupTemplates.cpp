#include "content/track/PickupTemplates.h"

#include "content/track/TrackLook.h"
#include "content/vehicles/RacerKit.h"
#include "items/Coin.h"
#include "items/KeyPickup.h"
#include "items/PowerupItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshKit.h"
#include "racers/Opponent.h"
#include "racers/Player.h"

namespace dashvale::track {

namespace {

using korvel::Color;
using korvel::MeshKit;
using korvel::Vector3;

korvel::Matrix4 At(const Vector3& offset, const korvel::Quaternion& rotation = korvel::math::Identity()) {
    return glm::translate(korvel::Matrix4(1.0f), offset) * glm::mat4_cast(rotation);
}

korvel::MeshPtr CoinMesh() {
    const korvel::MeshPtr disc = MeshKit::Cylinder(1.0f, 0.3f, 14, {Color::FromHex(0xFFC629)});
    const korvel::MeshPtr face = MeshKit::Cylinder(0.6f, 0.34f, 10, {Color::FromHex(0xFFE680)});
    const korvel::Quaternion upright = korvel::math::Euler(90.0f, 0.0f, 0.0f);
    return MeshKit::Merge({{disc.get(), At({0.0f, 0.0f, -0.15f}, upright)},
                           {face.get(), At({0.0f, 0.0f, -0.17f}, upright)}},
                          "Coin");
}

korvel::MeshPtr KeyMesh() {
    const Color gold = Color::FromHex(0xFFB300);
    const korvel::MeshPtr ring = MeshKit::TorusSegment(0.7f, 0.22f, 0.0f, 360.0f, 12, 6, {gold});
    const korvel::MeshPtr shaft = MeshKit::Box({0.3f, 1.8f, 0.3f}, {gold});
    const korvel::MeshPtr tooth = MeshKit::Box({0.6f, 0.25f, 0.3f}, {gold});
    const korvel::Quaternion upright = korvel::math::Euler(90.0f, 0.0f, 0.0f);
    return MeshKit::Merge({{ring.get(), At({0.0f, 0.9f, 0.0f}, upright)},
                           {shaft.get(), At({0.0f, -0.3f, 0.0f})},
                           {tooth.get(), At({0.35f, -0.9f, 0.0f})},
                           {tooth.get(), At({0.35f, -0.5f, 0.0f})}},
                          "Key");
}

korvel::MeshPtr PowerUpMesh(const Color& color) {
    const korvel::MeshPtr orb = MeshKit::Sphere(1.1f, 12, 8, {color, true});
    const korvel::MeshPtr halo = MeshKit::TorusSegment(1.5f, 0.15f, 0.0f, 360.0f, 16, 5, {Color::white()});
    return MeshKit::Merge({{orb.get(), At(Vector3(0.0f))}, {halo.get(), At(Vector3(0.0f))}}, "PowerUp");
}

template <class T>
T* Pickup(korvel::Engine& engine, const char* name, const korvel::MeshPtr& mesh) {
    korvel::GameObject* root = engine.CreateTemplate(name);
    TrackLook::AddMesh(*root, "Look", mesh, TrackLook::Glow())->transform()->SetLocalScale(Vector3(1.3f));
    return root->AddComponent<T>();
}

template <class T>
T* Racer(korvel::Engine& engine, const char* name) {
    // Bare: the racer is dressed with a vehicle and riders from the catalogue when it is spawned.
    korvel::GameObject* root = engine.CreateTemplate(name);
    korvel::GameObject* holder = engine.CreateGameObject("GraphicsHolder", root->transform());
    T* racer = root->AddComponent<T>();
    racer->graphicsHolder = holder->transform();
    content::EquipRacer(engine, *racer);
    return racer;
}

}  // namespace

PickupTemplates PickupTemplates::Build(korvel::Engine& engine) {
    PickupTemplates built;
    built.coin = Pickup<Coin>(engine, "Coin", CoinMesh());
    built.key = Pickup<KeyPickup>(engine, "Key", KeyMesh());
    PowerupItem* magnet = Pickup<PowerupItem>(engine, "MagnetPowerUp", PowerUpMesh(Color::FromHex(0xFF3D6E)));
    magnet->powerUpType = PowerUp::PowerUpType::Magnet;
    PowerupItem* weapon = Pickup<PowerupItem>(engine, "SwordPowerUp", PowerUpMesh(Color::FromHex(0x3DA9FF)));
    weapon->powerUpType = PowerUp::PowerUpType::Weapon;
    built.powerUps = {magnet, weapon};
    built.player = Racer<Player>(engine, "Player");
    built.opponent = Racer<Opponent>(engine, "Opponent");
    return built;
}

}  // namespace dashvale::track
