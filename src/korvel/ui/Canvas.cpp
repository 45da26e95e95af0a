/*
 * Sizes a UI tree to the screen, finds what lies under the pointer and paints the tree as an
 * overlay. Layout derives the scale and the canvas size and hands the size to the layout object,
 * whose node list serves both painting and hit testing. Painting walks it forwards and hit testing
 * backwards, so what is drawn last is hit first. Pointer queries answer from the most recent
 * layout, so that must be up to date before they are asked.
 */
#include "korvel/ui/Canvas.h"

#include <cmath>

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/input/Input.h"
#include "korvel/render/Camera.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiGraphic.h"
#include "korvel/ui/UiPainter.h"
#include "korvel/ui/UiSettings.h"

namespace korvel {

// Copies the settings alone. Layout, render registration and pointer state start fresh, so the
// copy does not take itself for registered or hold a press that belongs to the other canvas.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      RenderOverlay(),
      referenceResolution(other.referenceResolution),
      scaleMode(other.scaleMode),
      matchWidthOrHeight(other.matchWidthOrHeight),
      sortingOrder(other.sortingOrder),
      dragThreshold(other.dragThreshold),
      pictureOnly(other.pictureOnly) {}

void Canvas::VisitReferences(ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(pressed_);
    visit(dragged_);
    visit(dragCandidate_);
}

void Canvas::OnEnable() {
    layout_.Invalidate();
    Register();
}

void Canvas::Register() {
    // Looked up each time rather than trusted: the render system may be made after the canvas, or be gone.
    RenderSystem* system = RenderSystem::Of(engine());
    // Makes repeated calls harmless: the overlay is added once per render system, and again if a
    // different one appears.
    if (system == system_) return;
    if (system) system->AddOverlay(this);
    system_ = system;
}

void Canvas::OnDisable() {
    // The remembered pointer is compared but not dereferenced, since that system may already be
    // gone. Only the one the engine reports now is called.
    if (RenderSystem* system = RenderSystem::Of(engine()); system && system == system_) system->RemoveOverlay(this);
    system_ = nullptr;
    pressing_ = false;
    // The held element hears of the cancel before the reference is dropped, so it does not stay
    // pressed.
    if (UiBehaviour* held = pressed_.Get()) held->OnPointerCancel();
    pressed_ = nullptr;
    dragged_ = nullptr;
}

Vector3 Canvas::WorldToCanvas(const Camera& camera, const Vector3& world) const {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // The camera's pixels may differ from the canvas's screen (a camera drawn into a part of it); go through
    // the viewport fraction so both agree.
    const Vector2 fraction(screen.x / static_cast<float>(std::max(1, camera.pixelWidth())),
                           screen.y / static_cast<float>(std::max(1, camera.pixelHeight())));
    // With a camera 540 pixels wide and a canvas 1080 units wide, x = 270 gives the fraction 0.5
    // and lands at 540 units. Depth passes through unscaled.
    return Vector3(fraction.x * size_.x, fraction.y * size_.y, screen.z);
}

void Canvas::Layout() {
    const Input& input = Input::Of(engine());
    Layout(input.screenWidth(), input.screenHeight());
}

void Canvas::Layout(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    const float logWidth = std::log2(w / referenceResolution.x);
    const float logHeight = std::log2(h / referenceResolution.y);
    // Expand picks the smaller ratio outright: 1 takes the height, 0 the width.
    const float match = scaleMode == ScaleMode::Expand ? (logHeight < logWidth ? 1.0f : 0.0f)
                                                       : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: a screen twice the reference width and
    // half its height gives logs 1 and -1, so a match of 0.5 yields scale 1. A plain average of 2
    // and 0.5 would give 1.25.
    scale_ = std::exp2(logWidth + (logHeight - logWidth) * match);
    size_ = Vector2(w, h) / scale_;
    // Nothing tells a switched-off tree's layout of changes: lay it out in full.
    if (!gameObject()->activeInHierarchy()) layout_.Invalidate();
    layout_.Update(*transform(), size_);
}

void Canvas::InvalidateLayoutsAbove(const Transform& element) {
    for (const Transform* t = &element; t; t = t->parent()) {
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) canvas->InvalidateLayout();
    }
}

UiGraphic* Canvas::Raycast(const Vector2& canvasPoint) const {
    std::vector<UiGraphic*> graphics;
    const auto& nodes = layout_.nodes();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if (!node->rect->rect().Contains(canvasPoint)) continue;
        // Being inside the element's own rectangle is not enough; a part scrolled out of its clip
        // area must not catch the pointer.
        if (node->clipped && !node->clip.Contains(canvasPoint)) continue;
        if (!layout_.BlocksOf(*node)) continue;
        graphics.clear();
        node->rect->gameObject()->GetComponents(graphics);
        for (UiGraphic* graphic : graphics) {
            if (graphic->enabled() && graphic->raycastTarget) return graphic;
        }
    }
    return nullptr;
}

bool Canvas::GroupsAllowInteraction(const GameObject& object) const {
    // The walk ends before the canvas's own object, so a group placed there is not consulted here.
    for (const Transform* t = object.transform(); t && t != transform(); t = t->parent()) {
        const auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

UiBehaviour* Canvas::HandlerAt(const Vector2& canvasPoint) const {
    UiGraphic* hit = Raycast(canvasPoint);
    if (!hit) return nullptr;
    std::vector<UiBehaviour*> handlers;
    // The hit graphic need not handle anything itself: a label inside a button passes the press up
    // to it.
    for (Transform* t = hit->transform(); t && t != transform(); t = t->parent()) {
        handlers.clear();
        t->gameObject()->GetComponents(handlers);
        for (UiBehaviour* handler : handlers) {
            // A disabled component is passed over and the search goes on upwards, unlike one that
            // is enabled but not interactable, which ends it.
            if (!handler->enabled()) continue;
            // A switched-off button still swallows the press: nothing behind it reacts either.
            return handler->IsInteractable() && GroupsAllowInteraction(*handler->gameObject()) ? handler : nullptr;
        }
    }
    return nullptr;
}

bool Canvas::IsPointerOverUi() const {
    const Input& input = Input::Of(engine());
    return Raycast(ScreenToCanvas(input.mousePosition())) != nullptr;
}

void Canvas::BuildOverlay(OverlayList& list, int screenWidth, int screenHeight) {
    // Must come before the painter is made, because it sets the scale the painter is given and
    // refreshes the nodes walked below.
    Layout(screenWidth, screenHeight);
    UiPainter painter(list, scale_);
    painter.textScale = UiSettings::TextScaleOf(engine());
    std::vector<UiGraphic*> graphics;
    for (const CanvasLayout::Node& node : layout_.nodes()) {
        const float alpha = layout_.AlphaOf(node);
        if (alpha <= 0.001f) continue;
        painter.alpha = alpha;
        // Set for each drawn node, clipped or not, so one element's clip does not carry over to
        // the next.
        painter.SetClip(node.clipped, node.clip);
        graphics.clear();
        node.rect->gameObject()->GetComponents(graphics);
        for (UiGraphic* graphic : graphics) {
            if (graphic->enabled()) graphic->Populate(painter, *node.rect);
        }
    }
}

}  // namespace korvel
