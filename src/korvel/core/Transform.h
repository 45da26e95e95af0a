#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace korvel {

enum class Space { World, Self };

/// Keeps results worked out from transforms (the UI layout) and wants to hear when one of them moves, so it
/// need not look at every one each frame. Told of changes to a watched transform's local position or scale
/// (a value written again unchanged is no change), of it moving to another parent or place among its
/// siblings, and of its children being reordered.
class TransformWatcher {
public:
    enum class Change {
        Pose,      ///< local position or scale, or a field of a component the watcher reads
        Hierarchy  ///< the transform moved to another parent or place, or its children were reordered
    };
    /// `slot` is the number the watcher gave the transform.
    virtual void OnTransformChanged(int slot, Change change) = 0;

protected:
    ~TransformWatcher() = default;
};

/// Position, rotation and scale of a game object relative to its parent. World values are derived on demand
/// and cached; a change marks the whole subtree stale. Y up, left-handed: x right, z forward.
class Transform final : public Component {
public:
    Transform() = default;
    /// A copy has the local pose only; the template copier links copies into their new hierarchy.
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const;
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& direction);

    const Matrix4& localToWorldMatrix() const;
    /// Worked out on first use after a change and kept: frames that ask a transform for many points in its
    /// space (a driver looking down the track) invert it once.
    const Matrix4& worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;  ///< rotation only
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;  ///< rotation and scale
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* parent() const { return parent_; }
    /// `worldPositionStays` keeps the world pose by changing the local one (the usual choice in game code).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  ///< true for the transform itself, as engines do
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(childCount()); }

    /// At most one watcher per transform; null stops watching.
    void SetWatcher(TransformWatcher* watcher, int slot) {
        watcher_ = watcher;
        watcherSlot_ = slot;
    }
    TransformWatcher* watcher() const { return watcher_; }
    /// Tells the watcher that something it reads through this transform changed (components that the
    /// watcher reads, such as a RectTransform, call it when their own fields change).
    void NotifyWatcher(TransformWatcher::Change change = TransformWatcher::Change::Pose) const {
        if (watcher_) watcher_->OnTransformChanged(watcherSlot_, change);
    }

    /// Goes up whenever the world pose is worked out anew after a change here or above: systems that copy
    /// poses elsewhere (the physics) skip transforms whose number has not moved.
    std::uint64_t worldVersion() const {
        Refresh();
        return worldVersion_;
    }

private:
    friend class GameObject;
    friend class Engine;
    void MarkWorldStale();
    void Refresh() const;
    void DetachFromParent();

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};

    Transform* parent_ = nullptr;          // hierarchy links are the engine's own bookkeeping, kept in step on
    std::vector<Transform*> children_;     // every reparenting and destruction, so they are never stale
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::unique_ptr<Matrix4> inverse_;  ///< only transforms that are asked for it carry one
    mutable bool stale_ = true;
    mutable bool inverseStale_ = true;
    mutable std::uint64_t worldVersion_ = 0;
    TransformWatcher* watcher_ = nullptr;
    int watcherSlot_ = -1;
};

}  // namespace korvel
