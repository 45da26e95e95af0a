#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/ui/CanvasLayout.h"
#include "korvel/ui/UiBehaviour.h"
#include "korvel/ui/UiRect.h"

namespace korvel {

class Camera;
class RectTransform;
class RenderSystem;
class UiGraphic;

/// The root of a UI tree. It lays out its RectTransform children, answers the pointer and draws them over the
/// 3D scene, in tree order (later siblings on top).
///
/// Scaling: the canvas is `referenceResolution` units big at that many pixels. On another screen the scale
/// (pixels per unit) blends the width ratio and the height ratio geometrically by `matchWidthOrHeight`
/// (0 = follow the width, 1 = follow the height), so a portrait layout keeps its proportions on phones of any
/// aspect and the edge-anchored elements move to the edges. With `ScaleMode::Expand` it follows whichever
/// ratio is smaller instead, so the whole reference rectangle always fits: a portrait layout shown in a
/// landscape window keeps its full height and gains room at the sides. The canvas's own size in units is the
/// screen divided by the scale.
///
/// Headless runs lay out and click exactly as windowed ones (the screen size comes from the input system);
/// only the drawing is skipped.
class Canvas final : public Component, public RenderOverlay {
public:
    enum class ScaleMode { MatchWidthOrHeight, Expand };

    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;          ///< higher canvases draw over and take the pointer before lower ones
    float dragThreshold = 20.0f;   ///< canvas units the pointer moves before a press becomes a drag
    /// Only the picture reads this canvas's rectangles and nothing in it catches the pointer (a label that
    /// floats over the world): without a window to draw it, it is not laid out every frame, as engines skip
    /// what nobody sees. Drawing lays it out anyway.
    bool pictureOnly = false;

    Canvas() = default;
    Canvas(const Canvas& other);

    float scale() const { return scale_; }
    Vector2 size() const { return size_; }
    Vector2 ScreenToCanvas(const Vector2& pixels) const { return pixels / scale_; }
    Vector2 CanvasToScreen(const Vector2& units) const { return units * scale_; }
    /// Where a world point appears on the canvas through `camera`; z is its depth (negative: behind the camera).
    Vector3 WorldToCanvas(const Camera& camera, const Vector3& world) const;

    /// Lays the tree out for the current screen size; the pointer and drawing call it themselves. Only what
    /// changed since the last layout is laid out again (see CanvasLayout).
    void Layout();
    /// Lays out for an explicit screen size (tests, benchmarks, the overlay pass).
    void Layout(int screenWidth, int screenHeight);
    /// The next layout starts from scratch. Nothing needs to call this for correct results; it is how a
    /// component that the layout cannot see arrive tells it.
    void InvalidateLayout() { layout_.Invalidate(); }
    /// Invalidates every canvas at or above `element`.
    static void InvalidateLayoutsAbove(const Transform& element);
    /// The switched-on elements in drawing order, as the last layout left them.
    const std::vector<CanvasLayout::Node>& laidOut() const { return layout_.nodes(); }
    /// The groups above an element of `laidOut()` and on it: alpha multiplied, pointer blocking and-ed.
    float AlphaOf(const CanvasLayout::Node& node) const { return layout_.AlphaOf(node); }
    bool BlocksOf(const CanvasLayout::Node& node) const { return layout_.BlocksOf(node); }
    /// The topmost graphic under a canvas point that catches the pointer, or null. Groups that do not block
    /// are skipped, and clipped parts of a scroll view do not count.
    UiGraphic* Raycast(const Vector2& canvasPoint) const;
    /// The pointer handler a press at this point would reach (the nearest interactable one above the hit).
    UiBehaviour* HandlerAt(const Vector2& canvasPoint) const;
    /// False when a group above `object` (up to this canvas) is not interactable.
    bool GroupsAllowInteraction(const GameObject& object) const;
    /// The pointer is over something of this canvas that blocks it (so the game under the UI should not react).
    bool IsPointerOverUi() const;
    /// A canvas drawn over this one catches a press at these screen pixels first.
    bool HiddenByHigherCanvas(const Vector2& pixels) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitReferences(ReferenceVisitor& visit) override;

    int overlayOrder() const override { return sortingOrder; }
    void BuildOverlay(OverlayList& list, int screenWidth, int screenHeight) override;

private:
    void Register();
    void HandlePointer();
    UiBehaviour* DragHandlerAbove(GameObject* object) const;
    PointerEventData EventAt(const Vector2& canvasPoint) const;

    CanvasLayout layout_;
    RenderSystem* system_ = nullptr;
    float scale_ = 1.0f;
    Vector2 size_{1080.0f, 1920.0f};
    Ref<UiBehaviour> pressed_;
    Ref<UiBehaviour> dragged_;
    Ref<UiBehaviour> dragCandidate_;
    Vector2 pressAt_{0.0f};
    Vector2 lastPointer_{0.0f};
    bool pressing_ = false;
};

}  // namespace korvel
