/*
 * Chooses which of several alternative objects stay visible. Awake and Start each offer their
 * moment and only the one matching the setting acts; with the manual setting a caller has to ask.
 */
#include "props/ObjectRandomizer.h"

#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"

namespace dashvale {

void ObjectRandomizer::Awake() { Randomize(RandomizeOnType::WhenCreated); }

void ObjectRandomizer::Start() { Randomize(RandomizeOnType::FirstFrame); }

void ObjectRandomizer::VisitReferences(korvel::ReferenceVisitor& visit) { visit(objects); }

void ObjectRandomizer::Randomize(RandomizeOnType randOn) {
    if (randOn == randomizeOn) Randomize();
}

void ObjectRandomizer::Randomize() {
    if (randomized_) return;
    randomized_ = true;
    std::vector<korvel::Ref<korvel::GameObject>> candidates = objects;
    for (const auto& object : candidates) {
        if (object) object->SetActive(false);
    }
    for (int shown = 0; shown < activeObjectCount && !candidates.empty(); ++shown) {
        const int pick = korvel::Random::Range(0, static_cast<int>(candidates.size()));
        if (korvel::GameObject* object = candidates[static_cast<std::size_t>(pick)].Get()) object->SetActive(true);
        // Removing the pick keeps an entry from being drawn twice, and a count above the list's
        // size simply shows them all. An empty reference still uses up a turn.
        candidates.erase(candidates.begin() + pick);
    }
}

}  // namespace dashvale
