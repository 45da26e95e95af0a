#pragma once

#include <cstddef>
#include <vector>

#include "korvel/core/Object.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Math.h"
#include "korvel/ui/UiRect.h"

namespace korvel {

class CanvasGroup;
class RectTransform;

/// What one canvas laid out last, kept between frames so that a still interface costs nothing and a moving
/// one only what moves.
///
/// The layout watches every transform it walked. A change to an element's RectTransform fields or to its
/// Transform's local position or scale marks that element, and the next update lays it out again with
/// everything below it. A change of shape (a child moved to another parent or place, an element or a group
/// arriving or leaving, switched on or off) and a new canvas size lay the whole tree out anew. An element's
/// rectangle depends only on its parent's and on what is watched, so what game code reads is always what a
/// full layout would have given. Groups are not part of the layout: their alpha and flags are read live when
/// drawing or answering the pointer.
class CanvasLayout final : public TransformWatcher {
public:
    /// One RectTransform that is switched on, in tree order (later ones drawn on top).
    struct Node {
        RectTransform* rect = nullptr;
        UiRect clip;  ///< canvas units; only meaningful when `clipped`
        bool clipped = false;
        int entry = -1;
    };

    CanvasLayout() = default;
    CanvasLayout(const CanvasLayout&) = delete;
    CanvasLayout& operator=(const CanvasLayout&) = delete;
    ~CanvasLayout();

    /// Lays out the children of `root` in a canvas `size` units big.
    void Update(Transform& root, const Vector2& size);
    /// The next update lays everything out from scratch.
    void Invalidate() { valid_ = false; }
    const std::vector<Node>& nodes() const { return nodes_; }
    /// The groups above a node (and on it) together: alpha multiplied, blocking and-ed.
    float AlphaOf(const Node& node) const { return AlphaAt(node.entry); }
    bool BlocksOf(const Node& node) const;

    void OnTransformChanged(int slot, Change change) override;

private:
    /// From an element's own space to canvas units.
    struct Affine {
        Vector2 scale{1.0f};
        Vector2 offset{0.0f};
        Vector2 Apply(const Vector2& p) const { return p * scale + offset; }
    };
    /// What an element hands down to its children.
    struct Placed {
        UiRect layout;  ///< its rectangle in its parent's space, before its own scale and offset
        Affine toCanvas;
        UiRect clip;
        bool clipped = false;
    };
    struct Entry {
        Transform* transform = nullptr;
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        ObjectId transformId, groupId;
        int parent = -1;  ///< entry index; -1 is the canvas itself
        int end = 0;      ///< one past the last entry of its subtree
        int node = -1;    ///< its index in `nodes_`, if it has a RectTransform
        bool active = false;
        bool dirty = false;
        Placed placed;
    };

    void Rebuild(Transform& parent, int parentEntry);
    void Place(Entry& entry);
    void PlaceDirtySubtrees();
    void StopWatching();
    const CanvasGroup* LiveGroup(const Entry& entry) const;
    float AlphaAt(int entry) const;

    Transform* root_ = nullptr;
    ObjectId rootId_;
    std::vector<Entry> entries_;
    std::vector<Node> nodes_;
    Placed canvasPlaced_;
    Vector2 size_{0.0f};
    bool valid_ = false;
    bool sharesElements_ = false;  ///< a canvas nested in another: both lay the same elements out
    bool anyDirty_ = false;
};

}  // namespace korvel
