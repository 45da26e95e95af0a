#pragma once

#include <vector>

namespace korvel {
class Transform;
}

namespace dashvale {
class Track;
}

namespace dashvale {

/// The random parts of placing distant scenery.
class BackgroundScatter {
public:
    BackgroundScatter() = delete;

    /// How many scenery objects to place: `minCount` up to `maxCount` (both inclusive, negatives count as 0,
    /// a maximum below the minimum gives the minimum), never more than `pointCount`.
    static int Count(int minCount, int maxCount, int pointCount);
    /// Sorts the points by a fresh random number each.
    static void Shuffle(std::vector<korvel::Transform*>& points);
    /// Drops the points whose level distance to any of `track`'s path nodes is below `clearance`.
    static void KeepClearOf(std::vector<korvel::Transform*>& points, const Track& track, float clearance);
};

}  // namespace dashvale
