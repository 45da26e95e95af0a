/*
 * Hides a carrier when the pool makes it, and positions it before showing it for a use.
 */
#include "services/PooledObject.h"

#include "korvel/core/GameObject.h"

namespace dashvale {

void PooledObject::OnCreate() { gameObject()->SetActive(false); }

void PooledObject::Initialize(const PooledObjectSettings& settings) {
    transform()->SetPosition(settings.position);
    gameObject()->SetActive(settings.enabled);
}

}  // namespace dashvale
