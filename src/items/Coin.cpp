/*
 * Pays out a coin that is either driven through or pulled in by a magnet. Both paths end in
 * Collect, whose collected flag makes the payment happen once. The pull is a coroutine that moves
 * the coin frame by frame and calls Collect at the end of the flight.
 */
#include "items/Coin.h"

#include <cmath>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "items/ItemAnimator.h"
#include "items/MagnetPowerUp.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/Collider.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "services/ObjectPooling.h"
#include "vehicles/PawnEffects.h"

namespace dashvale {
namespace {

// A missing group and a group without clips both count as having no sound.
bool HasClip(const AudioGroupPtr& group) { return group && !group->clipList.empty(); }

}  // namespace

const int Coin::ANIM_OFFSET_FLOAT = ItemAnimator::ANIM_OFFSET_FLOAT;

void Coin::Awake() {
    if (ItemAnimator* anim = animator.Get()) {
        // Only the fraction of a cycle is kept: z = 100 gives 1.5, hence a phase of 0.5.
        anim->SetFloat(ANIM_OFFSET_FLOAT, std::fmod(transform()->localPosition().z * ANIM_OFFSET_PER_UNIT, 1.0f));
    }
}

void Coin::Collect(Pawn& pawn) {
    if (collected) return;
    collected = true;
    if (IsPlayer(pawn)) {
        if (const ResourceManager* resources = The::resources.Get()) {
            const ResourceManager::Sounds& sounds = resources->sounds;
            // Without a usable magnet clip the ordinary coin sound plays instead.
            const bool withMagnet = MagnetPowerUp::HeldBy(pawn) && HasClip(sounds.collectCoinWithMagnet);
            if (PawnEffects* effects = pawn.effects.Get()) {
                effects->PlayPickupSound(withMagnet ? sounds.collectCoinWithMagnet : sounds.collectCoin);
            }
            const korvel::Transform* look = graphicsHolder ? graphicsHolder.Get() : transform();
            ObjectPooling* pool = ObjectPooling::Instance.Get();
            if (const GameEffect* burst = resources->effects.coinCollect.Get(); pool && burst) {
                pool->GetEffectObject(burst, look->position(), look->rotation());
            }
        }
        PickupImpulse();
    }
    // Outside the player check, so that other racers are paid too, only without sound, burst or
    // impulse.
    pawn.AddCoins(Var::GetUpgradeValue(UpgradeType::CoinBonus));
    gameObject()->SetActive(false);
}

void Coin::DistanceCollect() {
    if (distanceCollecting) return;
    distanceCollecting = true;
    // With the collider off, the flight is what collects the coin.
    if (korvel::Collider* volume = collider.Get()) volume->SetEnabled(false);
    distanceCollectSequence = StartCoroutine(DistanceCollectSequence());
}

korvel::Routine Coin::DistanceCollectSequence() {
    const korvel::Vector3 start = transform()->position();
    float t = 0.0f;
    for (;;) {
        const Player* player = The::player.Get();
        const MagnetPowerUp* magnet = player ? MagnetPowerUp::HeldBy(*player) : nullptr;
        // Looked up afresh each frame, since player or magnet may go while the coin flies.
        if (!(t < 1.0f) || !magnet) break;
        t += FLIGHT_RATE * korvel::Time::deltaTime;
        // Blends from the fixed start to where the magnet is now, so the coin follows a moving
        // racer: after 0.1 s, t is about 0.5 and the coin is halfway.
        transform()->SetPosition(korvel::math::Lerp(start, magnet->CenterPosition(), t));
        co_await korvel::NextFrame{};
    }
    // A magnet that vanished mid-flight leaves the coin where it stopped, out of reach for good.
    if (Player* player = The::player.Get(); player && player->powerUpActive) Collect(*player);
}

void Coin::VisitReferences(korvel::ReferenceVisitor& visit) {
    Item::VisitReferences(visit);
    visit(graphicsHolder);
}

}  // namespace dashvale
