/*
 * Builds and tears down a game object's component list and reports changes of active flag,
 * component or parent to the engine, which works out the resulting activation.
 */
#include "korvel/core/GameObject.h"

#include "korvel/core/Engine.h"

namespace korvel {

GameObject::GameObject(Engine& engine, std::string objectName, Home home)
    : name(std::move(objectName)), engine_(&engine), home_(home) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    // The transform bypasses Attach, so it is marked awoken here and gets no hook mask or copier.
    transform_->awoken_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go first and the transform last, so a component's destructor still finds its object whole.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    engine_->RefreshActivation(this);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hookMask,
                        Component* (*clone)(const Component&)) {
    Component* attached = component.get();
    attached->gameObject_ = this;
    attached->hookMask_ = hookMask;
    attached->clone_ = clone;
    components_.push_back(std::move(component));
    // Runs last because activation needs the owner, hook mask and list entry in place.
    if (activeInHierarchy_) engine_->ActivateComponent(attached);
}

void GameObject::OnParentChanged() {
    const Transform* parent = transform_->parent();
    // The home is adopted before activation is refreshed, so the refresh already sees whether the
    // object now belongs to a template tree.
    if (parent && parent->gameObject()->home_ != home_) engine_->SetHome(this, parent->gameObject()->home_);
    engine_->RefreshActivation(this);
}

}  // namespace korvel
