/*
 * Lets the pool reuse one carrier for many different particle effects. OnCreate gives it a
 * GameEffect of its own, which keeps the time and sends the carrier back through Kill. Either form
 * of Initialize drops the copies of the previous use, takes over the lifetime and clock, and
 * instantiates new copies under the carrier. One form copies single particle systems into the
 * effect's list; the other copies a whole effect into tempEffect. OnReturn releases the copies and
 * moves the carrier under the pool's effect parent.
 */
#include "services/GameEffectPooledObject.h"

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/render/ParticleSystem.h"
#include "services/ObjectPooling.h"

namespace dashvale {

void GameEffectPooledObject::OnCreate() {
    PooledObject::OnCreate();
    GameEffect* effect = gameObject()->AddComponent<GameEffect>();
    // This type and the back reference below belong together: Kill needs both to hand the carrier
    // to the pool instead of destroying or hiding it.
    effect->creationType = GameEffect::CreationType::ObjectPooling;
    effect->garbageCollectType = GameEffect::GarbageCollectType::AfterTime;
    effect->pooledObjectReference = this;
    gameEffect = effect;
}

void GameEffectPooledObject::Initialize(const PooledObjectSettings& settings) {
    PooledObject::Initialize(settings);
    const auto* request = dynamic_cast<const PooledObjectGameEffectSettings*>(&settings);
    // Checked before anything is released, so a wrong settings type leaves the existing copies in
    // place.
    if (!request) {
        korvel::Log::Error("Incorrect type of settings in Pooled Game Effect!");
        return;
    }
    ReleaseCopies();
    // The carrier itself sits at the origin; the requested position and rotation go to the copies.
    transform()->SetPosition(korvel::Vector3(0.0f));
    gameObject()->SetActive(true);
    if (!gameEffect) return;
    gameEffect->lifetime = request->gameEffectSettings.lifetime;
    gameEffect->useUnscaledTime = request->gameEffectSettings.useUnscaledTime;
    for (const auto& particleTemplate : request->gameEffectSettings.particleSystemTemplates) {
        // An empty template slot is skipped and the remaining ones are still copied.
        if (!particleTemplate) continue;
        korvel::ParticleSystem* copy =
            engine().Instantiate(particleTemplate.Get(), request->position, request->rotation, transform());
        // The copy is switched on explicitly, so it does not matter whether its template is kept
        // inactive.
        copy->gameObject()->SetActive(true);
        gameEffect->particleSystems.push_back(copy);
    }
    tempEffect = nullptr;
}

void GameEffectPooledObject::Initialize(const GameEffect* effectTemplate, const korvel::Vector3& position,
                                        const korvel::Quaternion& rotation) {
    ReleaseCopies();
    transform()->SetPosition(korvel::Vector3(0.0f));
    gameObject()->SetActive(true);
    if (!effectTemplate || !gameEffect) return;
    // The lifetime is taken over because the carrier's effect does the counting; the copy's own
    // count is switched off below.
    gameEffect->lifetime = effectTemplate->lifetime;
    gameEffect->useUnscaledTime = effectTemplate->useUnscaledTime;
    GameEffect* copy = engine().Instantiate(effectTemplate, position, rotation, transform());
    copy->gameObject()->SetActive(true);
    copy->SetEnabled(false);  // the carrier's own effect keeps the time
    // Remembered so that ReleaseCopies can find it. In this form the particle systems belong to
    // the copy, and the carrier's own list stays empty.
    tempEffect = copy;
}

void GameEffectPooledObject::OnReturn() {
    ReleaseCopies();
    if (ObjectPooling* pool = ObjectPooling::Instance.Get(); pool && pool->effectParent) {
        transform()->SetParent(pool->effectParent.Get(), false);
    }
}

// Covers both kinds of copy, whichever Initialize made them. It runs on return and again before
// the next use; the second run finds nothing left, because the references are dropped here.
void GameEffectPooledObject::ReleaseCopies() {
    // Hidden at once and destroyed at the end of the frame: the next use makes its own copies.
    if (GameEffect* copy = tempEffect.Get()) {
        copy->gameObject()->SetActive(false);
        engine().Destroy(copy->gameObject());
    }
    tempEffect = nullptr;
    if (!gameEffect) return;
    for (const auto& system : gameEffect->particleSystems) {
        // A system may already be gone by now, which leaves an empty reference in the list.
        if (!system) continue;
        system->gameObject()->SetActive(false);
        engine().Destroy(system->gameObject());
    }
    // Without this, the next use would add its copies behind references to destroyed systems.
    gameEffect->particleSystems.clear();
}

void GameEffectPooledObject::VisitReferences(korvel::ReferenceVisitor& visit) {
    PooledObject::VisitReferences(visit);
    visit(gameEffect);
    visit(tempEffect);
}

}  // namespace dashvale
