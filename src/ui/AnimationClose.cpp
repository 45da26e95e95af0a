/*
 * Deactivates the game object carrying the component, in one direct call.
 */
#include "ui/AnimationClose.h"

#include "korvel/core/GameObject.h"

namespace dashvale {

void AnimationClose::Close() { gameObject()->SetActive(false); }

}  // namespace dashvale
