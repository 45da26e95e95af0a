/*
 * Turns marker components into pickups. Each Spawn looks its template up in the resource manager,
 * gives null when there is none, and creates the object at the marker's position with an identity
 * rotation. Coins and power-ups go through InstantiateObject, which hides the marker. Keys and
 * power-ups are also entered in the owning track's lists.
 */
#include "props/ObjectSpawner.h"

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/The.h"
#include "items/KeyPickup.h"
#include "items/PowerupItem.h"
#include "korvel/core/Engine.h"
#include "korvel/math/Random.h"
#include "save/Var.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "world/World.h"

namespace dashvale {

namespace {

/// The track the spawner's content lies on; the world's while a content is shown on its own.
Track* OwningTrack(const korvel::Component& spawner) {
    // A track among the spawner's parents wins over the world's. The result can be null, so
    // callers check it before adding to a list.
    if (Track* track = spawner.GetComponentInParent<Track>()) return track;
    World* world = The::world.Get();
    return world ? world->track.Get() : nullptr;
}

// An empty template reference gives null here, which the spawners take as nothing to create.
template <class T>
const korvel::GameObject* ObjectOf(const korvel::Ref<T>& templateRef) {
    const T* found = templateRef.Get();
    return found ? found->gameObject() : nullptr;
}

}  // namespace

korvel::GameObject* ObjectSpawner::InstantiateObject(const korvel::GameObject* original,
                                                     const korvel::Vector3& position,
                                                     const korvel::Quaternion& rotation, korvel::Transform* parent) {
    if (!parent) parent = transform()->parent();
    // The marker is switched off, not destroyed, so the power-up spawner can still search its own
    // parents after this call.
    gameObject()->SetActive(false);
    return engine().Instantiate(original, position, rotation, parent);
}

korvel::GameObject* CurrencyObjectSpawner::Spawn(korvel::Transform* parent) {
    const ResourceManager* resources = The::resources.Get();
    const korvel::GameObject* coin = resources ? ObjectOf(resources->templates.coin) : nullptr;
    if (!coin) return nullptr;
    return InstantiateObject(coin, transform()->position(), korvel::math::Identity(), parent);
}

korvel::GameObject* KeyObjectSpawner::Spawn(korvel::Transform* parent) {
    // The key level itself counts as reached: with a level of 5 set, 4 gives no key and 5 does.
    if (Var::gameSaveData.levelPack.overallLevel < GameConfigSource::Current().keySpawnLevel) return nullptr;
    const ResourceManager* resources = The::resources.Get();
    const korvel::GameObject* key = resources ? ObjectOf(resources->templates.key) : nullptr;
    if (!key) return nullptr;
    // Unlike the other spawners the marker stays: only the key is added beside it.
    korvel::GameObject* created = engine().Instantiate(key, transform()->position(), korvel::math::Identity(),
                                                       parent ? parent : transform()->parent());
    if (Track* track = OwningTrack(*this)) track->keys.push_back(created->GetComponent<KeyPickup>());
    return created;
}

korvel::GameObject* PowerUpObjectSpawner::Spawn(korvel::Transform* parent) {
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return nullptr;
    const auto& candidates = resources->templates.powerUps;
    const PowerupItem* chosen = nullptr;
    if (powerup == SpawnPowerupType::Random) {
        if (candidates.empty()) return nullptr;
        // The upper end is left out of the range, so three candidates give an index from 0 to 2.
        // If the drawn reference is empty, nothing is created.
        chosen =
            candidates[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(candidates.size())))].Get();
    } else {
        for (const auto& candidate : candidates) {
            // The two enums are compared by number, so the values of `SpawnPowerupType` have to
            // stay in step with the item's own type. The first match in the list wins.
            if (candidate && static_cast<int>(candidate->type) == static_cast<int>(powerup)) {
                chosen = candidate.Get();
                break;
            }
        }
    }
    if (!chosen) return nullptr;
    korvel::GameObject* created =
        InstantiateObject(chosen->gameObject(), transform()->position(), korvel::math::Identity(), parent);
    auto* item = created->GetComponent<PowerupItem>();
    // Without the item component the object is still returned, but it gets no track piece and no
    // entry in the track's list.
    if (!item) return created;
    item->parentTrackPiece = GetComponentInParent<TrackPiece>();
    if (Track* track = OwningTrack(*this)) track->powerUps.push_back(item);
    return created;
}

}  // namespace dashvale
