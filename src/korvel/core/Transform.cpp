/*
 * Keeps a local pose per node of a tree and works out world values only when they are read. World
 * setters convert to local values through the parent and end in the local setters, which store the
 * value and mark the subtree stale. Reads go through Refresh, which brings the ancestors up to
 * date first; a fresh transform therefore has only fresh ancestors, which lets MarkWorldStale stop
 * early. Code that changes the pose or the links must mark the subtree stale.
 */
#include "korvel/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "korvel/core/GameObject.h"

namespace korvel {

// Links, watcher and cached world values stay at their defaults, and stale_ starts true, so the
// first read works out the world pose for the copy's own place.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkWorldStale() {
    // A stale transform's whole subtree is already stale, so the walk stops there.
    if (stale_) return;
    stale_ = true;
    for (Transform* child : children_) child->MarkWorldStale();
}

// Reading the parent's matrix refreshes the parent first, so the call climbs to the nearest fresh
// ancestor and works back down. Ten writes followed by one read raise worldVersion_ by one.
void Transform::Refresh() const {
    if (!stale_) return;
    const Matrix4 local = math::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = math::AffineProduct(parent_->localToWorldMatrix(), local);
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    stale_ = false;
    inverseStale_ = true;
    ++worldVersion_;
}

Vector3 Transform::localEulerAngles() const { return math::ToEuler(localRotation_); }

// The comparison is of bytes and must come before the store: writing the same value again tells
// the watcher nothing, while 0.0 over -0.0 counts as a change. The watcher hears last, so it can
// already read the new value.
void Transform::SetLocalPosition(const Vector3& value) {
    const bool watchedChange = watcher_ && std::memcmp(&localPosition_, &value, sizeof(Vector3)) != 0;
    localPosition_ = value;
    MarkWorldStale();
    if (watchedChange) NotifyWatcher();
}

// Normalizing here keeps rounding errors from building up in the quaternion's length over repeated
// Rotate calls. The watcher isn't told, as it follows position and scale.
void Transform::SetLocalRotation(const Quaternion& value) {
    localRotation_ = glm::normalize(value);
    MarkWorldStale();
}

void Transform::SetLocalScale(const Vector3& value) {
    const bool watchedChange = watcher_ && std::memcmp(&localScale_, &value, sizeof(Vector3)) != 0;
    localScale_ = value;
    MarkWorldStale();
    if (watchedChange) NotifyWatcher();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

const Matrix4& Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

const Matrix4& Transform::worldToLocalMatrix() const {
    // This call must come before the test of inverseStale_, since the refresh inside it is what
    // sets the flag after a move.
    const Matrix4& world = localToWorldMatrix();
    if (!inverse_) inverse_ = std::make_unique<Matrix4>(1.0f);
    if (inverseStale_) {
        *inverse_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return *inverse_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

Vector3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }

Vector3 Transform::lossyScale() const {
    const Matrix4& m = localToWorldMatrix();
    // Undo the world rotation; what remains on the diagonal is the scale along the object's own axes.
    const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(rotation())) * glm::mat3(m);
    return Vector3(unrotated[0][0], unrotated[1][1], unrotated[2][2]);
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::SetForward(const Vector3& direction) { SetRotation(math::LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

// In Self space the offset is turned but not scaled: (0, 0, 2) moves two world units along
// forward() even on a transform scaled by 10.
void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

// The order of the product picks the space: delta on the right turns about the object's own axes,
// delta on the left about the world's.
void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
    } else {
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    if (glm::dot(direction, direction) > 0.0f) SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Asserts vanish in NDEBUG builds, so there the return is what keeps a cycle out; root() would
    // loop for ever on one.
    if (newParent && newParent->IsChildOf(this)) {
        assert(false && "a transform cannot become its own descendant");
        return;
    }
    if (newParent && newParent->gameObject()->isTemplate() != gameObject()->isTemplate()) {
        assert(false && "template trees and scene objects do not mix; instantiate the template instead");
        return;
    }
    // Read while the old parent is still linked; after the relinking these would give the pose
    // under the new one.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    NotifyWatcher(TransformWatcher::Change::Hierarchy);
    if (parent_) parent_->NotifyWatcher(TransformWatcher::Change::Hierarchy);
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    stale_ = false;  // force the subtree walk below
    MarkWorldStale();
    if (parent_) parent_->NotifyWatcher(TransformWatcher::Change::Hierarchy);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Local scale is the wanted world scale over the parent's, per axis: 2 under a parent of 4
        // becomes 0.5. An axis where the parent's scale is zero can't be divided and takes the
        // world value.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        SetLocalScale(Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z));
    }
    gameObject()->OnParentChanged();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Searches with backtracking: for "a/b" each child named "a" is asked for "b", so a first "a"
// without it doesn't hide a second one that has it.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    parent_->NotifyWatcher(TransformWatcher::Change::Hierarchy);
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts after the removal, so it is the final place: in [a, b, c], moving a to 1
    // leaves [b, c] and then gives [b, a, c]. Anything past the end is clamped to last, below zero
    // to first.
    const std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

}  // namespace korvel
