#pragma once

#include "korvel/core/Ref.h"

namespace korvel {
class Engine;
}

namespace dashvale {
class Coin;
class GameEffect;
class KeyPickup;
class Magnet;
class MagnetPowerUp;
class PowerUp;
class ResourceManager;
class WeaponItem;
}  // namespace dashvale

namespace dashvale::content::items {

/// What the track hands out and how taking it looks: the spinning coin, the chest key, the magnet and weapon
/// pickups (the weapon pickup grants this engine's sword ring), the magnet a racer wears, the collect burst and the key that flies into the counter. Templates
/// live as long as their engine, so they are built once per engine and every game scene's catalogue only
/// points at them.
struct ItemTemplates {
    korvel::Ref<Coin> coin;
    korvel::Ref<KeyPickup> key;
    korvel::Ref<Magnet> magnet;
    korvel::Ref<WeaponItem> weapon;
    korvel::Ref<MagnetPowerUp> magnetPowerUp;
    korvel::Ref<GameEffect> coinCollect;
    korvel::Ref<GameEffect> keyFlyer;

    /// This engine's templates, built on first use.
    static const ItemTemplates& For(korvel::Engine& engine);

    /// Fills the catalogue's `templates.coin`, `templates.key`, `templates.powerUps` (the magnet, then the
    /// weapon), `templates.KeyUI` and `effects.coinCollect`.
    void AddTo(ResourceManager& resources) const;
};

/// `ItemTemplates::For(engine).AddTo(resources)`.
void AddItemCatalogue(korvel::Engine& engine, ResourceManager& resources);

}  // namespace dashvale::content::items
