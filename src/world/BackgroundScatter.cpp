/*
 * Picks how many scenery objects to place, mixes the candidate points and removes those too close
 * to the track. Count is capped by the number of points it is given, so points dropped afterwards
 * are not reflected in its result.
 */
#include "world/BackgroundScatter.h"

#include <algorithm>
#include <utility>

#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "track/PathNode.h"
#include "track/Track.h"

namespace dashvale {

int BackgroundScatter::Count(int minCount, int maxCount, int pointCount) {
    int count = std::max(minCount, 0);
    const int most = std::max(maxCount, 0);
    // The upper bound of Range is exclusive, hence the + 1: limits of 2 and 4 draw 2, 3 or 4.
    if (count < most) count = korvel::Random::Range(count, most + 1);
    return std::min(count, std::max(pointCount, 0));
}

void BackgroundScatter::Shuffle(std::vector<korvel::Transform*>& points) {
    std::vector<std::pair<float, korvel::Transform*>> keyed;
    keyed.reserve(points.size());
    // Each key is drawn once before sorting; drawing inside the comparison would give it
    // contradictory answers.
    for (korvel::Transform* point : points) keyed.emplace_back(korvel::Random::value(), point);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = keyed[i].second;
}

void BackgroundScatter::KeepClearOf(std::vector<korvel::Transform*>& points, const Track& track, float clearance) {
    if (clearance <= 0.0f) return;
    std::vector<korvel::Vector2> line;
    line.reserve(track.pathNodes.size());
    for (const auto& node : track.pathNodes) {
        if (!node) continue;
        const korvel::Vector3 at = node->transform()->position();
        // Height is left out, so a point far above or below a node is still dropped.
        line.emplace_back(at.x, at.z);
    }
    std::erase_if(points, [&](const korvel::Transform* point) {
        const korvel::Vector3 at = point->position();
        const korvel::Vector2 place(at.x, at.z);
        return std::any_of(line.begin(), line.end(), [&](const korvel::Vector2& node) {
            return korvel::math::Distance(node, place) < clearance;
        });
    });
}

}  // namespace dashvale
