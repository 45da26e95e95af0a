/*
 * Times a group of particle systems and ends it when its lifetime is over. Update counts according
 * to the collection mode and calls Kill at the limit; Kill then returns the pooled carrier,
 * destroys the object or hides it. The remaining methods apply one playback command or one look to
 * the listed systems, skipping empty references. In the mode that counts from the start,
 * PlayAllParticleSystems has to run before time moves.
 */
#include "services/GameEffect.h"

#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/render/ParticleSystem.h"
#include "services/GameEffectPooledObject.h"
#include "services/ObjectPooling.h"

namespace dashvale {

// An effect that was hidden and is enabled again gets its full lifetime, not the rest of the last
// one.
void GameEffect::OnEnable() { time = 0.0f; }

void GameEffect::Update() {
    // A manual effect never counts, so it lasts until Kill is called from elsewhere.
    const bool counting = garbageCollectType == GarbageCollectType::AfterTime ||
                          (garbageCollectType == GarbageCollectType::AfterTimeFromStart && started);
    if (!counting) return;
    time += useUnscaledTime ? korvel::Time::unscaledDeltaTime : korvel::Time::deltaTime;
    // Reaching the limit is enough: with a lifetime of 1 s and frames of 0.25 s, the fourth update
    // ends the effect.
    if (time >= lifetime) Kill();
}

void GameEffect::Kill() {
    time = 0.0f;
    if (creationType == CreationType::ObjectPooling) {
        GameEffectPooledObject* carrier = pooledObjectReference.Get();
        // The pool owns the carrier, so destroyOnEnd is not consulted on this path.
        if (ObjectPooling* pool = ObjectPooling::Instance.Get(); pool && carrier) {
            pool->ReturnObject(carrier);
        } else {
            gameObject()->SetActive(false);  // the scene is going: nothing to return to
        }
        return;
    }
    if (destroyOnEnd) {
        engine().Destroy(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

void GameEffect::PlayAllParticleSystems() {
    for (const auto& system : particleSystems) {
        // A system that is already playing runs on without a restart.
        if (system && !system->isPlaying()) system->Play(false);
    }
    // Set even when the list is empty, so the lifetime can begin without any system to play.
    started = true;
}

void GameEffect::StopAllParticleSystems() {
    for (const auto& system : particleSystems) {
        if (system && system->isPlaying()) system->Stop(false);
    }
}

void GameEffect::PauseAllParticleSystems() {
    for (const auto& system : particleSystems) {
        if (system && !system->isPaused()) system->Pause(false);
    }
}

void GameEffect::ClearAllParticleSystems() {
    for (const auto& system : particleSystems) {
        if (system) system->Clear(false);
    }
}

void GameEffect::SetParticleColor(const korvel::Color& color) {
    for (const auto& system : particleSystems) {
        if (system) system->main.startColor = korvel::MinMaxGradient(color);
    }
}

void GameEffect::SetParticleColor(const korvel::Color& color, int partId) {
    // An index outside the list is ignored; with three systems, 0 to 2 are accepted.
    if (partId < 0 || partId >= static_cast<int>(particleSystems.size())) return;
    if (korvel::ParticleSystem* system = particleSystems[static_cast<std::size_t>(partId)].Get()) {
        system->main.startColor = korvel::MinMaxGradient(color);
    }
}

void GameEffect::SetParticleColor(const korvel::Gradient& gradient) {
    for (const auto& system : particleSystems) {
        // Sampling at 0 and 1 alone means that colour keys in between have no effect.
        if (system) system->main.startColor = korvel::MinMaxGradient(gradient.Evaluate(0.0f), gradient.Evaluate(1.0f));
    }
}

void GameEffect::SetParticleMaterial(const korvel::MaterialPtr& material) {
    for (const auto& system : particleSystems) {
        if (system) system->renderer.material = material;
    }
}

void GameEffect::SetParticleCollisionPlane(int, korvel::Transform*) {}

void GameEffect::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(pooledObjectReference);
    visit(particleSystems);
}

}  // namespace dashvale
