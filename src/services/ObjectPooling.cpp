/*
 * Lends out carriers and takes them back through one list of idle objects shared by every kind. A
 * request makes sure the parents exist, takes or creates a carrier of its kind, and then
 * initializes it with the caller's settings. Returning hides the carrier, lets it clean up and
 * lists it again. The idle flag guards against double returns, and the lease number ties a delayed
 * return to the use it was scheduled for.
 */
#include "services/ObjectPooling.h"

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"

namespace dashvale {

void ObjectPooling::Awake() { Instance = this; }

// Adds 30 sound and 30 effect carriers on top of any that earlier requests already made. Basic
// carriers are made only on demand.
void ObjectPooling::Start() {
    MakeParents();
    for (int i = 0; i < AMOUNT_OF_PRECREATED_OBJECTS; ++i) Create<AudioPooledObject>(AUDIO_OBJECT_NAME, audioParent.Get());
    for (int i = 0; i < AMOUNT_OF_PRECREATED_OBJECTS; ++i) {
        Create<GameEffectPooledObject>(EFFECT_OBJECT_NAME, effectParent.Get());
    }
}

void ObjectPooling::OnDestroy() {
    // Another pool may have taken over `Instance` since, and its registration must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

void ObjectPooling::MakeParents() {
    // Also made on demand: a request may come before the pool's first frame.
    const auto make = [this](korvel::Ref<korvel::Transform>& parent, const char* name) {
        // Only a missing parent is made, so calling this before every request creates no
        // duplicates.
        if (!parent) parent = engine().CreateGameObject(name, transform())->transform();
    };
    make(basicParent, "BasicObjects");
    make(audioParent, "AudioObjects");
    make(effectParent, "EffectObjects");
}

// The new carrier goes into the idle list, which is what pre-creation needs; a caller that wants
// it at once must take it out again, as `Take` does.
template <class Kind>
Kind* ObjectPooling::Create(const char* name, korvel::Transform* parent) {
    Kind* carrier = engine().CreateGameObject(name, parent)->AddComponent<Kind>();
    carrier->idle_ = true;
    availableObjects.push_back(carrier);
    carrier->OnCreate();
    return carrier;
}

// Searches from the front while returns append at the back, so the carrier of this kind that has
// been idle longest goes first. With effect A, sound B, sound C listed, a sound request gets B and
// leaves A and C.
template <class Kind>
Kind* ObjectPooling::Take(const char* name, korvel::Transform* parent) {
    Kind* taken = nullptr;
    for (auto it = availableObjects.begin(); it != availableObjects.end();) {
        PooledObject* candidate = it->Get();
        if (!candidate) {
            it = availableObjects.erase(it);  // destroyed with something it hung under: gone for good
            continue;
        }
        if (auto* match = dynamic_cast<Kind*>(candidate)) {
            taken = match;
            availableObjects.erase(it);
            break;
        }
        ++it;
    }
    if (!taken) {
        taken = Create<Kind>(name, parent);
        // `Create` has just listed the carrier as idle. Left there, it would be handed to a second
        // user while the first still holds it.
        std::erase(availableObjects, korvel::Ref<PooledObject>(taken));
    }
    taken->idle_ = false;
    // The new number makes delayed returns from earlier uses stale.
    ++taken->lease_;
    return taken;
}

BasicPooledObject* ObjectPooling::GetBasicObject(const PooledObject::PooledObjectSettings& settings) {
    MakeParents();
    BasicPooledObject* carrier = Take<BasicPooledObject>(BASIC_OBJECT_NAME, basicParent.Get());
    carrier->Initialize(settings);
    return carrier;
}

AudioPooledObject* ObjectPooling::GetAudioObject(AudioPooledObject::PooledObjectAudioSettings settings) {
    MakeParents();
    AudioPooledObject* carrier = Take<AudioPooledObject>(AUDIO_OBJECT_NAME, audioParent.Get());
    // The pool's mixer group replaces whatever the caller set; `settings` is a by-value copy, so
    // the caller's own object is untouched.
    settings.audioSettings.audioMixer = audioMixer;
    carrier->Initialize(settings);
    return carrier;
}

GameEffectPooledObject* ObjectPooling::GetEffectObject(const PooledObject::PooledObjectSettings& settings) {
    MakeParents();
    GameEffectPooledObject* carrier = Take<GameEffectPooledObject>(EFFECT_OBJECT_NAME, effectParent.Get());
    carrier->Initialize(settings);
    return carrier;
}

GameEffectPooledObject* ObjectPooling::GetEffectObject(const GameEffect* effectTemplate) {
    return GetEffectObject(effectTemplate, korvel::Vector3(0.0f), korvel::math::Identity());
}

GameEffectPooledObject* ObjectPooling::GetEffectObject(const GameEffect* effectTemplate, const korvel::Vector3& position) {
    return GetEffectObject(effectTemplate, position, korvel::math::Identity());
}

GameEffectPooledObject* ObjectPooling::GetEffectObject(const GameEffect* effectTemplate, const korvel::Vector3& position,
                                                       const korvel::Quaternion& rotation) {
    MakeParents();
    GameEffectPooledObject* carrier = Take<GameEffectPooledObject>(EFFECT_OBJECT_NAME, effectParent.Get());
    // A reused carrier may hang under another node since its last use, so it is brought back
    // before being placed.
    carrier->transform()->SetParent(effectParent.Get(), false);
    carrier->Initialize(effectTemplate, position, rotation);
    return carrier;
}

void ObjectPooling::ReturnObject(PooledObject* pooledObject) {
    // A second return of the same use would list the carrier twice and hand it to two users at once.
    if (!pooledObject || pooledObject->idle_) return;
    pooledObject->gameObject()->SetActive(false);
    pooledObject->OnReturn();
    pooledObject->idle_ = true;
    availableObjects.push_back(pooledObject);
}

void ObjectPooling::ReturnObject(PooledObject* pooledObject, float seconds, bool useTimeScale) {
    if (!pooledObject) return;
    StartCoroutine(ReturnLater(pooledObject, pooledObject->lease_, seconds, useTimeScale));
}

// The lease is captured when the return is scheduled. If use 3 comes back early and the carrier is
// taken again as use 4, the timer finds 4 instead of 3 and leaves it alone. The weak reference
// covers a carrier destroyed during the wait.
korvel::Routine ObjectPooling::ReturnLater(korvel::Ref<PooledObject> pooledObject, unsigned lease, float seconds,
                                           bool useTimeScale) {
    if (useTimeScale) {
        co_await korvel::WaitForSeconds{seconds};
    } else {
        co_await korvel::WaitForSecondsRealtime{seconds};
    }
    PooledObject* carrier = pooledObject.Get();
    if (carrier && carrier->lease_ == lease) ReturnObject(carrier);
}

void ObjectPooling::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(basicParent);
    visit(audioParent);
    visit(effectParent);
    visit(availableObjects);
}

}  // namespace dashvale
