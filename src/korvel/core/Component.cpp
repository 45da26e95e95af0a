/*
 * Passes a component's switching and coroutine calls on to the engine of its game object, once the
 * object's state allows it.
 */
#include "korvel/core/Component.h"

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"

namespace korvel {

// Game object, routine slots and the awoken, started and live flags stay at their defaults, so a
// copy goes through its own `Awake`.
Component::Component(const Component& other)
    : Object(other), clone_(other.clone_), hookMask_(other.hookMask_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

Engine& Component::engine() const { return gameObject_->engine(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes; `ActivateComponent` reads it when the object
    // becomes active.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (value) {
        engine().ActivateComponent(this);
    } else {
        engine().DeactivateComponent(this);
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("Coroutine couldn't be started because the game object '",
                     gameObject_ ? gameObject_->name : std::string("?"), "' is inactive");
        return Coroutine{};
    }
    return engine().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(Coroutine& coroutine) {
    // `engine()` goes through the game object, so it cannot be called without one.
    if (gameObject_) engine().routines().Stop(coroutine);
}

void Component::StopAllCoroutines() {
    if (gameObject_) engine().routines().StopAllOwnedBy(this);
}

}  // namespace korvel
