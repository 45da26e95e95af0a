#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/core/FrameSystem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/HookList.h"
#include "korvel/core/RoutineScheduler.h"
#include "korvel/core/SceneManager.h"

namespace korvel {

/// Owns the objects of the running game, dispatches their hooks in frame order, runs their routines and
/// destroys what was marked for destruction. One engine runs at a time; the app owns it and passes it down.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// A template tree root: never active, never part of a scene, kept for the engine's lifetime; children
    /// made under it are template objects too.
    GameObject* CreateTemplate(std::string name);

    /// Deep copy of a tree. References inside the tree point into the copy; references to outside objects
    /// are kept. The copy keeps its local pose under `parent`.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    /// The copy's counterpart of `original`, a component inside the copied tree.
    template <class T>
    T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T* original, Transform* parent = nullptr);

    /// Marks for destruction at the end of the frame (or after `delay` seconds of game time).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(std::string_view name) const;  ///< an active scene object by name
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    /// Runs one frame of `realDeltaSeconds` wall-clock (or virtual) time.
    void Frame(double realDeltaSeconds);
    /// Where the last frame's CPU time went, in milliseconds of the steady clock.
    struct FrameCost {
        double input = 0.0;       ///< systems reading input
        double simulation = 0.0;  ///< the physics steps: FixedUpdate, their routines, the simulation, contacts
        double update = 0.0;      ///< Update, routines, LateUpdate
        double render = 0.0;      ///< systems drawing (the renderer's own split is in its statistics)
        double end = 0.0;         ///< end-of-frame routines, destruction, scene loads, systems' frame ends
    };
    const FrameCost& lastFrameCost() const { return frameCost_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    std::size_t objectCount() const { return objects_.size(); }
    std::size_t liveComponentCount(int hook) const;

    /// Scene manager only: destroys every object that does not survive loads, at once.
    void UnloadSceneObjects();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject* NewObject(std::string name, GameObject::Home home, Transform* parent);
    GameObject* CloneTree(const GameObject* original);
    void RefreshActivation(GameObject* object);
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);
    void Register(Component* component);
    void Unregister(Component* component);
    void SetHome(GameObject* object, GameObject::Home home);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void FlushDestruction();
    void RunPendingStarts();
    void RunFixedStep();
    template <class F>
    void Dispatch(HookList& list, F&& hook, const char* name);
    Component* FindCounterpart(const GameObject* original, const GameObject* copy, const Component* component) const;

    struct DelayedDestruction {
        ObjectId id;
        double when;
    };

    RoutineScheduler routines_;
    SceneManager scenes_{*this};
    std::vector<std::unique_ptr<GameObject>> objects_;
    HookList updates_{Component::UpdateHook};
    HookList fixedUpdates_{Component::FixedUpdateHook};
    HookList lateUpdates_{Component::LateUpdateHook};
    HookList starts_{Component::StartHook};
    std::vector<ObjectId> pendingDestruction_;
    std::vector<DelayedDestruction> delayedDestruction_;
    std::vector<FrameSystem*> systems_;
    bool quitRequested_ = false;
    FrameCost frameCost_;
};

template <class T>
T* Engine::Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    const GameObject* source = original->gameObject();
    GameObject* copy = Instantiate(source, position, rotation, parent);
    return static_cast<T*>(FindCounterpart(source, copy, original));
}

template <class T>
T* Engine::Instantiate(const T* original, Transform* parent) {
    const GameObject* source = original->gameObject();
    GameObject* copy = Instantiate(source, parent);
    return static_cast<T*>(FindCounterpart(source, copy, original));
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->home_ == GameObject::Home::Template || object->home_ == GameObject::Home::Limbo) continue;
        if (!includeInactive && !object->activeInHierarchy_) continue;
        object->GetComponents(found);
    }
    return found;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->home_ == GameObject::Home::Template || object->home_ == GameObject::Home::Limbo) continue;
        if (!includeInactive && !object->activeInHierarchy_) continue;
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

}  // namespace korvel
