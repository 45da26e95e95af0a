#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "korvel/core/Object.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"

namespace korvel {

class Engine;
class GameObject;
class Transform;
struct Collision;  // defined by the physics module, which raises the contact hooks
class Collider;

/// A piece of behaviour on a game object. Every hook is empty by default and public, so the engine can tell at
/// `AddComponent` time which hooks a type overrides and only dispatches those.
///
/// A component type must be copy-constructible: `Instantiate` copies components with their copy constructor
/// and then re-points the references they list in `VisitReferences`.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Receiving hooks right now: enabled on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDestroy() {}

    /// Lists every reference field (`visit(field)`), calling the base class's version first.
    virtual void VisitReferences(ReferenceVisitor&) {}

    /// Runs the routine at once up to its first wait. Refused (null handle, warning) on an inactive object.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine& coroutine);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    /// Copies settings, never identity or engine bookkeeping.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Engine;
    friend class HookList;
    friend class RoutineScheduler;
    template <class T>
    friend struct HookMaskOf;

    enum Hook : std::uint8_t { UpdateHook = 0, FixedUpdateHook = 1, LateUpdateHook = 2, StartHook = 3, HookCount = 4 };

    GameObject* gameObject_ = nullptr;
    Component* (*clone_)(const Component&) = nullptr;
    std::vector<std::uint32_t> routineSlots_;  ///< routines this component owns, for stopping them with it
    std::int32_t hookSlot_[HookCount] = {-1, -1, -1, -1};
    std::uint8_t hookMask_ = 0;  ///< bit per overridden per-frame hook
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
};

/// Which per-frame hooks `T` overrides: a hook it does not override still has the base class's type.
template <class T>
struct HookMaskOf {
    static constexpr std::uint8_t value =
        (std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0 : 1u << Component::UpdateHook) |
        (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()> ? 0 : 1u << Component::FixedUpdateHook) |
        (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()> ? 0 : 1u << Component::LateUpdateHook);
};

}  // namespace korvel
