/*
 * Gives a model's animation three parameterless methods, one per particle effect, which all pass
 * through the private `Play`.
 */
#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class ParticleSystem;
}

namespace dashvale {

/// Particle effects that a model's animation fires at authored moments.
class AnimEvent : public korvel::Component {
public:
    korvel::Ref<korvel::ParticleSystem> particles01, particles02, particles03;
    // Gates all three effects. It starts false, so calls from the animation do nothing until it is
    // set.
    bool shoudPlay = false;

    void PlayParticles01() { Play(particles01); }
    void PlayParticles02() { Play(particles02); }
    void PlayParticles03() { Play(particles03); }

    void VisitReferences(korvel::ReferenceVisitor& visit) override {
        visit(particles01);
        visit(particles02);
        visit(particles03);
    }

private:
    void Play(const korvel::Ref<korvel::ParticleSystem>& effect) const;
};

}  // namespace dashvale
