#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class GameObject;
}

namespace dashvale {

/// Shows a random subset of alternative objects, once.
class ObjectRandomizer : public korvel::Component {
public:
    enum class RandomizeOnType { WhenCreated = 0, FirstFrame = 1, Manually = 2 };

    RandomizeOnType randomizeOn = RandomizeOnType::WhenCreated;
    std::vector<korvel::Ref<korvel::GameObject>> objects;
    int activeObjectCount = 1;

    void Awake() override;
    void Start() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Hides every object and shows `activeObjectCount` random ones; only the first call does anything.
    void Randomize();
    /// `Randomize()` when `randOn` is this randomizer's moment.
    void Randomize(RandomizeOnType randOn);
    bool isRandomized() const { return randomized_; }

private:
    bool randomized_ = false;
};

}  // namespace dashvale
