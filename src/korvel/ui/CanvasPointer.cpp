/*
 * Brings the canvas's layout up to date, then turns the primary button into events, so hit tests
 * run against current rectangles. A press remembers both the handler under the pointer and a drag
 * candidate found by walking up from the hit graphic. Moving beyond the threshold passes the press
 * from the first to the second, so one press never ends in both a drag and a click. This state
 * lasts across frames until the release.
 */
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/input/Input.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/UiGraphic.h"

// How a canvas turns the primary pointer into presses, clicks and drags.
namespace korvel {

void Canvas::Update() {
    Register();
    if (pictureOnly && !(system_ && system_->hasGraphics())) return;
    Layout();
    HandlePointer();
}

PointerEventData Canvas::EventAt(const Vector2& canvasPoint) const {
    PointerEventData data;
    data.position = canvasPoint;
    data.pressPosition = pressAt_;
    // Measured from the last handled position; a press sets `lastPointer_` before its event,
    // making this zero.
    data.delta = canvasPoint - lastPointer_;
    return data;
}

bool Canvas::HiddenByHigherCanvas(const Vector2& pixels) const {
    for (const Canvas* other : engine().FindObjectsOfType<Canvas>()) {
        // A canvas of equal order hides nothing; only a strictly higher one does.
        if (other == this || other->sortingOrder <= sortingOrder || !other->isActiveAndEnabled()) continue;
        if (other->Raycast(other->ScreenToCanvas(pixels))) return true;
    }
    return false;
}

UiBehaviour* Canvas::DragHandlerAbove(GameObject* object) const {
    std::vector<UiBehaviour*> handlers;
    // The nearest ancestor wins, starting at the object itself; the canvas's own object is left
    // out.
    for (Transform* t = object->transform(); t && t != transform(); t = t->parent()) {
        handlers.clear();
        t->gameObject()->GetComponents(handlers);
        for (UiBehaviour* handler : handlers) {
            if (handler->enabled() && handler->wantsDrag() && handler->IsInteractable() &&
                GroupsAllowInteraction(*t->gameObject())) {
                return handler;
            }
        }
    }
    return nullptr;
}

void Canvas::HandlePointer() {
    const Input& input = Input::Of(engine());
    const Vector2 at = ScreenToCanvas(input.mousePosition());
    if (input.GetMouseButtonDown(0)) {
        pressing_ = false;
        pressed_ = nullptr;
        dragged_ = nullptr;
        dragCandidate_ = nullptr;
        if (!HiddenByHigherCanvas(input.mousePosition())) {
            if (UiGraphic* hit = Raycast(at)) {
                pressing_ = true;
                pressAt_ = at;
                lastPointer_ = at;
                pressed_ = HandlerAt(at);
                dragCandidate_ = DragHandlerAbove(hit->gameObject());
                if (UiBehaviour* handler = pressed_.Get()) handler->OnPointerDown(EventAt(at));
            }
        }
    }
    if (!pressing_) return;
    // The release frame counts too: a last jump past the threshold begins and ends a drag instead
    // of clicking.
    if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
        UiBehaviour* candidate = dragCandidate_.Get();
        if (!dragged_ && candidate && math::Magnitude(at - pressAt_) > dragThreshold) {
            if (UiBehaviour* held = pressed_.Get(); held && held != candidate) held->OnPointerCancel();
            pressed_ = nullptr;
            dragged_ = candidate;
            // With a threshold of 10, a press at x 100 seen at 106 and then 112 begins here with a
            // delta of 6, and `OnDrag` follows in the same frame.
            candidate->OnBeginDrag(EventAt(at));
        }
        if (UiBehaviour* dragging = dragged_.Get(); dragging && at != lastPointer_) dragging->OnDrag(EventAt(at));
    }
    if (input.GetMouseButtonUp(0)) {
        pressing_ = false;
        if (UiBehaviour* dragging = dragged_.Get()) dragging->OnEndDrag(EventAt(at));
        if (UiBehaviour* held = pressed_.Get()) {
            const PointerEventData data = EventAt(at);
            held->OnPointerUp(data);
            // A click needs the release over the same handler, as on phones: sliding off cancels it.
            if (pressed_.Get() == held && HandlerAt(at) == held) held->OnPointerClick(data);
        }
        pressed_ = nullptr;
        dragged_ = nullptr;
        dragCandidate_ = nullptr;
    }
    lastPointer_ = at;
}

}  // namespace korvel
