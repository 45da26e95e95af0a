/*
 * Owns the game objects and drives their life: creation, activation, registration for per-frame
 * hooks and destruction. `RefreshActivation` works out whether an object is active and passes
 * changes to its components and children, while `Destroy` only queues an id that
 * `FlushDestruction` later acts on. Since user callbacks run in the middle of these passes and may
 * change the hierarchy, the loops around them hold ids and resolve each one again, or mark objects
 * before calling out.
 */
#include "korvel/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "korvel/core/Log.h"
#include "korvel/core/Time.h"

namespace korvel {
namespace {

/// Snapshot of ids, so a pass over children or components survives callbacks that change the hierarchy.
template <class T>
std::vector<ObjectId> IdsOf(const std::vector<T>& items) {
    std::vector<ObjectId> ids;
    ids.reserve(items.size());
    for (const auto& item : items) ids.push_back(item->GetObjectId());
    return ids;
}

}  // namespace

Engine::Engine() { Time::Reset(); }

Engine::~Engine() {
    // Destroy everything while the engine is still whole: OnDisable and OnDestroy may reach into it.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        // Roots are gathered first because `DestroyNow` reorders `objects_`. Further rounds catch
        // objects that callbacks created meanwhile.
        std::vector<ObjectId> roots;
        for (const auto& object : objects_) {
            if (!object->transform()->parent()) roots.push_back(object->GetObjectId());
        }
        for (ObjectId id : roots) {
            if (auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) DestroyNow(object);
        }
    }
}

GameObject* Engine::NewObject(std::string name, GameObject::Home home, Transform* parent) {
    // A child takes its parent's home whatever was asked for, so it starts out in the same home as
    // the tree it joins.
    if (parent) home = parent->gameObject()->home_;
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), home));
    GameObject* created = object.get();
    // The object's own position in `objects_`, which lets `DestroyNow` remove it without a search.
    created->storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        created->transform_->parent_ = parent;
        parent->children_.push_back(created->transform_);
    }
    return created;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    GameObject* created = NewObject(std::move(name), GameObject::Home::Scene, parent);
    RefreshActivation(created);
    return created;
}

GameObject* Engine::CreateTemplate(std::string name) {
    // No activation here: `RefreshActivation` counts only scene and persistent objects as active,
    // so a template's components do not wake.
    return NewObject(std::move(name), GameObject::Home::Template, nullptr);
}

void Engine::SetHome(GameObject* object, GameObject::Home home) {
    object->home_ = home;
    for (Transform* child : object->transform_->children_) SetHome(child->gameObject(), home);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    // The whole tree moves, whichever of its objects was passed in; a template's tree is left as
    // it is.
    GameObject* root = object->transform_->root()->gameObject();
    if (root->home_ == GameObject::Home::Scene) SetHome(root, GameObject::Home::Persistent);
}

void Engine::RefreshActivation(GameObject* object) {
    const Transform* parent = object->transform_->parent_;
    const bool inScene = object->home_ == GameObject::Home::Scene || object->home_ == GameObject::Home::Persistent;
    const bool active = inScene && object->activeSelf_ && !object->destroying_ &&
                        (!parent || parent->gameObject()->activeInHierarchy_);
    // Children depend on this object only through its active state, so an unchanged state ends the
    // walk here.
    if (active == object->activeInHierarchy_) return;
    // Set before the callbacks, because `ActivateComponent` refuses components of an object that
    // is not active.
    object->activeInHierarchy_ = active;

    for (ObjectId id : IdsOf(object->components_)) {
        auto* component = static_cast<Component*>(ObjectRegistry::Resolve(id));
        // An earlier callback may have destroyed this component.
        if (!component || component->gameObject_ != object) continue;
        if (active) {
            if (!object->activeInHierarchy_) break;  // a callback switched the object off again
            ActivateComponent(component);
        } else {
            DeactivateComponent(component);
            // Coroutines end when the object goes inactive; disabling just the component through
            // `SetEnabled` does not stop them here.
            routines_.StopAllOwnedBy(component);
        }
    }
    for (ObjectId id : IdsOf(object->transform_->children_)) {
        auto* child = static_cast<Transform*>(ObjectRegistry::Resolve(id));
        if (child && child->parent_ == object->transform_) RefreshActivation(child->gameObject());
    }
}

