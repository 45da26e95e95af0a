/*
 * Starts a particle effect when its reference is set and `shoudPlay` is on.
 */
#include "vehicles/AnimEvent.h"

#include "korvel/render/ParticleSystem.h"

namespace dashvale {

void AnimEvent::Play(const korvel::Ref<korvel::ParticleSystem>& effect) const {
    if (korvel::ParticleSystem* particles = effect.Get(); particles && shoudPlay) particles->Play();
}

}  // namespace dashvale
