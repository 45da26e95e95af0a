#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {

class Renderer;
class RenderSystem;

/// One level of detail: its renderers are drawn while the group's height on screen (a share of the screen
/// height, 0..1) is at least `screenRelativeTransitionHeight` and the previous level's threshold is not met.
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<Renderer>> renderers;
};

/// Picks one level of detail per frame by the group's size on screen and hides the renderers of the other
/// levels; below the last threshold nothing is drawn. A disabled group hides nothing (each renderer then
/// follows its own enabled flag), which is how content forces one level by hand.
class LODGroup final : public Component {
public:
    LODGroup() = default;
    LODGroup(const LODGroup& other);

    std::vector<LOD> lods;  ///< highest detail first, thresholds falling
    Vector3 localReferencePoint{0.0f};
    float size = 1.0f;  ///< world units across, before the object's scale

    /// -1 = automatic; otherwise always this level.
    void ForceLOD(int index) { forced_ = index; }
    int currentLOD() const { return current_; }
    /// Reference point and size from the renderers' bounds.
    void RecalculateBounds();
    /// The level for a given screen share, as the per-frame choice makes it; -1 = culled.
    int SelectLOD(float screenRelativeHeight) const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitReferences(ReferenceVisitor& visit) override;

private:
    friend class RenderSystem;
    /// Marks every renderer of every level hidden or shown for this frame.
    void Apply(int level);
    RenderSystem* system_ = nullptr;
    int forced_ = -1;
    int current_ = 0;
};

}  // namespace korvel