void Engine::ActivateComponent(Component* component) {
    if (component->destroyed_) return;
    // `Awake` runs once, even for a disabled component. The flag goes up before the call, so
    // activation from inside `Awake` does not repeat it, and an `Awake` that throws counts as
    // done.
    if (!component->awoken_) {
        component->awoken_ = true;
        try {
            component->Awake();
        } catch (const std::exception& e) {
            Log::Error("Awake of ", typeid(*component).name(), " failed: ", e.what());
        }
    }
    // Asked after `Awake`, which may have disabled the component, switched its object off or
    // already made it live.
    if (component->live_ || !component->enabled_ || !component->gameObject_->activeInHierarchy_) return;
    // Live and registered before `OnEnable`, so that a component disabling itself in there is
    // found live and taken off the lists again.
    component->live_ = true;
    Register(component);
    try {
        component->OnEnable();
    } catch (const std::exception& e) {
        Log::Error("OnEnable of ", typeid(*component).name(), " failed: ", e.what());
    }
}

void Engine::DeactivateComponent(Component* component) {
    // Keeps `OnDisable` paired with an earlier activation: a component that never went live does
    // not get it.
    if (!component->live_) return;
    component->live_ = false;
    Unregister(component);
    try {
        component->OnDisable();
    } catch (const std::exception& e) {
        Log::Error("OnDisable of ", typeid(*component).name(), " failed: ", e.what());
    }
}

void Engine::Register(Component* component) {
    // Until it has started, a component is on the start list alone and gets no per-frame hooks.
    if (!component->started_) {
        starts_.Add(component);
        return;
    }
    // One bit per hook: a mask of 5 (bits 0 and 2) joins the `Update` and `LateUpdate` lists.
    if (component->hookMask_ & (1u << Component::UpdateHook)) updates_.Add(component);
    if (component->hookMask_ & (1u << Component::FixedUpdateHook)) fixedUpdates_.Add(component);
    if (component->hookMask_ & (1u << Component::LateUpdateHook)) lateUpdates_.Add(component);
}

void Engine::Unregister(Component* component) {
    starts_.Remove(component);
    updates_.Remove(component);
    fixedUpdates_.Remove(component);
    lateUpdates_.Remove(component);
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyPending_) return;
    if (delay > 0.0f) {
        // An id, not a pointer, as the object may be gone by then. A delay of 2 s asked for at 10
        // s falls due at 12 s.
        delayedDestruction_.push_back({object->GetObjectId(), Time::timeAsDouble + delay});
        return;
    }
    // Keeps a second call from queueing the object again.
    object->destroyPending_ = true;
    pendingDestruction_.push_back(object->GetObjectId());
}

void Engine::Destroy(Component* component, float delay) {
    if (!component) return;
    // The engine uses an object's transform without checking for null, so it has to live as long
    // as the object.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroying the transform component is not allowed; destroy its game object instead");
        return;
    }
    if (delay > 0.0f) {
        delayedDestruction_.push_back({component->GetObjectId(), Time::timeAsDouble + delay});
        return;
    }
    pendingDestruction_.push_back(component->GetObjectId());
}

// Works in phases: mark the whole tree, run its callbacks, cut its links to objects outside, free
// it, then refresh the survivors.
void Engine::DestroyNow(GameObject* root) {
    if (root->destroying_) return;
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> walk{root};
    while (!walk.empty()) {
        GameObject* object = walk.back();
        walk.pop_back();
        // Marked before any callback runs: a nested `DestroyNow` on the same object returns at
        // once, which keeps the pointers in `doomed` valid, and `RefreshActivation` cannot switch
        // the object on again.
        object->destroying_ = true;
        doomed.push_back(object);
        for (Transform* child : object->transform_->children_) walk.push_back(child->gameObject());
    }

    // First every callback, while the whole tree still exists.
    for (GameObject* object : doomed) {
        object->activeInHierarchy_ = false;
        for (ObjectId id : IdsOf(object->components_)) {
            auto* component = static_cast<Component*>(ObjectRegistry::Resolve(id));
            if (!component || component->destroyed_) continue;
            DeactivateComponent(component);
            routines_.StopAllOwnedBy(component);
            // Set before `OnDestroy`, so the component can no longer be activated or destroyed a
            // second time from there.
            component->destroyed_ = true;
            // A component that never had its `Awake` gets no `OnDestroy` either.
            if (component->awoken_ && component != object->transform_) {
                try {
                    component->OnDestroy();
                } catch (const std::exception& e) {
                    Log::Error("OnDestroy of ", typeid(*component).name(), " failed: ", e.what());
                }
            }
        }
    }

    // Callbacks may have parented survivors into the tree, or moved doomed objects under survivors: untangle
    // both while every object still exists, so that freeing touches nothing outside the tree.
    std::vector<ObjectId> survivors;
    for (GameObject* object : doomed) {
        // Walks a copy, because detaching a child changes the list.
        for (Transform* child : std::vector<Transform*>(object->transform_->children_)) {
            if (child->gameObject()->destroying_) continue;
            child->DetachFromParent();
            child->MarkWorldStale();
            survivors.push_back(child->gameObject()->GetObjectId());
        }
        Transform* parent = object->transform_->parent_;
        // This also takes the root of the doomed tree off a parent that lives on.
        if (parent && !parent->gameObject()->destroying_) object->transform_->DetachFromParent();
    }

    // Then the memory, children before parents.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* object = *it;
        object->transform_->children_.clear();
        object->transform_->parent_ = nullptr;
        const std::size_t index = object->storeIndex_;
        // The last object fills the gap and learns its new index: removing index 2 of 5 moves the
        // object at 4 to 2. The order of `objects_` is therefore not stable.
        std::swap(objects_[index], objects_.back());
        objects_[index]->storeIndex_ = index;
        objects_.pop_back();  // frees the object and its components
    }
    for (ObjectId id : survivors) {
        // A survivor lost its parent, so its active state may change. This runs callbacks, hence
        // only after the tree is gone.
        if (auto* survivor = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) RefreshActivation(survivor);
    }
}

