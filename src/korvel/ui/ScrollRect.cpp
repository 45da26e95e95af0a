/*
 * Slides a content rectangle vertically inside a viewport by rewriting its anchored y, where 0
 * shows the top and Travel() the bottom. Drag events move the content directly and keep a smoothed
 * velocity; once the drag ends, LateUpdate either coasts on that velocity or springs back from
 * beyond an end. Sizes come from the last layout, so a change in height counts only after the
 * canvas has laid it out.
 */
#include "korvel/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/ui/RectTransform.h"

namespace korvel {
namespace {

void SetContentY(RectTransform& content, float y) {
    content.SetAnchoredPosition(Vector2(content.anchoredPosition().x, y));
}

}  // namespace

void ScrollRect::VisitReferences(ReferenceVisitor& visit) {
    UiBehaviour::VisitReferences(visit);
    visit(content);
}

void ScrollRect::Awake() {
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) rect->SetClipChildren(true);
}

float ScrollRect::Travel() const {
    const auto* viewport = gameObject()->GetComponent<RectTransform>();
    const RectTransform* moving = content.Get();
    if (!viewport || !moving) return 0.0f;
    // rect() is already scaled, so dividing by the draw scale brings the height back to the units
    // of anchoredPosition. The floor avoids dividing by zero at zero scale.
    const float viewportHeight = viewport->rect().height / std::max(1e-4f, viewport->drawScale().y);
    const float contentHeight = moving->rect().height / std::max(1e-4f, moving->drawScale().y);
    return std::max(0.0f, contentHeight - viewportHeight);
}

float ScrollRect::verticalNormalizedPosition() const {
    const float travel = Travel();
    if (!content || travel <= 0.0f) return 1.0f;
    // With 1000 units of content in a 400 unit viewport the travel is 600, so y = 150 gives 1 -
    // 0.25 = 0.75.
    return 1.0f - std::clamp(content->anchoredPosition().y / travel, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    SetContentY(*content, (1.0f - std::clamp(value, 0.0f, 1.0f)) * Travel());
    velocity = Vector2(0.0f);
}

bool ScrollRect::ScrollToShow(const RectTransform& child, float margin) {
    const auto* viewport = gameObject()->GetComponent<RectTransform>();
    RectTransform* moving = content.Get();
    if (!viewport || !moving) return false;
    const UiRect& view = viewport->rect();
    const UiRect& shown = child.rect();
    const float top = view.y + view.height - margin;
    const float bottom = view.y + margin;
    // Canvas units the child has to rise (negative: sink); its top wins when it is taller than the view.
    float rise = 0.0f;
    if (shown.y + shown.height > top) {
        rise = top - (shown.y + shown.height);
    } else if (shown.y < bottom) {
        rise = bottom - shown.y;
    }
    // The content moves in its viewport's units, which the viewport's own scale (an opening animation) shrinks.
    const float unit = std::max(1e-4f, viewport->drawScale().y);
    const float before = moving->anchoredPosition().y;
    // A child 60 units below the limit in a viewport drawn at half scale needs 60 / 0.5 = 120
    // units of movement.
    SetContentY(*moving, std::clamp(before + rise / unit, 0.0f, Travel()));
    velocity = Vector2(0.0f);
    return moving->anchoredPosition().y != before;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity = Vector2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!content) return;
    float dy = data.delta.y;
    // Past an end the content follows the finger only half as far, the rubber-band feel of phone lists.
    const float y = content->anchoredPosition().y;
    if (y < 0.0f || y > Travel()) dy *= 0.5f;
    SetContentY(*content, y + dy);
    const float dt = std::max(Time::unscaledDeltaTime, 1e-3f);
    // Averaging with the previous value evens out jittery events: from rest, 10 units in 0.02 s
    // gives 250 units/s, and the same again gives 375.
    velocity.y = math::Lerp(velocity.y, dy / dt, 0.5f);
    sinceLastDrag_ = 0.0f;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    // A finger that stopped before lifting throws nothing.
    if (sinceLastDrag_ > 0.1f) velocity = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
    // Counted before the early return so that it also runs during a drag; OnEndDrag uses it to
    // tell a held finger from a flick.
    sinceLastDrag_ += Time::unscaledDeltaTime;
    if (!content || dragging_) return;
    const float dt = Time::unscaledDeltaTime;
    float y = content->anchoredPosition().y;
    const float travel = Travel();
    if (y < 0.0f || y > travel) {
        const float target = std::clamp(y, 0.0f, travel);
        // A critically damped return over about `elasticity` seconds.
        const float k = 1.0f - std::exp(-dt / std::max(elasticity, 1e-3f) * 3.0f);
        // With elasticity 0.1 and a frame of 1/60 s, k is about 0.39, so y = -100 moves to about
        // -61. The exponential never quite arrives, hence the snap within half a unit.
        y += (target - y) * k;
        if (std::abs(target - y) < 0.5f) y = target;
        velocity = Vector2(0.0f);
        SetContentY(*content, y);
        return;
    }
    if (std::abs(velocity.y) < 1.0f) {
        velocity.y = 0.0f;
        return;
    }
    y += velocity.y * dt;
    // Raising the rate to the power of dt makes the slowing independent of frame rate: two frames
    // of 1/60 s slow it as much as one of 1/30 s. A step past an end is left unclamped for the
    // spring to catch next frame.
    velocity.y *= std::pow(decelerationRate, dt);
    SetContentY(*content, y);
}

}  // namespace korvel
