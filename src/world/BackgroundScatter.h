#pragma once

#include <vector>

namespace korvel {
class Transform;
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
};

}  // namespace dashvale