void Engine::DestroyComponentNow(Component* component) {
    if (component->destroyed_) return;
    GameObject* object = component->gameObject_;
    DeactivateComponent(component);
    routines_.StopAllOwnedBy(component);
    component->destroyed_ = true;
    if (component->awoken_) {
        try {
            component->OnDestroy();
        } catch (const std::exception& e) {
            Log::Error("OnDestroy of ", typeid(*component).name(), " failed: ", e.what());
        }
    }
    auto& components = object->components_;
    // Searched for only now, as the callbacks above may have added or removed components. Erasing
    // the entry frees the component.
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == component; });
    if (it != components.end()) components.erase(it);
}

void Engine::FlushDestruction() {
    if (!delayedDestruction_.empty()) {
        // Closes the gaps in place: of three entries where only the second is not yet due, that
        // one moves to slot 0 and the list shrinks to 1.
        std::size_t kept = 0;
        for (const DelayedDestruction& entry : delayedDestruction_) {
            if (entry.when <= Time::timeAsDouble) {
                pendingDestruction_.push_back(entry.id);
            } else {
                delayedDestruction_[kept++] = entry;
            }
        }
        delayedDestruction_.resize(kept);
    }
    // OnDestroy may destroy more; a few rounds settle it, and what is left waits for the next frame.
    for (int round = 0; round < 8 && !pendingDestruction_.empty(); ++round) {
        std::vector<ObjectId> batch;
        // Callbacks then queue into an emptied list, not into the one being walked.
        batch.swap(pendingDestruction_);
        for (ObjectId id : batch) {
            // An id queued twice, or whose object has gone since, resolves to null; both casts
            // then give null and it is skipped.
            Object* object = ObjectRegistry::Resolve(id);
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                DestroyNow(gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(component);
            }
        }
    }
}

void Engine::UnloadSceneObjects() {
    for (int round = 0; round < 8; ++round) {
        std::vector<ObjectId> roots;
        for (const auto& object : objects_) {
            // Persistent and template trees stay. The search is repeated because `OnDestroy` may
            // create new scene objects.
            if (object->home_ == GameObject::Home::Scene && !object->transform_->parent_) {
                roots.push_back(object->GetObjectId());
            }
        }
        if (roots.empty()) break;
        for (ObjectId id : roots) {
            if (auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) DestroyNow(object);
        }
    }
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        // Inactive objects are passed over. Among active ones sharing a name the first in storage
        // order wins, and that order shifts as objects are destroyed.
        if (object->activeInHierarchy_ && object->name == name) return object.get();
    }
    return nullptr;
}

void Engine::AddSystem(FrameSystem* system) {
    // Adding a system again keeps its first place in the order.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

std::size_t Engine::liveComponentCount(int hook) const {
    switch (hook) {
        case Component::UpdateHook: return updates_.size();
        case Component::FixedUpdateHook: return fixedUpdates_.size();
        case Component::LateUpdateHook: return lateUpdates_.size();
        // Any value other than the three per-frame hooks counts the components waiting to start.
        default: return starts_.size();
    }
}

}  // namespace korvel
