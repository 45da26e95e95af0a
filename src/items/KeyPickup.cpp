/*
 * Banks a chest key for the player, in the race's count and in the save, then sends it to the
 * on-screen key counter. `Collect` updates both counts before it calls the base, so that
 * `CollectSequence` finds the new total when it picks the counter slot. Once the race's count
 * reaches the tuned cap, the track is told to hide its keys.
 */
#include "items/KeyPickup.h"

#include <algorithm>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "save/Var.h"
#include "services/ObjectPooling.h"
#include "track/Track.h"
#include "ui/GameUI.h"
#include "ui/KeysUI.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnEffects.h"
#include "world/World.h"

namespace dashvale {

void KeyPickup::Collect(Pawn& pawn) {
    if (!IsPlayer(pawn)) return;
    GameLogic* gameLogic = The::gameLogic.Get();
    if (gameLogic) gameLogic->keysCollected += 1;
    int& saved = Var::gameSaveData.keyCount;
    // Clamping before the increment caps the result at `MAX_KEYS`: 1 held becomes 2, while 3 held
    // is cut to 2 and comes back as 3.
    saved = std::min(saved, MAX_KEYS - 1) + 1;
    Item::Collect(pawn);
    if (const ResourceManager* resources = The::resources.Get()) {
        if (PawnEffects* effects = pawn.effects.Get()) effects->PlayPickupSound(resources->sounds.collectChestKey);
        ObjectPooling* pool = ObjectPooling::Instance.Get();
        if (const GameEffect* burst = resources->effects.coinCollect.Get(); pool && burst) {
            pool->GetEffectObject(burst, transform()->position());
        }
    }
    PickupImpulse();
    korvel::Log::Debug("Picked up a chest key: ", gameLogic ? gameLogic->keysCollected : 0, " this race, ", saved,
                       " held");
    if (gameLogic && gameLogic->keysCollected >= GameConfigSource::Current().keyCollectCapOnTrack) {
        const World* world = The::world.Get();
        if (Track* track = world ? world->track.Get() : nullptr) track->HideAllKeys();
    }
}

korvel::Routine KeyPickup::CollectSequence(korvel::Ref<Pawn>) {
    const korvel::Vector3 from = transform()->position();
    co_await korvel::NextFrame{};
    const GameUI* gameUI = The::gameUI.Get();
    if (KeysUI* keys = gameUI ? gameUI->keys.Get() : nullptr) {
        // The slot index counts from zero, hence the count less one: the second key held flies to
        // slot 1.
        keys->KeyAddAnimation(from, Var::gameSaveData.keyCount - 1, true);
    }
    gameObject()->SetActive(false);
}

}  // namespace dashvale
