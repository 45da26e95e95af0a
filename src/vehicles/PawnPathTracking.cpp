/*
 * Ties the pawn to the track. The distance position.z is turned into a moving frame, pathSpace,
 * blended between the two path nodes around the pawn; offsets such as pathLocalPosition are
 * measured in that frame, and RefreshTransforms turns them into the world pose. previousPathNode
 * and nextPathNode must bracket the pawn, and they move one link at a time or are found afresh
 * from a track piece. Turning, tilt and rider animation are eased separately, using the fixed time
 * step.
 */
#include <algorithm>

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "vehicles/CharSkin.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkeleton.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/RiderAnimator.h"

namespace dashvale {
namespace {

/// The visible wall: on its steep part, motion across the pipe reads as climbing.
constexpr float STEEP_WALL_LOW = 8.0f;
constexpr float STEEP_WALL_HIGH = 24.0f;

}  // namespace

void Pawn::UpdatePositions() {
    korvel::Transform* frame = pathSpace.Get();
    if (!frame) return;
    if (previousPathNode && nextPathNode) {
        if (const Track* track = RaceTrack()) position.z = korvel::math::Clamp(position.z, 0.0f, track->length);
        const float from = previousPathNode->position;
        const float span = nextPathNode->position - from;
        // Nodes at 40 and 60 with position.z at 45 give 0.25. A span of zero or less gives 0
        // instead of a division by zero.
        float f = span > 0.0f ? (position.z - from) / span : 0.0f;
        // At most one node per step: a pawn that outruns the nodes catches up over the next steps.
        if (f > 1.0f) {
            // After a step the fraction is set to the node both pairs share: 0 when it has become
            // the previous one, 1 on the way back when it has become the next. The frame rests on
            // that node for this step.
            GotoNextPathNode();
            f = 0.0f;
        } else if (f < 0.0f) {
            GotoPreviousPathNode();
            f = 1.0f;
        }
        const PathNode* previous = previousPathNode.Get();
        const PathNode* next = nextPathNode.Get();
        if (previous && next) {
            const korvel::Transform* a = previous->transform();
            const korvel::Transform* b = next->transform();
            frame->SetPositionAndRotation(korvel::math::Lerp(a->position(), b->position(), f),
                                          korvel::math::Slerp(a->rotation(), b->rotation(), f));
        } else {
            frame->SetRotation(korvel::math::Identity());
        }
    } else {
        frame->SetRotation(korvel::math::Identity());
    }
    pathLocalFloorPosition.x = pathLocalPosition.x;
    pathLocalFloorPosition.y = floorObjectFound ? floorLocalPoint.y : GetHeightOnSideRampAt(pathLocalPosition.x);
    korvel::Vector3 shown = velocity;
    if (physicsMode == PhysicsMode::HalfPipe && localSideRampPosition.y > STEEP_WALL_LOW &&
        localSideRampPosition.y < STEEP_WALL_HIGH) {
        // Affects the reported velocity, not velocity itself. At position.x -10 with velocity.x 6
        // the result is 0.6 across and -6 up: moving right on the left wall reads as descending.
        shown = korvel::Vector3(0.1f * velocity.x, velocity.x * korvel::math::Sign(position.x), velocity.z);
    }
    worldSpaceVelocity = frame->rotation() * shown;
    localVelocity = transform()->InverseTransformDirection(worldSpaceVelocity);
}

void Pawn::GotoNextPathNode() {
    PathNode* reached = nextPathNode.Get();
    if (!reached) return;
    // Both links are moved before the owner and the finish are told, so code they call finds the
    // new pair. GotoPreviousPathNode reports nothing, so a node passed again after backing up is
    // reported again.
    previousPathNode = reached;
    nextPathNode = reached->nextNode;
    if (TrackPiece* owner = reached->owner.Get()) owner->PathNodeTriggered(*reached, this);
    if (reached->nodeType == PathNode::PathNodeType::Finish) CrossFinishline();
}

void Pawn::GotoPreviousPathNode() {
    PathNode* back = previousPathNode.Get();
    if (!back) return;
    nextPathNode = back;
    previousPathNode = back->previousNode;
}

void Pawn::FindNearbyTrackPieces() {
    const Track* track = RaceTrack();
    if (!track) return;
    // When no piece is found at this distance, the last known one stays current.
    if (TrackPiece* piece = track->PieceAt(position.z)) currentTrackPiece = piece;
    if (const TrackPiece* current = currentTrackPiece.Get()) {
        previousTrackPiece = current->previousTrackPiece;
        nextTrackPiece = current->nextTrackPiece;
    }
}

void Pawn::RefreshRaceProgress() {
    const Track* track = RaceTrack();
    if (!track || track->pathNodes.empty()) return;
    const PathNode* first = track->pathNodes.front().Get();
    const PathNode* last = track->pathNodes.back().Get();
    if (!first || !last) return;
    raceProgress = korvel::math::InverseLerp(first->position, last->position, position.z);
}

void Pawn::AutoSetPositionInTrack(TrackPiece& trackPiece, const korvel::Vector3&) {
    FindNearbyTrackPieces();
    std::vector<korvel::Ref<PathNode>> nodes;
    for (const korvel::Ref<PathNode>& node : trackPiece.pathNodes) {
        if (node) nodes.push_back(node);
    }
    PathNode* a = GetNearestPathNode(nodes);
    if (!a) return;
    // Taking the nearest node out makes the next search return the second nearest. The find
    // succeeds because the node came from this list.
    nodes.erase(std::find(nodes.begin(), nodes.end(), korvel::Ref<PathNode>(a)));
    PathNode* b = nodes.size() == 1 ? nodes.front().Get() : GetNearestPathNode(nodes);
    if (!b) {
        // A piece with a single node: bracket it with its neighbour along the track.
        previousPathNode = a;
        nextPathNode = a->nextNode;
    } else if (a->position < b->position) {
        previousPathNode = a;
        nextPathNode = b;
    } else {
        previousPathNode = b;
        nextPathNode = a;
    }
    // The pawn starts exactly on the node behind it, which UpdatePositions reads as fraction 0.
    position.z = previousPathNode->position;
}

PathNode* Pawn::GetNearestPathNode(const std::vector<korvel::Ref<PathNode>>& nodes) const {
    PathNode* nearest = nullptr;
    float best = korvel::math::Infinity;
    // Straight-line world distance from the transform, so the pawn must already be placed near the
    // right nodes. On a tie the earlier node wins, and a list without live nodes gives null.
    const korvel::Vector3 here = transform()->position();
    for (const korvel::Ref<PathNode>& ref : nodes) {
        PathNode* node = ref.Get();
        if (!node) continue;
        const float distance = korvel::math::Distance(here, node->transform()->position());
        if (distance < best) {
            best = distance;
            nearest = node;
        }
    }
    return nearest;
}

void Pawn::RefreshTransforms() {
    const korvel::Transform* frame = pathSpace.Get();
    if (!frame) return;
    korvel::Transform* node = transform();
    const korvel::Quaternion frameRotation = frame->rotation();
    if (floorObjectFound && grounded && physicsMode == PhysicsMode::Normal) {
        node->SetPosition(floorWorldPoint);
    } else {
        node->SetPosition(frame->position() + frameRotation * pathLocalPosition);
    }
    // The rightmost factor applies first: heading, then tilt, then the frame. Pitch and roll thus
    // follow the path, not the way the nose points.
    node->SetRotation(frameRotation * bodyTilt_(pitch, 0.0f, roll + lean) * heading_(0.0f, direction, 0.0f));
}

void Pawn::UpdateGraphics() {
    const float dt = korvel::Time::fixedDeltaTime;
    // At a step of 0.02 the grounded weight is 0.24 and the airborne one 0.14. From 50 toward 90 a
    // grounded step reaches 59.6 and leaves a turnAmount of 30.4.
    direction = korvel::math::LerpAngle(direction, directionTarget, (grounded ? 12.0f : 7.0f) * dt);
    turnAmount = korvel::math::DeltaAngle(direction, directionTarget);
    PlaceInfoPoint();
    if (!charSkins.empty()) {
        animationTurnAmount = korvel::math::Lerp(animationTurnAmount, turnAmount * 0.08f, dt * 10.0f);
        for (const korvel::Ref<CharSkin>& rider : charSkins) {
            RiderAnimator* animator = RiderAnimatorOf(rider);
            if (!animator) continue;
            animator->SetFloat(TURN_AMOUNT_FLOAT, animationTurnAmount);
            animator->SetFloat(SPEEDZ_FLOAT, localVelocity.z * 0.1f);
        }
    }
    pitch = korvel::math::LerpAngle(pitch, pitchTarget, dt * 15.0f);
}

void Pawn::PlaceInfoPoint() {
    korvel::Transform* info = infoPoint.Get();
    if (!info) return;
    const PawnSkin* skin = vehicleSkin.Get();
    const CharSkin* first = charSkins.empty() ? nullptr : charSkins.front().Get();
    const PawnSkeleton* rig = first ? first->skeleton.Get() : nullptr;
    const korvel::Transform* head = rig ? rig->bones.headCenter.Get() : nullptr;
    const korvel::Transform* holder = graphicsHolder.Get();
    // A vehicle that asks for the head but has no rider to give one falls back to the pawn's own anchor.
    if (skin && skin->headInfoPoint && head && holder) {
        // Posed before the head position is read, or the info point would use the head from before
        // this call.
        if (RiderAnimator* animator = rig->animator.Get()) animator->Pose();
        info->SetPositionAndRotation(head->position() + holder->rotation() * skin->infoPointOffset, holder->rotation());
        return;
    }
    // This offset is not rotated, so the point stays upright above a tilted pawn.
    const korvel::Vector3 offset = skin ? skin->infoPointOffset : korvel::Vector3(0.0f, 1.5f, 0.0f);
    info->SetPositionAndRotation(transform()->position() + offset, korvel::math::Identity());
}

}  // namespace dashvale
