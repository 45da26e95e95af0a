#pragma once

#include <functional>
#include <optional>
#include <string>

#include "catalogue/ResourceManager.h"
#include "items/Coin.h"
#include "items/ItemAnimator.h"
#include "items/KeyPickup.h"
#include "items/Magnet.h"
#include "items/MagnetPowerUp.h"
#include "items/WeaponItem.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/SphereCollider.h"
#include "racers/PlayerTestContext.h"
#include "vehicles/PawnEffects.h"

namespace dashvale::testing {

/// A stand-in for the sword ring: a weapon system that does nothing but be held.
class HeldWeapon : public PowerUp {
public:
    HeldWeapon() { type = PowerUpType::Weapon; }
};

/// The player in the middle of a race on the straight pipe, with a catalogue that has one clip per pickup
/// sound, a pickup emitter on the player and the camera beside it (so every sound is in range). Pickups are
/// placed by hand and listed by the track as its spawners would.
class ItemTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        The::resources = resources;
        ResourceManager::Sounds& s = resources->sounds;
        for (AudioGroupPtr* slot : {&s.collectCoin, &s.collectCoinWithMagnet, &s.collectChestKey, &s.collectMagnet,
                                    &s.collectSwords, &s.countChestKey}) {
            *slot = std::make_shared<AudioGroup>();
            (*slot)->clipList = {korvel::AudioClip::Create("clip" + std::to_string(clips++),
                                                           std::vector<std::int16_t>(800, 100), 1, 8000)};
        }
        auto* effects = engine.CreateGameObject("Effects", player->transform())->AddComponent<PawnEffects>();
        effects->pickupAudioSource = engine.CreateGameObject("Pickup", effects->transform())->AddComponent<korvel::AudioSource>();
        player->effects = effects;
        player->graphicsHolder = engine.CreateGameObject("GraphicsHolder", player->transform())->transform();
        cameraLink = Var::links.cameraPosition;
        Var::links.cameraPosition = [] { return std::optional<korvel::Vector3>(korvel::Vector3(0.0f)); };
    }

    void TearDown() override {
        Var::links.cameraPosition = cameraLink;
        The::resources = nullptr;
        PlayerTest::TearDown();
    }

    /// An item of type `T` with its trigger volume at a world point, under `parent` when given.
    template <class T>
    T& Place(const korvel::Vector3& at, korvel::Transform* parent = nullptr) {
        korvel::GameObject* object = engine.CreateGameObject("Item", parent);
        object->transform()->SetPosition(at);
        T* item = object->AddComponent<T>();
        auto* volume = object->AddComponent<korvel::SphereCollider>();
        volume->SetTrigger(true);
        item->collider = volume;
        return *item;
    }
    Coin& PlaceCoin(const korvel::Vector3& at) {
        Coin& coin = Place<Coin>(at);
        track->coins.push_back(&coin);
        return coin;
    }
    KeyPickup& PlaceKey(const korvel::Vector3& at) {
        KeyPickup& key = Place<KeyPickup>(at);
        track->keys.push_back(&key);
        return key;
    }
    template <class T>
    T& PlacePowerUp(int pieceIndex) {
        T& item = Place<T>(korvel::Vector3(0.0f, 2.0f, 10.0f + 40.0f * static_cast<float>(pieceIndex)));
        item.parentTrackPiece = &Piece(pieceIndex);
        track->powerUps.push_back(&item);
        return item;
    }

    /// The magnet a racer wears, as a template: a pivot above the vehicle with the coins' centre point before it.
    MagnetPowerUp* MagnetTemplate() {
        korvel::GameObject* root = engine.CreateTemplate("Magnet");
        auto* magnet = root->AddComponent<MagnetPowerUp>();
        korvel::Transform* graphics = engine.CreateGameObject("Graphics", root->transform())->transform();
        korvel::Transform* pivot = engine.CreateGameObject("Pivot", graphics)->transform();
        pivot->SetLocalPosition(MagnetPowerUp::REST_OFFSET);
        korvel::Transform* centre = engine.CreateGameObject("Centre", pivot)->transform();
        centre->SetLocalPosition(korvel::Vector3(0.0f, 0.0f, 1.0f));
        auto* animator = root->AddComponent<ItemAnimator>();
        animator->pose = graphics;
        magnet->graphicsHolder = graphics;
        magnet->pivotTransform = pivot;
        magnet->centerPoint = centre;
        magnet->animator = animator;
        return magnet;
    }
    PowerUp* RingTemplate() { return engine.CreateTemplate("Ring")->AddComponent<HeldWeapon>(); }

    /// The player wears a magnet made from `MagnetTemplate`.
    MagnetPowerUp& GiveMagnet() {
        player->SetMagnet(MagnetTemplate());
        return *MagnetPowerUp::HeldBy(*player);
    }

    /// The sound group whose clip the pickup emitter played last, by name; empty for none.
    std::string PickupSoundPlayed() const {
        const korvel::AudioSource* source = player->effects->pickupAudioSource.Get();
        const ResourceManager::Sounds& s = resources->sounds;
        const std::pair<const AudioGroupPtr*, const char*> groups[] = {
            {&s.collectCoin, "collectCoin"},       {&s.collectCoinWithMagnet, "collectCoinWithMagnet"},
            {&s.collectChestKey, "collectChestKey"}, {&s.collectMagnet, "collectMagnet"},
            {&s.collectSwords, "collectSwords"}};
        for (const auto& [group, name] : groups) {
            if (*group && !(*group)->clipList.empty() && source->clip == (*group)->clipList.front()) return name;
        }
        return {};
    }

    /// What the pawn's path frame sees `ahead` units in front of it along the track, `up` above the centre line.
    korvel::Vector3 Ahead(float ahead, float up = 1.0f) const {
        const korvel::Transform* frame = player->pathSpace.Get();
        return frame->position() + frame->forward() * ahead + frame->up() * up;
    }

    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
    ResourceManager* resources = nullptr;
    std::function<std::optional<korvel::Vector3>()> cameraLink;
    int clips = 0;
};

}  // namespace dashvale::testing
