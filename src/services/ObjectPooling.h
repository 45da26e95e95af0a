#pragma once

#include <vector>

#include "korvel/audio/AudioMixer.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "services/AudioPooledObject.h"
#include "services/GameEffectPooledObject.h"
#include "services/PooledObject.h"

namespace korvel {
class Transform;
}

namespace dashvale {

class GameEffect;

/// The scene's pool of ready-made, hidden carriers for one-shot sounds and effects. It never refuses a
/// request: when no idle carrier of a kind is left it makes another, which then stays in the pool.
///
/// The pool holds its idle carriers by weak reference: a carrier destroyed with an object it was attached
/// to simply drops out and is never handed out again.
class ObjectPooling final : public korvel::Component {
public:
    static inline korvel::Ref<ObjectPooling> Instance;  ///< the scene's pool

    static constexpr const char* EFFECT_OBJECT_NAME = "EffectObject";
    static constexpr const char* AUDIO_OBJECT_NAME = "AudioObject";
    static constexpr const char* BASIC_OBJECT_NAME = "PooledObject";
    static constexpr int AMOUNT_OF_PRECREATED_OBJECTS = 30;  ///< per kind, for sounds and effects

    korvel::AudioMixerGroupPtr audioMixer;  ///< every pooled sound is routed here first
    korvel::Ref<korvel::Transform> basicParent, audioParent, effectParent;
    std::vector<korvel::Ref<PooledObject>> availableObjects;  ///< idle carriers, in the order they became idle

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    BasicPooledObject* GetBasicObject(const PooledObject::PooledObjectSettings& settings);
    AudioPooledObject* GetAudioObject(AudioPooledObject::PooledObjectAudioSettings settings);
    GameEffectPooledObject* GetEffectObject(const PooledObject::PooledObjectSettings& settings);
    GameEffectPooledObject* GetEffectObject(const GameEffect* effectTemplate);
    GameEffectPooledObject* GetEffectObject(const GameEffect* effectTemplate, const korvel::Vector3& position);
    GameEffectPooledObject* GetEffectObject(const GameEffect* effectTemplate, const korvel::Vector3& position,
                                            const korvel::Quaternion& rotation);

    void ReturnObject(PooledObject* pooledObject);
    /// Returns it after `seconds` of game time (`useTimeScale`) or of real time; unless it has come back and
    /// been taken again meanwhile.
    void ReturnObject(PooledObject* pooledObject, float seconds, bool useTimeScale);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    void MakeParents();
    template <class Kind>
    Kind* Create(const char* name, korvel::Transform* parent);
    template <class Kind>
    Kind* Take(const char* name, korvel::Transform* parent);
    korvel::Routine ReturnLater(korvel::Ref<PooledObject> pooledObject, unsigned lease, float seconds,
                                bool useTimeScale);
};

}  // namespace dashvale
