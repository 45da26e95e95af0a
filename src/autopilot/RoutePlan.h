#pragma once

#include <vector>

#include "autopilot/LaneOutlook.h"

namespace dashvale::autopilot {

/// The track ahead cut into slices of equal length, each with its own outlook, and the cheapest way through
/// them for a pawn that can move only so far across the pipe while it covers one slice: it drives on the wall
/// while the floor has a hole and is back in the middle when the wall ends, instead of averaging the two.
class RoutePlan {
public:
    RoutePlan(int slices, float sliceLength);

    int sliceCount() const { return static_cast<int>(slices_.size()); }
    float sliceLength() const { return sliceLength_; }
    /// The slice `ahead` track units in front of the pawn, or none past the end of the plan.
    LaneOutlook* SliceAt(float ahead);
    LaneOutlook& slice(int index) { return slices_[static_cast<std::size_t>(index)]; }

    /// The place to be at slice `aim` on the cheapest path from `current`, moving at most `reach` units across
    /// per slice.
    float Plan(float current, float reach, int aim) const;

private:
    std::vector<LaneOutlook> slices_;
    float sliceLength_;
};

}  // namespace dashvale::autopilot
