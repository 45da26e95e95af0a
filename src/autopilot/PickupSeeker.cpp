#include "autopilot/PickupSeeker.h"

#include <algorithm>
#include <cmath>

#include "autopilot/RoutePlan.h"
#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/Coin.h"
#include "items/KeyPickup.h"
#include "items/MagnetPowerUp.h"
#include "items/PowerupItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "racers/Player.h"
#include "track/Track.h"
#include "vehicles/Pawn.h"

namespace dashvale::autopilot {
namespace {

/// Rewards one pickup where it lies across the pipe, if it is still there and ahead within the plan.
template <class T>
void Reward(const Player& player, const korvel::Ref<T>& ref, float value, float halfWidth, RoutePlan& plan) {
    const T* item = ref.Get();
    if (!item || item->collected || !item->gameObject()->activeInHierarchy()) return;
    const korvel::Vector3 world = item->transform()->position();
    const korvel::Transform* frame = player.pathSpace.Get();
    const korvel::Vector3 local =
        frame ? frame->InverseTransformPoint(world) : world - player.transform()->position();
    if (local.z < PickupSeeker::NEAREST) return;
    if (LaneOutlook* slice = plan.SliceAt(local.z)) slice->AddReward(PickupSeeker::PlaceOf(local.x, local.y), halfWidth, value);
}

/// How far a point of the path frame is from the pipe's surface: the floor, the ceiling or a wall arc.
float SurfaceDistance(float frameX, float frameY) {
    const float side = std::fabs(frameX);
    if (side <= Pawn::SIDE_RAMP_START) return std::min(std::fabs(frameY), std::fabs(Pawn::SIDE_RAMP_DIAMETER - frameY));
    const float fromCentre = std::hypot(side - Pawn::SIDE_RAMP_START, frameY - Pawn::SIDE_RAMP_RADIUS);
    return std::fabs(Pawn::SIDE_RAMP_RADIUS - fromCentre);
}

}  // namespace

float PickupSeeker::PlaceOf(float frameX, float frameY) {
    if (SurfaceDistance(frameX, frameY) <= SURFACE_REACH) return LaneOutlook::PlaceOf(frameX, frameY);
    return std::clamp(frameX, -LaneOutlook::REACH, LaneOutlook::REACH);
}

void PickupSeeker::Mark(const Player& player, const Track& track, RoutePlan& plan) const {
    // A held magnet brings the coins in from wherever they lie across the pipe.
    if (!MagnetPowerUp::HeldBy(player)) {
        for (const korvel::Ref<Coin>& coin : track.coins) Reward(player, coin, COIN_VALUE, COIN_HALF_WIDTH, plan);
    }
    const GameLogic* gameLogic = The::gameLogic.Get();
    const bool keysCount = !gameLogic || gameLogic->keysCollected < GameConfigSource::Current().keyCollectCapOnTrack;
    if (keysCount) {
        for (const korvel::Ref<KeyPickup>& key : track.keys) Reward(player, key, KEY_VALUE, PICKUP_HALF_WIDTH, plan);
    }
    const float powerUpValue = player.powerUpActive ? HELD_POWER_UP_VALUE : POWER_UP_VALUE;
    for (const korvel::Ref<PowerupItem>& item : track.powerUps) Reward(player, item, powerUpValue, PICKUP_HALF_WIDTH, plan);
}

}  // namespace dashvale::autopilot
