/*
 * Poses a rider's chest, head and hands by formula from the clock, the stored parameters and the
 * last triggers. Each `Update` asks `Judge` whether to skip the work, to keep the pose in
 * `pending_` until `Pose` is called, or to write it to the bones at once. `PoseAt` returns offsets
 * only; `Apply` adds them to the rest pose, which `Remember` must have read before the bones are
 * first moved.
 */
#include "vehicles/RiderAnimator.h"

#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/RenderSystem.h"
#include "racers/Player.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/RiderEmote.h"

namespace dashvale {

// An end pose lasts until the start-moving trigger clears it. A grab needs no clearing, as
// `PoseAt` drops it once its time is over.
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
    switch (Judge()) {
        // The bones keep their last pose. Since poses depend on the clock and not on the previous
        // frame, nothing has to be caught up later.
        case Sight::Culled: break;
        case Sight::ReadOnly:
            // `Pose` applies without remembering, so the rest pose has to be taken here.
            if (!remembered_) Remember();
            pending_ = PoseAt(korvel::Time::time);
            break;
        case Sight::Drawn: Sample(korvel::Time::time); break;
    }
}

void RiderAnimator::Pose() {
    if (!pending_) return;
    // Copied out first, because the reset destroys the stored value.
    const BonePoses poses = *pending_;
    pending_.reset();
    Apply(poses);
}

RiderAnimator::Sight RiderAnimator::Judge() {
    // The player's hands hold what it grabs, and a rider outside any racer stands in the interface, so their
    // poses are always worked out; with nothing drawn at all, the bones take them only when someone asks.
    const auto unseen = [this] {
        const korvel::RenderSystem* drawing = korvel::RenderSystem::Of(engine());
        return drawing && !drawing->hasGraphics() ? Sight::ReadOnly : Sight::Drawn;
    };
    const CharSkin* rider = sight_.rider();
    Pawn* owner = rider ? rider->pawnOwner.Get() : nullptr;
    if (!owner) return unseen();
    // The cast result is kept per owner, so it is repeated only when the rider changes pawn.
    if (judged_.Get() != owner) {
        judged_ = owner;
        ownerIsPlayer_ = dynamic_cast<const Player*>(owner) != nullptr;
    }
    if (sight_.Seen()) return Sight::Drawn;
    return ownerIsPlayer_ ? unseen() : Sight::Culled;
}

void RiderAnimator::Remember() {
    const PawnSkeleton* rig = skeleton.Get();
    // Leaves `remembered_` false, so a skeleton set later is still picked up on the next try.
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
    // Drops any older waiting pose, which a later `Pose` would otherwise put over this one.
    pending_.reset();
    Apply(PoseAt(seconds));
}

RiderAnimator::BonePoses RiderAnimator::PoseAt(float seconds) const {
    BonePoses poses;
    // An offset of 1 is a whole cycle, so riders at 0 and 0.5 bob in opposite directions.
    const float phase = seconds * CYCLE_SPEED + GetFloat(Pawn::CYCLE_OFFSET_FLOAT) * 2.0f * korvel::math::Pi;
    const float bob = std::sin(phase);
    const bool flailing = GetBool(Pawn::FLAILING_BOOL);
    const float lean = GetFloat(Pawn::TURN_AMOUNT_FLOAT) * 0.25f;
    // Returns early, so flailing, leaning and grabbing have no effect on a winner.
    if (endPose_ == EndPose::Win) {
        const RiderEmote::Pose emote = RiderEmote::At(GetInteger(Pawn::EMOTE_ID_INTEGER), phase);
        poses.chest = {emote.chestShift, emote.chestEuler};
        poses.head = {korvel::Vector3(0.0f), emote.headEuler};
        poses.handL = {korvel::Vector3(0.0f), korvel::Vector3(emote.armForwardLeft, 0.0f, -emote.armRaiseLeft)};
        poses.handR = {korvel::Vector3(0.0f), korvel::Vector3(emote.armForwardRight, 0.0f, emote.armRaiseRight)};
        return poses;
    }
    float armRaise = 20.0f + 10.0f * bob;  ///< degrees out from the body
    float headPitch = 6.0f * std::sin(phase * 0.5f);
    // The arms swing between 60 and 160 degrees, against 10 to 30 when riding normally.
    if (flailing) armRaise = 110.0f + 50.0f * std::sin(phase * 3.0f);
    if (endPose_ == EndPose::Lose) headPitch = 30.0f;
    // The grab: arms up to snatch and hold the victim overhead, a swing forward for the throw, then down.
    float armSwing = 0.0f;
    const float grab = seconds - grabTime_;
    if (grabTime_ >= 0.0f && grab >= 0.0f && grab < GRAB_THROW_TIME) {
        // Rises to 1 in the first 0.1 s and falls back to 0 over the last 0.3 s, so the arms blend
        // from and to their current angle without a jump.
        const float up = korvel::math::Clamp01(grab / 0.1f) * korvel::math::Clamp01((GRAB_THROW_TIME - grab) / 0.3f);
        armRaise = korvel::math::Lerp(armRaise, 140.0f, up);
        // The throw runs from 0.85 s to 1.1 s; the sine takes the swing from 0 to -90 degrees at
        // 0.975 s and back to 0.
        const float throwT = korvel::math::Clamp01((grab - 0.85f) / 0.25f);
        armSwing = -90.0f * std::sin(korvel::math::Pi * throwT);
    }
    poses.chest = {korvel::Vector3(0.0f, 0.04f * bob, 0.0f), korvel::Vector3(4.0f * bob, 0.0f, -lean)};
    poses.head = {korvel::Vector3(0.0f), korvel::Vector3(headPitch, 0.0f, 0.0f)};
    // The hand bones sit at the shoulders with the arm hanging below, so a roll swings the whole arm.
    poses.handL = {korvel::Vector3(0.0f), korvel::Vector3(armSwing, 0.0f, -armRaise)};
    // Only the roll is mirrored between the hands; the swing has the same sign, so both arms go
    // forward together.
    poses.handR = {korvel::Vector3(0.0f), korvel::Vector3(armSwing, 0.0f, armRaise)};
    return poses;
}

// Each bone is set from its rest pose, not from where it stands, so offsets never add up over
// frames.
void RiderAnimator::Apply(const BonePoses& poses) {
    const PawnSkeleton* rig = skeleton.Get();
    if (!rig) return;
    auto pose = [](const korvel::Ref<korvel::Transform>& bone, const Rest& rest, const BonePose& change) {
        if (korvel::Transform* node = bone.Get()) {
            node->SetLocalPosition(rest.position + change.shift);
            node->SetLocalRotation(rest.rotation * korvel::math::Euler(change.euler));
        }
    };
    pose(rig->bones.chest, chest_, poses.chest);
    pose(rig->bones.head, head_, poses.head);
    pose(rig->bones.handL, handL_, poses.handL);
    pose(rig->bones.handR, handR_, poses.handR);
}

void RiderAnimator::VisitReferences(korvel::ReferenceVisitor& visit) { visit(skeleton); }

}  // namespace dashvale
