#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/render/Color.h"
#include "korvel/render/Gradient.h"
#include "korvel/render/Material.h"

namespace korvel {
class ParticleSystem;
class Transform;
}  // namespace korvel

namespace dashvale {

class GameEffectPooledObject;

/// A bundle of particle systems with a lifetime that ends itself: by returning its pooled carrier, by
/// hiding its object, or by destroying it.
class GameEffect : public korvel::Component {
public:
    enum class CreationType { Manual = 0, ObjectPooling = 1 };
    enum class GarbageCollectType {
        AfterTime = 0,           ///< ends `lifetime` seconds after it was enabled
        Manually = 1,            ///< never ends by itself
        AfterTimeFromStart = 2,  ///< ends `lifetime` seconds after its systems were first played
    };

    struct GameEffectSettings {
        float lifetime = 1.0f;  ///< s
        bool useUnscaledTime = false;
        std::vector<korvel::Ref<korvel::ParticleSystem>> particleSystemTemplates;
    };

    CreationType creationType = CreationType::Manual;
    GarbageCollectType garbageCollectType = GarbageCollectType::AfterTime;
    float lifetime = 1.0f;  ///< s
    bool useUnscaledTime = false;  ///< count real time instead of game time
    korvel::Ref<GameEffectPooledObject> pooledObjectReference;  ///< the carrier, for pooled effects
    float time = 0.0f;  ///< s elapsed; back to 0 when enabled and when ended
    bool started = false;  ///< its systems have been played
    bool destroyOnEnd = false;  ///< `Manual` effects: destroy the object at the end instead of hiding it
    std::vector<korvel::Ref<korvel::ParticleSystem>> particleSystems;

    void OnEnable() override;
    void Update() override;
    virtual void Kill();
    virtual void PlayAllParticleSystems();
    virtual void StopAllParticleSystems();
    virtual void PauseAllParticleSystems();
    virtual void ClearAllParticleSystems();

    void SetParticleColor(const korvel::Color& color);
    void SetParticleColor(const korvel::Color& color, int partId);
    /// Particles take their start colour from between the gradient's two ends.
    void SetParticleColor(const korvel::Gradient& gradient);
    void SetParticleMaterial(const korvel::MaterialPtr& material);
    /// The particle systems have no collision planes yet, so this does nothing; the game never calls it.
    void SetParticleCollisionPlane(int index, korvel::Transform* planeTransform);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
