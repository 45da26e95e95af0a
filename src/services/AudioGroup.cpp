#include "services/AudioGroup.h"

#include "korvel/math/Random.h"

namespace dashvale {

korvel::AudioClipPtr AudioGroup::GetClip() {
    if (clipList.empty()) return nullptr;
    const int count = static_cast<int>(clipList.size());
    if (type == Type::RandomNotLast && count > 1) {
        std::vector<const korvel::AudioClipPtr*> others;
        for (const auto& clip : clipList) {
            if (clip != lastRandomClip) others.push_back(&clip);
        }
        // A list holding nothing but the last clip (the same clip entered twice) has no other to choose.
        if (others.empty()) return lastRandomClip;
        lastRandomClip = *others[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(others.size())))];
        return lastRandomClip;
    }
    if (type == Type::Random) return clipList[static_cast<std::size_t>(korvel::Random::Range(0, count))];
    return clipList.front();
}

}  // namespace dashvale
