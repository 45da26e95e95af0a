/*
 * Copies object trees in stages. CloneTree duplicates objects and components in limbo, then maps
 * each original id to its copy and rewrites the references held by the copied components. The
 * Instantiate overloads then give the copy its pose, home and parent, and only after that let it
 * become active. FindCounterpart serves the component templates in the header by locating the
 * matching component in the finished copy. All of this relies on the copy keeping the original's
 * child and component order.
 */
#include <unordered_map>

#include "korvel/core/Engine.h"

namespace korvel {
namespace {

// Packs index and generation into one map key, index in the high half, so two ids that reuse an
// index with different generations stay distinct.
std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

/// Re-points every reference that names an object of the original tree at that object's copy.
class CopyRemapper final : public ReferenceVisitor {
public:
    std::unordered_map<std::uint64_t, ObjectId> copies;

    // Empty ids and ids from outside the copied tree are left untouched.
    void Visit(ObjectId& id) override {
        if (!id) return;
        auto it = copies.find(Key(id));
        if (it != copies.end()) id = it->second;
    }
};

// Walks both trees in step and pairs objects, components and children by position.
void CollectMapping(const GameObject* original, const GameObject* copy, CopyRemapper& remapper) {
    remapper.copies[Key(original->GetObjectId())] = copy->GetObjectId();
    const auto& from = original->components();
    const auto& to = copy->components();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        remapper.copies[Key(from[i]->GetObjectId())] = to[i]->GetObjectId();
    }
    for (int i = 0; i < original->transform()->childCount(); ++i) {
        CollectMapping(original->transform()->GetChild(i)->gameObject(),
                       copy->transform()->GetChild(i)->gameObject(), remapper);
    }
}

void RemapTree(GameObject* copy, CopyRemapper& remapper) {
    for (const auto& component : copy->components()) component->VisitReferences(remapper);
    for (int i = 0; i < copy->transform()->childCount(); ++i) {
        RemapTree(copy->transform()->GetChild(i)->gameObject(), remapper);
    }
}

}  // namespace

GameObject* Engine::CloneTree(const GameObject* original) {
    // Built in limbo (never active), so no hook runs before every reference of the copy is in place.
    GameObject* copy = NewObject(original->name, GameObject::Home::Limbo, nullptr);
    // Pairs whose copy exists but is still bare; popping one fills in its fields and components
    // and creates its children.
    std::vector<std::pair<const GameObject*, GameObject*>> work{{original, copy}};
    while (!work.empty()) {
        auto [from, to] = work.back();
        work.pop_back();
        to->tag = from->tag;
        to->layer = from->layer;
        to->activeSelf_ = from->activeSelf_;
        const Transform* fromTransform = from->transform_;
        to->transform_->localPosition_ = fromTransform->localPosition_;
        to->transform_->localRotation_ = fromTransform->localRotation_;
        to->transform_->localScale_ = fromTransform->localScale_;
        // Starts at 1 because the new object's constructor already made its transform, whose local
        // pose was copied above.
        for (std::size_t i = 1; i < from->components_.size(); ++i) {
            const Component* component = from->components_[i].get();
            std::unique_ptr<Component> cloned(component->clone_(*component));
            const std::uint8_t mask = component->hookMask_;
            auto clone = component->clone_;
            to->Attach(std::move(cloned), mask, clone);
        }
        // Children are created in sibling order while their parent is handled. The stack then
        // fills the last one first, which does not disturb that order.
        for (const Transform* child : fromTransform->children_) {
            GameObject* childCopy = NewObject(child->gameObject()->name, GameObject::Home::Limbo, to->transform_);
            work.emplace_back(child->gameObject(), childCopy);
        }
    }
    // Remapping waits until the whole tree exists, since a component may refer to an object that
    // is copied later than itself.
    CopyRemapper remapper;
    CollectMapping(original, copy, remapper);
    RemapTree(copy, remapper);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = CloneTree(original);
    // The home is set before the copy is parented or activated, so it has left limbo by the time
    // activation is worked out.
    SetHome(copy, parent ? parent->gameObject()->home_ : GameObject::Home::Scene);
    if (parent) {
        copy->transform_->SetParent(parent, false);
    } else {
        copy->transform_->MarkWorldStale();
        RefreshActivation(copy);
    }
    return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = CloneTree(original);
    Transform* transform = copy->transform_;
    // Posed before it joins the scene, so its Awake and OnEnable already see where it stands.
    if (parent) {
        // Linked by hand instead of through SetParent, so that activation waits for the
        // RefreshActivation call below, after pose and home are set.
        transform->parent_ = parent;
        parent->children_.push_back(transform);
        transform->stale_ = false;
        transform->MarkWorldStale();
        transform->SetPositionAndRotation(position, rotation);
        SetHome(copy, parent->gameObject()->home_);
    } else {
        // Without a parent the local pose is also the world pose.
        transform->SetLocalPosition(position);
        transform->SetLocalRotation(rotation);
        SetHome(copy, GameObject::Home::Scene);
    }
    RefreshActivation(copy);
    return copy;
}

// Records sibling indices from the component's object up to `original`, then replays them in
// reverse from `copy`. For a component on the second child of the root's first child, the path is
// {1, 0}, replayed as child 0, then child 1. The component's position in its object's list then
// picks the counterpart. Returns null for a null copy.
Component* Engine::FindCounterpart(const GameObject* original, const GameObject* copy, const Component* component) const {
    if (!copy) return nullptr;
    std::vector<int> path;
    for (const Transform* t = component->transform(); t && t->gameObject() != original; t = t->parent()) {
        path.push_back(t->GetSiblingIndex());
    }
    const GameObject* target = copy;
    for (auto it = path.rbegin(); it != path.rend(); ++it) target = target->transform()->GetChild(*it)->gameObject();
    const auto& from = component->gameObject()->components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == component) return target->components()[i].get();
    }
    return nullptr;
}

}  // namespace korvel
