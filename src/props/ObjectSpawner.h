#pragma once

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace korvel {
class GameObject;
class Transform;
}  // namespace korvel

namespace dashvale {

/// A marker inside a content that is replaced by a pickup when the content is created.
class ObjectSpawner : public korvel::Component {
public:
    /// Creates the object under `parent` (the content's "SpawnedContent" holder); none when nothing is made.
    virtual korvel::GameObject* Spawn(korvel::Transform* parent) = 0;

    /// The shared spawning step: hides the marker and instantiates `original` under `parent`, or under the
    /// marker's own parent when none is given.
    korvel::GameObject* InstantiateObject(const korvel::GameObject* original, const korvel::Vector3& position,
                                          const korvel::Quaternion& rotation, korvel::Transform* parent);

protected:
    ObjectSpawner() = default;
    ObjectSpawner(const ObjectSpawner&) = default;
};

/// Replaced by a coin.
class CurrencyObjectSpawner : public ObjectSpawner {
public:
    korvel::GameObject* Spawn(korvel::Transform* parent) override;
};

/// Replaced by a chest key once the player has reached the key level; the marker itself stays.
class KeyObjectSpawner : public ObjectSpawner {
public:
    korvel::GameObject* Spawn(korvel::Transform* parent) override;
};

/// Replaced by a power-up of the given kind, or of any kind.
class PowerUpObjectSpawner : public ObjectSpawner {
public:
    enum class SpawnPowerupType { Random = 0, Weapon = 1, Magnet = 2 };

    SpawnPowerupType powerup = SpawnPowerupType::Random;

    korvel::GameObject* Spawn(korvel::Transform* parent) override;
};

}  // namespace dashvale
