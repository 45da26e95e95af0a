#include "world/BackgroundScatter.h"

#include <algorithm>
#include <utility>

#include "korvel/math/Random.h"

namespace dashvale {

int BackgroundScatter::Count(int minCount, int maxCount, int pointCount) {
    int count = std::max(minCount, 0);
    const int most = std::max(maxCount, 0);
    if (count < most) count = korvel::Random::Range(count, most + 1);
    return std::min(count, std::max(pointCount, 0));
}

void BackgroundScatter::Shuffle(std::vector<korvel::Transform*>& points) {
    std::vector<std::pair<float, korvel::Transform*>> keyed;
    keyed.reserve(points.size());
    for (korvel::Transform* point : points) keyed.emplace_back(korvel::Random::value(), point);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = keyed[i].second;
}

}  // namespace dashvale
