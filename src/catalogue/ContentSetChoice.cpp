// Which content set a level is built from, including the randomized rotation kept in the save.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "catalogue/ResourceManager.h"
#include "config/DashvaleInitializer.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/math/Random.h"
#include "save/Var.h"

namespace dashvale {
namespace {

/// Start levels come from the remote document and levels from the save, so sums and differences of them are
/// taken wide and held at the ends of the int range.
int Saturated(std::int64_t value) {
    // Clamping comes before the narrowing cast, so a start level of 2147483647 plus a positive
    // period stays at 2147483647 instead of wrapping to a negative level.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::lowest(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

ContentSetPtr ResourceManager::GetCurrentContentSet() const {
    // The order is the priority: a transition level takes the bonus sets even when remote sets
    // exist, and a single resolved remote set replaces the built-in list as a whole, without
    // merging.
    if (Var::gameSaveData.transitionLevelActive) return GetContentSet(bonusLevelContentSets, false);
    if (!DashvaleInitializer::contentSets.empty()) return GetContentSet(DashvaleInitializer::contentSets, false);
    return GetContentSet(trackPieceContentSets, false);
}

ContentSetPtr ResourceManager::GetCurrentFinishLineContentSet() const {
    // Passing true keeps finish lines out of the rotation, so past the last start level they stay
    // on the most advanced set and leave the saved queue alone.
    return GetContentSet(finishLineContentSets, true);
}

ContentSetPtr ResourceManager::GetContentSet(const std::vector<ContentSetPtr>& contentSetList, bool finishLine) {
    std::vector<ContentSetPtr> sorted;
    for (const ContentSetPtr& set : contentSetList) {
        if (set) sorted.push_back(set);
    }
    if (sorted.empty()) return nullptr;
    // Highest start level first, so the front is the most advanced set and the first match below
    // is the best one reached. The stable sort lets the set listed earlier win among equal start
    // levels.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ContentSetPtr& a, const ContentSetPtr& b) {
        return a->availableFromLevel > b->availableFromLevel;
    });
    const int level = Var::gameSaveData.levelPack.overallLevel;
    // If the period were 5, sets starting at 1, 4 and 10 would give 15: levels 10 to 14 use the
    // set from 10, and level 15 is the first to rotate.
    const int rotationStart =
        Saturated(std::int64_t{sorted.front()->availableFromLevel} + Var::RANDOMIZED_CONTENT_SET_CHANGE_PERIOD);
    if (level >= rotationStart && !finishLine) return GetContentSetFromRandomizedList(sorted, rotationStart);
    for (const ContentSetPtr& set : sorted) {
        if (level >= set->availableFromLevel) return set;
    }
    // Reached when the level lies below every start level, so callers must expect null even from a
    // filled list.
    return nullptr;
}

ContentSetPtr ResourceManager::GetContentSetFromRandomizedList(const std::vector<ContentSetPtr>& contentSetList,
                                                               int lastContentSetLevel) {
    if (contentSetList.empty()) return nullptr;
    if (GameLogic* gameLogic = The::gameLogic.Get()) {
        // Counts from 1 at the first rotated level: with a rotation start of 15, level 15 gives 1
        // and level 17 gives 3.
        gameLogic->randomizedContentLevel =
            Saturated(std::int64_t{Var::gameSaveData.levelPack.overallLevel} - lastContentSetLevel + 1);
    }
    std::vector<ContentSetPtr> candidates;
    for (const ContentSetPtr& set : contentSetList) {
        if (set && set->useInRandomizedList) candidates.push_back(set);
    }
    if (candidates.empty()) return contentSetList.front();

    std::vector<std::string>& queue = Var::gameSaveData.randomizedContentSets;
    // The queue comes from the save and can outlive a change of the list, so keys that no set
    // carries any more are removed before the front is used.
    std::erase_if(queue, [&](const std::string& key) {
        return std::none_of(contentSetList.begin(), contentSetList.end(),
                            [&](const ContentSetPtr& set) { return set && set->key == key; });
    });
    // A new order is drawn only once the queue has run out. Each candidate gets a random number
    // and sorting by it shuffles them; the queue receives the keys in that same order.
    if (queue.empty()) {
        std::vector<std::pair<float, ContentSetPtr>> shuffled;
        for (const ContentSetPtr& set : candidates) shuffled.emplace_back(korvel::Random::value(), set);
        std::stable_sort(shuffled.begin(), shuffled.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        candidates.clear();
        for (const auto& [order, set] : shuffled) {
            candidates.push_back(set);
            queue.push_back(set->key);
        }
    }
    Var::gameSaveData.Save();
    // The front key is read but not removed, so repeated calls give the same set while the queue
    // is unchanged. The queue cannot be empty here, because a refill adds at least one candidate.
    for (const ContentSetPtr& set : candidates) {
        if (set->key == queue.front()) return set;
    }
    return contentSetList.front();
}

}  // namespace dashvale
