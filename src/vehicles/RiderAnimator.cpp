#include "vehicles/RiderAnimator.h"

#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "racers/Player.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/RiderEmote.h"

namespace dashvale {

void RiderAnimator::SetTrigger(int id) {
    if (id == Pawn::WIN_TRIGGER) endPose_ = EndPose::Win;
    if (id == Pawn::LOSE_TRIGGER) endPose_ = EndPose::Lose;
    if (id == Pawn::START_MOVING_TRIGGER) endPose_ = EndPose::None;
    if (id == Player::GRAB_THROW_TRIGGER) grabTime_ = korvel::Time::time;
}

bool RiderAnimator::GetBool(int id) const {
    auto found = bools_.find(id);
    return found != bools_.end() && found->second;
}

int RiderAnimator::GetInteger(int id) const {
    auto found = ints_.find(id);
    return found != ints_.end() ? found->second : 0;
}

float RiderAnimator::GetFloat(int id) const {
    auto found = floats_.find(id);
    return found != floats_.end() ? found->second : 0.0f;
}

void RiderAnimator::Start() {
    Remember();
    sight_.Watch(*gameObject());
}

void RiderAnimator::Update() {
    if (!Culled()) Sample(korvel::Time::time);
}

bool RiderAnimator::Culled() {
    const CharSkin* rider = sight_.rider();
    Pawn* owner = rider ? rider->pawnOwner.Get() : nullptr;
    if (!owner) return false;
    if (judged_.Get() != owner) {
        judged_ = owner;
        ownerIsPlayer_ = dynamic_cast<const Player*>(owner) != nullptr;
    }
    return !ownerIsPlayer_ && !sight_.Seen();
}

void RiderAnimator::Remember() {
    const PawnSkeleton* rig = skeleton.Get();
    if (!rig) return;
    auto keep = [](const korvel::Ref<korvel::Transform>& bone, Rest& rest) {
        if (const korvel::Transform* node = bone.Get()) rest = {node->localPosition(), node->localRotation()};
    };
    keep(rig->bones.head, head_);
    keep(rig->bones.chest, chest_);
    keep(rig->bones.handL, handL_);
    keep(rig->bones.handR, handR_);
    remembered_ = true;
}

void RiderAnimator::Sample(float seconds) {
    if (!remembered_) Remember();
    const PawnSkeleton* rig = skeleton.Get();
    if (!rig) return;
    const float phase = seconds * CYCLE_SPEED + GetFloat(Pawn::CYCLE_OFFSET_FLOAT) * 2.0f * korvel::math::Pi;
    const float bob = std::sin(phase);
    const bool flailing = GetBool(Pawn::FLAILING_BOOL);
    const float lean = GetFloat(Pawn::TURN_AMOUNT_FLOAT) * 0.25f;
    auto pose = [](const korvel::Ref<korvel::Transform>& bone, const Rest& rest, const korvel::Vector3& shift,
                   const korvel::Vector3& euler) {
        if (korvel::Transform* node = bone.Get()) {
            node->SetLocalPosition(rest.position + shift);
            node->SetLocalRotation(rest.rotation * korvel::math::Euler(euler));
        }
    };
    if (endPose_ == EndPose::Win) {
        const RiderEmote::Pose emote = RiderEmote::At(GetInteger(Pawn::EMOTE_ID_INTEGER), phase);
        pose(rig->bones.chest, chest_, emote.chestShift, emote.chestEuler);
        pose(rig->bones.head, head_, korvel::Vector3(0.0f), emote.headEuler);
        pose(rig->bones.handL, handL_, korvel::Vector3(0.0f), korvel::Vector3(emote.armForwardLeft, 0.0f, -emote.armRaiseLeft));
        pose(rig->bones.handR, handR_, korvel::Vector3(0.0f), korvel::Vector3(emote.armForwardRight, 0.0f, emote.armRaiseRight));
        return;
    }
    float armRaise = 20.0f + 10.0f * bob;  ///< degrees out from the body
    float headPitch = 6.0f * std::sin(phase * 0.5f);
    if (flailing) armRaise = 110.0f + 50.0f * std::sin(phase * 3.0f);
    if (endPose_ == EndPose::Lose) headPitch = 30.0f;
    // The grab: arms up to snatch and hold the victim overhead, a swing forward for the throw, then down.
    float armSwing = 0.0f;
    const float grab = seconds - grabTime_;
    if (grabTime_ >= 0.0f && grab >= 0.0f && grab < GRAB_THROW_TIME) {
        const float up = korvel::math::Clamp01(grab / 0.1f) * korvel::math::Clamp01((GRAB_THROW_TIME - grab) / 0.3f);
        armRaise = korvel::math::Lerp(armRaise, 140.0f, up);
        const float throwT = korvel::math::Clamp01((grab - 0.85f) / 0.25f);
        armSwing = -90.0f * std::sin(korvel::math::Pi * throwT);
    }
    pose(rig->bones.chest, chest_, korvel::Vector3(0.0f, 0.04f * bob, 0.0f), korvel::Vector3(4.0f * bob, 0.0f, -lean));
    pose(rig->bones.head, head_, korvel::Vector3(0.0f), korvel::Vector3(headPitch, 0.0f, 0.0f));
    // The hand bones sit at the shoulders with the arm hanging below, so a roll swings the whole arm.
    pose(rig->bones.handL, handL_, korvel::Vector3(0.0f), korvel::Vector3(armSwing, 0.0f, -armRaise));
    pose(rig->bones.handR, handR_, korvel::Vector3(0.0f), korvel::Vector3(armSwing, 0.0f, armRaise));
}

void RiderAnimator::VisitReferences(korvel::ReferenceVisitor& visit) { visit(skeleton); }

}  // namespace dashvale
