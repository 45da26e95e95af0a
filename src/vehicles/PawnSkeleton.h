#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Renderer;
class Transform;
}  // namespace korvel

namespace dashvale {

class CharSkin;
class RiderAnimator;

/// The anchors of a rider's rig that the pawn's code and the poses reach for.
class PawnSkeleton : public korvel::Component {
public:
    struct Bones {
        korvel::Ref<korvel::Transform> head, headCenter, chest, belly, handL, handR;
    };

    Bones bones;
    korvel::Ref<RiderAnimator> animator;
    std::vector<korvel::Ref<korvel::Renderer>> teamColorRenderers;
    korvel::Ref<CharSkin> ownerSkin;

    void VisitReferences(korvel::ReferenceVisitor& visit) override {
        visit(bones.head);
        visit(bones.headCenter);
        visit(bones.chest);
        visit(bones.belly);
        visit(bones.handL);
        visit(bones.handR);
        visit(animator);
        visit(teamColorRenderers);
        visit(ownerSkin);
    }
};

}  // namespace dashvale
