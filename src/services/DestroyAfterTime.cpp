/*
 * Adds up frame time, game or real, and destroys its own object once the sum exceeds the limit.
 */
#include "services/DestroyAfterTime.h"

#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"

namespace dashvale {

void DestroyAfterTime::Update() {
    t += useUnscaledTime ? korvel::Time::unscaledDeltaTime : korvel::Time::deltaTime;
    if (t > time) engine().Destroy(gameObject());
}

}  // namespace dashvale
