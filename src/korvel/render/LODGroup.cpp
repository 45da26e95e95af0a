/*
 * Chooses which level's renderers are visible and measures the group from its renderers' bounds.
 * Enabling registers the group with the engine's render system. SelectLOD turns a screen share
 * into a level without changing anything, and Apply records a level and writes the hidden flag on
 * the renderers.
 */
#include "korvel/render/LODGroup.h"

#include <algorithm>

#include "korvel/core/Transform.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/Renderer.h"

namespace korvel {

// The registration pointer and current level are not copied: a copy starts unregistered, at level
// 0.
LODGroup::LODGroup(const LODGroup& other)
    : Component(other),
      lods(other.lods),
      localReferencePoint(other.localReferencePoint),
      size(other.size),
      forced_(other.forced_) {}

int LODGroup::SelectLOD(float screenRelativeHeight) const {
    // A forced index past the last level gives -1, which hides every level.
    if (forced_ >= 0) return forced_ < static_cast<int>(lods.size()) ? forced_ : -1;
    // The first threshold met wins, so the order matters: with 0.6, 0.3 and 0.1, a share of 0.4
    // gives level 1 and 0.05 gives -1.
    for (std::size_t i = 0; i < lods.size(); ++i) {
        if (screenRelativeHeight >= lods[i].screenRelativeTransitionHeight) return static_cast<int>(i);
    }
    return -1;
}

void LODGroup::Apply(int level) {
    current_ = level;
    for (std::size_t i = 0; i < lods.size(); ++i) {
        for (const Ref<Renderer>& ref : lods[i].renderers) {
            if (Renderer* r = ref.Get()) r->lodHidden_ = static_cast<int>(i) != level;
        }
    }
    // A renderer listed in several levels shows when any of them is the chosen one.
    if (level >= 0 && level < static_cast<int>(lods.size())) {
        for (const Ref<Renderer>& ref : lods[static_cast<std::size_t>(level)].renderers) {
            if (Renderer* r = ref.Get()) r->lodHidden_ = false;
        }
    }
}

void LODGroup::RecalculateBounds() {
    bool any = false;
    Bounds total;
    for (const LOD& lod : lods) {
        for (const Ref<Renderer>& ref : lod.renderers) {
            Renderer* r = ref.Get();
            if (!r) continue;
            const Bounds b = r->bounds();
            if (any) {
                total.Encapsulate(b);
            } else {
                total = b;
                any = true;
            }
        }
    }
    // With no live renderer the previous reference point and size stay.
    if (!any) return;
    localReferencePoint = transform()->InverseTransformPoint(total.center);
    const Vector3 scale = glm::abs(transform()->lossyScale());
    // The floor keeps a zero scale from dividing by zero. A box 4 units across on an object scaled
    // by 2 gives size 2.
    const float largest = std::max({scale.x, scale.y, scale.z, 1e-6f});
    const Vector3 extent = total.size();
    size = std::max({extent.x, extent.y, extent.z}) / largest;
}

void LODGroup::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(engine())) system->Add(this);
}

void LODGroup::OnDisable() {
    if (system_) system_->Remove(this);
    // Clears the flags Apply left, or renderers of the unchosen levels would stay hidden.
    for (const LOD& lod : lods) {
        for (const Ref<Renderer>& ref : lod.renderers) {
            if (Renderer* r = ref.Get()) r->lodHidden_ = false;
        }
    }
}

void LODGroup::VisitReferences(ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    for (LOD& lod : lods) visit(lod.renderers);
}

}  // namespace korvel
