#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Transform.h"

namespace korvel {

/// A named node of the scene: a transform, components, a tag and a layer. Created and destroyed only through
/// `Engine`, which owns it.
class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  ///< 0-31

    Transform* transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view value) const { return tag == value; }
    /// Part of a template tree: never active, never awake, only copied.
    bool isTemplate() const { return home_ == Home::Template; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    enum class Home : std::uint8_t { Scene, Persistent, Template, Limbo };

    GameObject(Engine& engine, std::string objectName, Home home);
    void Attach(std::unique_ptr<Component> component, std::uint8_t hookMask, Component* (*clone)(const Component&));
    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::size_t storeIndex_ = 0;
    Home home_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
};

template <class T>
Component* CloneComponent(const Component& original) {
    static_assert(std::is_copy_constructible_v<T>, "components are copied by Instantiate");
    return new T(static_cast<const T&>(original));
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component), HookMaskOf<T>::value, &CloneComponent<T>);
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    using Exact = std::remove_cv_t<T>;
    if constexpr (std::is_final_v<Exact> && !std::is_same_v<Exact, Transform>) {
        // A final type has no subclasses, so the copier each component was attached with names its exact type;
        // comparing that is far cheaper than a cast that walks the class tree, and UI layout asks this per node
        // per frame. The type check only guards against a linker folding identical copiers together.
        for (const auto& component : components_) {
            if (component->clone_ == &CloneComponent<Exact> && !component->destroyed_ &&
                typeid(*component) == typeid(Exact)) {
                return static_cast<Exact*>(component.get());
            }
        }
        return nullptr;
    } else {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed_) return match;
        }
        return nullptr;
    }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    using Exact = std::remove_cv_t<T>;
    if constexpr (std::is_final_v<Exact> && !std::is_same_v<Exact, Transform>) {
        // As in GetComponent: a final type is found by its copier, without a cast (every canvas is looked up
        // this way when a press lands).
        for (const auto& component : components_) {
            if (component->clone_ == &CloneComponent<Exact> && !component->destroyed_ &&
                typeid(*component) == typeid(Exact)) {
                out.push_back(static_cast<Exact*>(component.get()));
            }
        }
    } else {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed_) out.push_back(match);
        }
    }
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Template trees are never active in the hierarchy; their own active flags are what matters there.
    if (!includeInactive && !(isTemplate() ? activeSelf_ : activeInHierarchy_)) return;
    GetComponents(out);
    if (firstOnly && !out.empty()) return;
    for (int i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* match = t->gameObject()->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace korvel
