/*
 * Recomputes a canvas's layout from nothing and compares it with the one the canvas keeps. Of
 * walks the tree below the canvas depth first, handing an affine, a clip, an alpha and a blocking
 * flag down by value, and emits an Element for each RectTransform it meets, parents before
 * children. Expect has the canvas lay itself out, then compares the two lists index by index, so
 * the order counts as much as the values. Elements point into the live tree and hold only while it
 * stays unchanged.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"

namespace korvel::testing {

/// A canvas laid out from scratch by the plain rule (walk every switched-on child, each element placed in its
/// parent's rectangle, scaled and offset by its Transform about its pivot, groups multiplying down), written
/// out here without touching the canvas, so a kept layout can be held against it frame after frame.
class FullLayout {
public:
    struct Element {
        const RectTransform* rect;
        UiRect box;
        Vector2 drawScale;
        UiRect clip;
        bool clipped;
        float alpha;
        bool blocks;
    };

    // The canvas's own object supplies only the rectangle; the walk starts at its children.
    // `clipped` starts false although the clip is already the whole canvas, so the first clipping
    // element has something to intersect.
    static std::vector<Element> Of(const Canvas& canvas) {
        std::vector<Element> out;
        const UiRect whole{0.0f, 0.0f, canvas.size().x, canvas.size().y};
        Walk(*canvas.transform(), whole, Affine{}, State{whole, false, 1.0f, true}, out);
        return out;
    }

    /// Lays `canvas` out as it keeps itself up to date and holds every element and the drawing list against
    /// a layout from scratch, bit for bit.
    static void Expect(Canvas& canvas, const std::string& when) {
        // Has to come first, because the canvas size and the kept rectangles are read after it.
        canvas.Layout();
        const std::vector<Element> full = Of(canvas);
        const auto& drawn = canvas.laidOut();
        ASSERT_EQ(drawn.size(), full.size()) << when << ": the drawing list differs in length";
        int reported = 0;
        // Stops after about five differences, so one misplaced parent does not flood the output
        // with its whole subtree.
        for (std::size_t i = 0; i < full.size() && reported < 5; ++i) {
            const Element& e = full[i];
            const CanvasLayout::Node& node = drawn[i];
            const std::string name = e.rect->gameObject()->name;
            // With different elements at one index, comparing their boxes would say nothing, so
            // the rest of the round is skipped.
            if (node.rect != e.rect) {
                ++reported;
                ADD_FAILURE() << when << ": drawn " << i << " is " << node.rect->gameObject()->name << ", not " << name;
                continue;
            }
            if (!Same(e.rect->rect(), e.box) || !Same(e.rect->drawScale(), e.drawScale)) {
                ++reported;
                const UiRect& kept = e.rect->rect();
                ADD_FAILURE() << when << ": " << name << " kept at " << kept.x << "," << kept.y << " " << kept.width
                              << "x" << kept.height << ", from scratch at " << e.box.x << "," << e.box.y << " "
                              << e.box.width << "x" << e.box.height;
            }
            // The clip rectangle counts only while clipping is on.
            if (node.clipped != e.clipped || (e.clipped && !Same(node.clip, e.clip)) ||
                !Same(canvas.AlphaOf(node), e.alpha) || canvas.BlocksOf(node) != e.blocks) {
                ++reported;
                ADD_FAILURE() << when << ": " << name << " is clipped, faded or blocks unlike from scratch";
            }
        }
    }

private:
    struct Affine {
        Vector2 scale{1.0f};
        Vector2 offset{0.0f};
        Vector2 Apply(const Vector2& p) const { return p * scale + offset; }
    };
    struct State {
        UiRect clip;
        bool clipped;
        float alpha;
        bool blocks;
    };

    static void Walk(const Transform& parent, const UiRect& parentRect, const Affine& toCanvas, const State& state,
                     std::vector<Element>& out) {
        for (int i = 0; i < parent.childCount(); ++i) {
            const Transform* child = parent.GetChild(i);
            const GameObject* object = child->gameObject();
            // Drops the whole subtree, since the recursion below is skipped too.
            if (!object->activeSelf()) continue;
            State node = state;
            Affine affine = toCanvas;
            UiRect layout = parentRect;
            // Runs before the push, so a group fades its own element as well; once `blocks` is
            // false, nothing further down turns it back on.
            if (const auto* group = object->GetComponent<CanvasGroup>(); group && group->enabled()) {
                node.alpha *= group->alpha;
                node.blocks = node.blocks && group->blocksRaycasts;
            }
            // An object without a RectTransform emits nothing and hands its parent's rectangle and
            // affine on unchanged, its own Transform ignored.
            if (const auto* rect = object->GetComponent<RectTransform>()) {
                layout = rect->LayoutIn(parentRect);
                const Vector2 pivotAt = layout.min() + Vector2(layout.width, layout.height) * rect->pivot();
                const Vector3 localScale = child->localScale();
                const Vector3 localOffset = child->localPosition();
                const Vector2 s = Vector2(localScale.x, localScale.y) * rect->feedbackScale();
                // Scaling about the pivot is p * s + (pivot - pivot * s). With pivot x 540 and
                // scale 0.5 the offset is 270, so a left edge at 340 lands on 440. Reordering this
                // arithmetic can change the last bits, which the comparison would notice.
                affine.offset = toCanvas.Apply(pivotAt - pivotAt * s + Vector2(localOffset.x, localOffset.y));
                affine.scale = toCanvas.scale * s;
                const Vector2 low = affine.offset + layout.min() * affine.scale;
                const UiRect box{low.x, low.y, layout.width * affine.scale.x, layout.height * affine.scale.y};
                // Recorded before the element's own clip is applied: `clipChildren` cuts the
                // descendants, not the element itself.
                out.push_back({rect, box, affine.scale, node.clip, node.clipped, node.alpha, node.blocks});
                if (rect->clipChildren()) {
                    node.clip = node.clip.Intersect(box);
                    node.clipped = true;
                }
            }
            Walk(*child, layout, affine, node, out);
        }
    }

    template <class T>
    static bool Same(const T& a, const T& b) {
        // Stricter than ==, as 0.0f and -0.0f differ here. T must have no padding, whose bytes
        // would be compared too.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
};

}  // namespace korvel::testing
