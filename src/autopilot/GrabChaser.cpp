#include "autopilot/GrabChaser.h"

#include <algorithm>
#include <cmath>

#include "autopilot/LaneOutlook.h"
#include "autopilot/RoutePlan.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"

namespace dashvale::autopilot {
namespace {

constexpr float REWARD_HALF_WIDTH = 2.0f;  ///< units across: a touch is two units, centre to centre
constexpr int REWARD_SLICES = 3;

}  // namespace

float GrabChaser::PlaceOf(const Opponent& opponent) {
    if (opponent.physicsMode == Pawn::PhysicsMode::HalfPipe) return opponent.position.x;
    return LaneOutlook::PlaceOf(opponent.pathLocalPosition.x, opponent.pathLocalPosition.y);
}

void GrabChaser::Mark(const Player& player, RoutePlan& plan) const {
    // Nothing to chase while a throw is under way: a touch now only pushes the two apart.
    if (player.grabThrowing || player.dead || player.raceFinished) return;
    const RaceLogic* race = The::raceLogic.Get();
    if (!race) return;
    float bestTime = MAX_CHASE_TIME;
    float meetAhead = 0.0f;
    float meetPlace = 0.0f;
    bool found = false;
    for (const korvel::Ref<Opponent>& ref : race->opponents) {
        const Opponent* opponent = ref.Get();
        if (!opponent || !opponent->gameObject()->activeInHierarchy() || opponent->dead || opponent->beingGrabbed) continue;
        const float ahead = opponent->position.z - player.position.z;
        if (ahead < -BESIDE || ahead > MAX_AHEAD) continue;
        float seconds = 0.0f;
        if (ahead > BESIDE) {
            const float closing = player.velocity.z - opponent->velocity.z;
            if (closing < MIN_CLOSING) continue;
            seconds = ahead / closing;
        }
        if (seconds >= bestTime) continue;
        bestTime = seconds;
        meetAhead = std::max(player.velocity.z, 0.0f) * seconds;
        meetPlace = std::clamp(PlaceOf(*opponent) + opponent->velocity.x * seconds, -LaneOutlook::REACH,
                               LaneOutlook::REACH);
        found = true;
    }
    if (!found) return;
    // A few slices from the meeting on: the plan starts where the pawn is, so an opponent alongside is only
    // reached in the slices that follow, and one ahead keeps going once caught.
    for (int k = 0; k < REWARD_SLICES; ++k) {
        LaneOutlook* slice = plan.SliceAt(meetAhead + static_cast<float>(k) * plan.sliceLength());
        if (slice) slice->AddReward(meetPlace, REWARD_HALF_WIDTH, GRAB_VALUE);
    }
}

void GrabChaser::Watch(const Player& player) {
    if (player.grabThrowing && !wasGrabbing_) {
        victimName_ = "a racer";
        if (const RaceLogic* race = The::raceLogic.Get()) {
            for (const korvel::Ref<Opponent>& ref : race->opponents) {
                if (Opponent* opponent = ref.Get(); opponent && opponent->beingGrabbed) {
                    victimName_ = opponent->pawnName;
                }
            }
        }
        ++grabs_;
        korvel::Log::Debug("Autopilot: grabbed ", victimName_, " at ", static_cast<int>(player.position.z),
                           ", place ", player.racePosition);
    } else if (!player.grabThrowing && wasGrabbing_) {
        korvel::Log::Debug("Autopilot: threw ", victimName_, ", grab ", grabs_, " of the race, place ",
                           player.racePosition);
    }
    wasGrabbing_ = player.grabThrowing;
}

void GrabChaser::Forget() {
    wasGrabbing_ = false;
    grabs_ = 0;
}

}  // namespace dashvale::autopilot
