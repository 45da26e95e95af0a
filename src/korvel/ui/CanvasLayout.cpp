#include "korvel/ui/CanvasLayout.h"

#include <cstring>

#include "korvel/core/GameObject.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"

namespace korvel {
namespace {

bool SameBits(const Vector2& a, const Vector2& b) { return std::memcmp(&a, &b, sizeof(Vector2)) == 0; }

/// A canvas above `root` lays out the same elements in its own space, so neither may keep results.
bool CanvasAbove(const Transform& root) {
    for (const Transform* t = root.parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

CanvasLayout::~CanvasLayout() { StopWatching(); }

void CanvasLayout::StopWatching() {
    // Transforms destroyed since no longer resolve; one that another canvas took over is left to it.
    const auto release = [this](Transform* transform, ObjectId id) {
        if (transform && ObjectRegistry::Resolve(id) == transform && transform->watcher() == this) {
            transform->SetWatcher(nullptr, -1);
        }
    };
    release(root_, rootId_);
    for (const Entry& entry : entries_) release(entry.transform, entry.transformId);
}

void CanvasLayout::OnTransformChanged(int slot, Change change) {
    if (!valid_) return;
    if (change == Change::Hierarchy) {
        valid_ = false;
        return;
    }
    // The canvas's own pose moves nothing: the layout is in canvas units.
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size()) return;
    Entry& entry = entries_[static_cast<std::size_t>(slot)];
    // A plain transform's pose moves nothing laid out: only elements place their children.
    if (!entry.rect || !entry.active) return;
    entry.dirty = true;
    anyDirty_ = true;
}

void CanvasLayout::Update(Transform& root, const Vector2& size) {
    if (valid_ && &root == root_ && SameBits(size, size_)) {
        if (anyDirty_) PlaceDirtySubtrees();
        return;
    }
    StopWatching();
    entries_.clear();
    nodes_.clear();
    anyDirty_ = false;
    size_ = size;
    canvasPlaced_ = Placed{};
    canvasPlaced_.layout = UiRect{0.0f, 0.0f, size.x, size.y};
    canvasPlaced_.clip = canvasPlaced_.layout;
    root_ = &root;
    rootId_ = root.GetObjectId();
    root.SetWatcher(this, -1);
    sharesElements_ = CanvasAbove(root);
    Rebuild(root, -1);
    if (sharesElements_) StopWatching();
    valid_ = !sharesElements_;
}

void CanvasLayout::Rebuild(Transform& parent, int parentEntry) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        const GameObject* object = child->gameObject();
        const int index = static_cast<int>(entries_.size());
        Entry& entry = entries_.emplace_back();
        entry.transform = child;
        entry.transformId = child->GetObjectId();
        entry.parent = parentEntry;
        entry.active = object->activeSelf();
        entry.end = index + 1;
        child->SetWatcher(this, index);
        if (!entry.active) continue;
        if (object->GetComponent<Canvas>()) sharesElements_ = true;
        entry.rect = object->GetComponent<RectTransform>();
        entry.group = object->GetComponent<CanvasGroup>();
        if (entry.group) entry.groupId = entry.group->GetObjectId();
        if (entry.rect) {
            entry.node = static_cast<int>(nodes_.size());
            nodes_.push_back(Node{entry.rect, UiRect{}, false, index});
        }
        Place(entry);
        Rebuild(*child, index);
        // `entry` may have moved while the children were added.
        entries_[static_cast<std::size_t>(index)].end = static_cast<int>(entries_.size());
    }
}

void CanvasLayout::PlaceDirtySubtrees() {
    // Parents come before their children, so a dirty element's parent is placed already; everything below
    // it is placed again after it.
    anyDirty_ = false;
    std::size_t i = 0;
    while (i < entries_.size()) {
        if (!entries_[i].dirty) {
            ++i;
            continue;
        }
        const auto end = static_cast<std::size_t>(entries_[i].end);
        for (; i < end; ++i) {
            Entry& entry = entries_[i];
            entry.dirty = false;
            if (entry.active) Place(entry);
        }
    }
}

void CanvasLayout::Place(Entry& entry) {
    const Placed& from = entry.parent < 0 ? canvasPlaced_ : entries_[static_cast<std::size_t>(entry.parent)].placed;
    Placed placed = from;
    if (RectTransform* rect = entry.rect) {
        placed.layout = rect->LayoutIn(from.layout);
        const UiRect& layout = placed.layout;
        const Vector2 pivotAt = layout.min() + Vector2(layout.width, layout.height) * rect->pivot();
        const Vector3 localScale = entry.transform->localScale();
        const Vector3 localOffset = entry.transform->localPosition();
        const Vector2 s = Vector2(localScale.x, localScale.y) * rect->feedbackScale();
        placed.toCanvas.offset = from.toCanvas.Apply(pivotAt - pivotAt * s + Vector2(localOffset.x, localOffset.y));
        placed.toCanvas.scale = from.toCanvas.scale * s;
        const Vector2 low = placed.toCanvas.offset + layout.min() * placed.toCanvas.scale;
        rect->rect_ = UiRect{low.x, low.y, layout.width * placed.toCanvas.scale.x,
                             layout.height * placed.toCanvas.scale.y};
        rect->drawScale_ = placed.toCanvas.scale;
        Node& node = nodes_[static_cast<std::size_t>(entry.node)];
        node.clip = from.clip;
        node.clipped = from.clipped;
        if (rect->clipChildren()) {
            placed.clip = placed.clip.Intersect(rect->rect_);
            placed.clipped = true;
        }
    }
    entry.placed = placed;
}

const CanvasGroup* CanvasLayout::LiveGroup(const Entry& entry) const {
    // Resolved rather than trusted: a group switched off and then destroyed leaves without a word.
    if (!entry.group || ObjectRegistry::Resolve(entry.groupId) != entry.group || !entry.group->enabled()) return nullptr;
    return entry.group;
}

float CanvasLayout::AlphaAt(int entry) const {
    if (entry < 0) return 1.0f;
    const Entry& at = entries_[static_cast<std::size_t>(entry)];
    // Multiplied from the top down, in the order the groups nest.
    const float above = AlphaAt(at.parent);
    const CanvasGroup* group = LiveGroup(at);
    return group ? above * group->alpha : above;
}

bool CanvasLayout::BlocksOf(const Node& node) const {
    for (int at = node.entry; at >= 0; at = entries_[static_cast<std::size_t>(at)].parent) {
        const CanvasGroup* group = LiveGroup(entries_[static_cast<std::size_t>(at)]);
        if (group && !group->blocksRaycasts) return false;
    }
    return true;
}

}  // namespace korvel
