/*
 * Hides every listed object on Awake, then shows one picked at random.
 */
#include "props/SpawnRandomObjects.h"

#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"

namespace dashvale {

void SpawnRandomObjects::Awake() {
    for (const auto& object : objectList) {
        if (object) object->SetActive(false);
    }
    if (objectList.empty()) return;
    // Empty entries use up attempts: with half the list empty, ten misses in a row leave nothing
    // shown about once in 1024 times.
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        const int pick = korvel::Random::Range(0, static_cast<int>(objectList.size()));
        if (korvel::GameObject* object = objectList[static_cast<std::size_t>(pick)].Get()) {
            object->SetActive(true);
            return;
        }
    }
}

void SpawnRandomObjects::VisitReferences(korvel::ReferenceVisitor& visit) { visit(objectList); }

}  // namespace dashvale
