#include "autopilot/RoutePlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace dashvale::autopilot {
namespace {

constexpr float kMovePenalty = 0.06f;    ///< per unit moved across: no needless weaving
constexpr float kCentrePenalty = 0.03f;  ///< per unit from the middle: the floor is the quick way down

}  // namespace

RoutePlan::RoutePlan(int slices, float sliceLength)
    : slices_(static_cast<std::size_t>(std::max(slices, 1))), sliceLength_(sliceLength) {}

LaneOutlook* RoutePlan::SliceAt(float ahead) {
    // Also turns away what is not a number, before it could reach the integer conversion.
    if (!(ahead < sliceLength_ * static_cast<float>(sliceCount()))) return nullptr;
    if (ahead < 0.0f) ahead = 0.0f;
    const int index = static_cast<int>(ahead / sliceLength_);
    return index < sliceCount() ? &slices_[static_cast<std::size_t>(index)] : nullptr;
}

float RoutePlan::Plan(float current, float reach, int aim) const {
    constexpr int n = LaneOutlook::kSamples;
    const int window = std::min(std::max(1, static_cast<int>(reach / LaneOutlook::SAMPLE_STEP)), n - 1);
    const int slices = sliceCount();
    // What moving across by d samples costs, and what each place costs for being off the middle: the same
    // for every slice, so worked out once. Samples are whole steps apart, so these are the exact sums.
    std::array<float, n> moved{};
    std::array<float, n> offCentre{};
    for (int d = 0; d <= window; ++d) {
        moved[static_cast<std::size_t>(d)] = kMovePenalty * std::fabs(LaneOutlook::PlaceOfSample(d) - LaneOutlook::PlaceOfSample(0));
    }
    for (int i = 0; i < n; ++i) offCentre[static_cast<std::size_t>(i)] = kCentrePenalty * std::fabs(LaneOutlook::PlaceOfSample(i));
    // best: the cheapest cost from the slice at hand at sample i to the end of the plan, worked back from the
    // last slice; only the slice after it is needed. next[k][i] is the sample taken at slice k + 1 on that
    // path, and only the first slices up to the aim are ever followed. The moves are tried for all places at
    // once, one offset after another from the leftmost: the same candidates in the same order as place by
    // place, so the same choice among equal costs.
    const int followed = std::clamp(std::min(aim, slices - 1), 0, slices);
    std::vector<std::array<int, n>> next(static_cast<std::size_t>(followed));
    // Past either edge of the pipe the onward cost reads as unreachable, so every place tries every offset
    // over whole rows of four: a move off the pipe costs infinity and is never the cheaper one.
    constexpr int kPad = n - 1;              ///< the widest move
    constexpr int kRow = (n + 3) / 4 * 4;    ///< places worked out together, the last few for nothing
    std::array<float, kPad + kRow + kPad> bestPadded;
    bestPadded.fill(std::numeric_limits<float>::infinity());
    float* const bestOn = bestPadded.data() + kPad;
    std::array<float, kRow> onward{};
    for (int k = slices - 1; k >= 0; --k) {
        if (k + 1 < slices) {
            onward.fill(1.0e30f);
            if (k < followed) {
                auto& step = next[static_cast<std::size_t>(k)];
                for (int i = 0; i < n; ++i) step[static_cast<std::size_t>(i)] = i;
                for (int d = -window; d <= window; ++d) {
                    const float move = moved[static_cast<std::size_t>(std::abs(d))];
                    const int to = std::min(n, n - d);
                    for (int i = std::max(0, -d); i < to; ++i) {
                        const float total = bestOn[i + d] + move;
                        if (total < onward[static_cast<std::size_t>(i)]) {
                            onward[static_cast<std::size_t>(i)] = total;
                            step[static_cast<std::size_t>(i)] = i + d;
                        }
                    }
                }
            } else {
                // Nobody follows this slice's moves: only the cheapest total matters.
                for (int d = -window; d <= window; ++d) {
                    const float move = moved[static_cast<std::size_t>(std::abs(d))];
                    const float* const from = bestOn + d;
                    for (std::size_t i = 0; i < onward.size(); ++i) {
                        const float total = from[i] + move;
                        onward[i] = total < onward[i] ? total : onward[i];
                    }
                }
            }
        } else {
            onward.fill(0.0f);
        }
        const auto& cost = slices_[static_cast<std::size_t>(k)].cost_;
        for (int i = 0; i < n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            bestOn[i] = cost[at] + offCentre[at] + onward[at];
        }
    }
    // The pawn is where it is: the path starts at the sample nearest to it.
    const float clamped = std::clamp(current, -LaneOutlook::REACH, LaneOutlook::REACH);
    int at = std::clamp(static_cast<int>(std::lround((clamped + LaneOutlook::REACH) / LaneOutlook::SAMPLE_STEP)), 0,
                        n - 1);
    for (int k = 0; k < followed; ++k) at = next[static_cast<std::size_t>(k)][static_cast<std::size_t>(at)];
    return LaneOutlook::PlaceOfSample(at);
}

}  // namespace dashvale::autopilot
