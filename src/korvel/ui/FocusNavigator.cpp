#include "korvel/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/InputField.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/ScrollRect.h"
#include "korvel/ui/UiGraphic.h"

namespace korvel {
namespace {

constexpr FocusNavigator::Direction kDirections[] = {FocusNavigator::Direction::Up, FocusNavigator::Direction::Down,
                                                     FocusNavigator::Direction::Left,
                                                     FocusNavigator::Direction::Right};
/// Sideways distance counts this much more than distance along the way: the button straight ahead wins over
/// a nearer one off to the side.
constexpr float kSidewaysWeight = 2.0f;
/// A back button wins a tie of sizes by this much: on a dialog the safe answer takes the first focus.
constexpr float kBackButtonPreference = 1.15f;
constexpr float kLookAgainSeconds = 0.1f;

Vector2 Towards(FocusNavigator::Direction direction) {
    switch (direction) {
        case FocusNavigator::Direction::Up: return Vector2(0.0f, 1.0f);
        case FocusNavigator::Direction::Down: return Vector2(0.0f, -1.0f);
        case FocusNavigator::Direction::Left: return Vector2(-1.0f, 0.0f);
        case FocusNavigator::Direction::Right: return Vector2(1.0f, 0.0f);
    }
    return Vector2(0.0f);
}

std::size_t Index(FocusNavigator::Direction direction) { return static_cast<std::size_t>(direction); }

PointerEventData EventAtMiddle(const Button& button) {
    PointerEventData data;
    if (const auto* rect = button.GetComponent<RectTransform>()) {
        data.position = data.pressPosition = rect->rect().center();
    }
    return data;
}

}  // namespace

FocusNavigator::FocusNavigator(Engine& engine) : PerEngine<FocusNavigator>(engine, this), engine_(engine) {
    engine_.AddSystem(this);
}

FocusNavigator::~FocusNavigator() {
    engine_.RemoveSystem(this);
    if (RenderSystem* system = RenderSystem::Of(engine_); system && system == overlayHost_) system->RemoveOverlay(this);
}

Button* FocusNavigator::focused() const { return focused_.Get(); }

UiRect FocusNavigator::ScreenRect(const Button& button) {
    const auto* rect = button.GetComponent<RectTransform>();
    const Canvas* canvas = button.GetComponentInParent<Canvas>();
    if (!rect || !canvas) return UiRect{};
    const UiRect& r = rect->rect();
    const float s = canvas->scale();
    return UiRect{r.x * s, r.y * s, r.width * s, r.height * s};
}

bool FocusNavigator::InReach(const Button& button) const {
    if (!button.isActiveAndEnabled() || !button.interactable) return false;
    const Canvas* canvas = button.GetComponentInParent<Canvas>();
    const auto* rect = button.GetComponent<RectTransform>();
    if (!canvas || !rect || !canvas->isActiveAndEnabled()) return false;
    const UiRect& area = rect->rect();
    if (area.width <= 0.0f || area.height <= 0.0f) return false;
    const Vector2 middle = area.center();
    const Vector2 size = canvas->size();
    if (middle.x < 0.0f || middle.y < 0.0f || middle.x > size.x || middle.y > size.y) return false;
    // The same question a finger on its middle would ask: whatever catches the press there, a dialog's
    // backdrop, a higher canvas or the button's own label, must lead to this button.
    return canvas->HandlerAt(middle) == &button && !canvas->HiddenByHigherCanvas(canvas->CanvasToScreen(middle));
}

bool FocusNavigator::ScrolledAway(const Button& button) const {
    if (!button.isActiveAndEnabled() || !button.interactable) return false;
    const ScrollRect* scroll = button.GetComponentInParent<ScrollRect>();
    const Canvas* canvas = button.GetComponentInParent<Canvas>();
    const auto* rect = button.GetComponent<RectTransform>();
    if (!scroll || !canvas || !rect || !scroll->isActiveAndEnabled() || !canvas->isActiveAndEnabled()) return false;
    const RectTransform* content = scroll->content.Get();
    const auto* viewport = scroll->GetComponent<RectTransform>();
    if (!content || !viewport || !button.transform()->IsChildOf(content->transform())) return false;
    if (!canvas->GroupsAllowInteraction(*button.gameObject())) return false;
    // Beyond the viewport's top or bottom edge, within its width.
    const UiRect& view = viewport->rect();
    const Vector2 middle = rect->rect().center();
    if (middle.x < view.x || middle.x > view.x + view.width) return false;
    if (middle.y >= view.y && middle.y <= view.y + view.height) return false;
    // And the view itself is in reach: a press on its visible middle lands in it.
    const UiRect visible = view.Intersect(UiRect{0.0f, 0.0f, canvas->size().x, canvas->size().y});
    if (visible.width <= 0.0f || visible.height <= 0.0f) return false;
    const UiGraphic* hit = canvas->Raycast(visible.center());
    return hit && hit->transform()->IsChildOf(scroll->transform()) &&
           !canvas->HiddenByHigherCanvas(canvas->CanvasToScreen(visible.center()));
}

void FocusNavigator::Reveal(const Button& button) const {
    ScrollRect* scroll = button.GetComponentInParent<ScrollRect>();
    const auto* rect = button.GetComponent<RectTransform>();
    const RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!rect || !content || !button.transform()->IsChildOf(content->transform())) return;
    // Room for the ring round it, and a little of the next row to say the list goes on.
    Canvas* canvas = button.GetComponentInParent<Canvas>();
    if (scroll->ScrollToShow(*rect, 3.0f * RING_UNITS) && canvas) canvas->Layout();
}

std::vector<Button*> FocusNavigator::ButtonsInReach() const {
    std::vector<Button*> reach;
    for (Button* button : engine_.FindObjectsOfType<Button>()) {
        if (InReach(*button)) reach.push_back(button);
    }
    return reach;
}

Button* FocusNavigator::FirstFocus() const {
    const std::vector<Button*> reach = ButtonsInReach();
    if (auto* wanted = dynamic_cast<Button*>(preferred.Get())) {
        if (std::find(reach.begin(), reach.end(), wanted) != reach.end()) return wanted;
    }
    Button* best = nullptr;
    float bestWeight = -1.0f;
    float bestTop = 0.0f;
    for (Button* button : reach) {
        const UiRect r = ScreenRect(*button);
        // The size as laid out, before any scale: a screen that is still growing in is judged as it will be.
        const Vector2 scale = button->GetComponent<RectTransform>()->drawScale();
        const float area = r.width * r.height / std::max(scale.x * scale.y, 1e-6f);
        const float weight = area * (button->backButton ? kBackButtonPreference : 1.0f);
        const float top = r.y + r.height;
        if (weight > bestWeight * 1.001f || (weight >= bestWeight * 0.999f && top > bestTop)) {
            best = button;
            bestWeight = weight;
            bestTop = top;
        }
    }
    return best;
}

Button* FocusNavigator::Neighbour(const Button& from, Direction direction) const {
    const Vector2 way = Towards(direction);
    const UiRect origin = ScreenRect(from);
    const Vector2 start = origin.center();
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* button : engine_.FindObjectsOfType<Button>()) {
        if (button == &from || !(InReach(*button) || ScrolledAway(*button))) continue;
        const UiRect r = ScreenRect(*button);
        const Vector2 offset = r.center() - start;
        const float along = math::Dot(offset, way);
        // Ahead means past the middle by more than a sliver: buttons of one row do not count as above.
        if (along <= 1.0f) continue;
        const float sideways = std::fabs(offset.x * way.y - offset.y * way.x);
        const float score = along + kSidewaysWeight * sideways;
        if (!best || score < bestScore) {
            best = button;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::Focus(Button* button) {
    if (Button* held = pressing_.Get(); held && held != button) {
        pressing_ = nullptr;
        Release(*held, false);
    }
    if (button && button != focused_.Get()) Log::Debug("Focus on ", button->gameObject()->name);
    focused_ = button;
    navigating_ = button != nullptr;
    placedByItself_ = false;  // whoever asked chose it; only `Settled` marks the navigator's own choice
}

bool FocusNavigator::focusShown() const {
    const Button* current = focused();
    return enabled && navigating_ && current && InReach(*current);
}

bool FocusNavigator::Settled() {
    Button* current = focused();
    if (navigating_ && current && InReach(*current)) return true;
    Focus(FirstFocus());
    // With nothing in reach yet (a screen whose buttons come later) the player is navigating all the same:
    // the focus lands on the first button that shows.
    navigating_ = true;
    placedByItself_ = true;
    return false;
}

void FocusNavigator::Move(Direction direction) {
    if (!Settled()) return;
    if (Button* next = Neighbour(*focused(), direction)) {
        Reveal(*next);
        Focus(next);
    }
}

void FocusNavigator::Press(Button& button) const { button.OnPointerDown(EventAtMiddle(button)); }

void FocusNavigator::Release(Button& button, bool click) const {
    const PointerEventData data = EventAtMiddle(button);
    if (!click) {
        button.OnPointerCancel();
        return;
    }
    button.OnPointerUp(data);
    button.OnPointerClick(data);
}

bool FocusNavigator::TextBeingTyped() const {
    for (const InputField* field : engine_.FindObjectsOfType<InputField>()) {
        if (field->isFocused()) return true;
    }
    return false;
}

bool FocusNavigator::DirectionHeld(const Input& input, Direction direction) const {
    const float x = input.GetPadAxis(PadAxis::LeftX);
    const float y = input.GetPadAxis(PadAxis::LeftY);
    switch (direction) {
        case Direction::Up:
            return input.GetKey(KeyCode::UpArrow) || input.GetPadButton(PadButton::DPadUp) || y > stickThreshold;
        case Direction::Down:
            return input.GetKey(KeyCode::DownArrow) || input.GetPadButton(PadButton::DPadDown) || y < -stickThreshold;
        case Direction::Left:
            return input.GetKey(KeyCode::LeftArrow) || input.GetPadButton(PadButton::DPadLeft) || x < -stickThreshold;
        case Direction::Right:
            return input.GetKey(KeyCode::RightArrow) || input.GetPadButton(PadButton::DPadRight) || x > stickThreshold;
    }
    return false;
}

void FocusNavigator::ReadDirections(const Input& input) {
    const float dt = Time::unscaledDeltaTime;
    for (Direction direction : kDirections) {
        const std::size_t i = Index(direction);
        const bool held = DirectionHeld(input, direction);
        const bool fresh = held && !heldDirection_[i];
        heldDirection_[i] = held;
        if (!held) continue;
        if (fresh) {
            repeatIn_[i] = repeatDelay;
            Move(direction);
            continue;
        }
        repeatIn_[i] -= dt;
        if (repeatIn_[i] <= 0.0f) {
            repeatIn_[i] += std::max(repeatInterval, 0.02f);
            Move(direction);
        }
    }
}

void FocusNavigator::ReadConfirm(const Input& input) {
    const bool down = input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Space) ||
                      input.GetPadButtonDown(PadButton::A) || input.GetPadButtonDown(PadButton::Start);
    const bool up = input.GetKeyUp(KeyCode::Return) || input.GetKeyUp(KeyCode::Space) ||
                    input.GetPadButtonUp(PadButton::A) || input.GetPadButtonUp(PadButton::Start);
    if (Button* held = pressing_.Get()) {
        // As with a finger: the click needs the release on the button it went down on, still in reach.
        if (held != focused() || !InReach(*held)) {
            pressing_ = nullptr;
            Release(*held, false);
        } else if (up) {
            pressing_ = nullptr;
            Release(*held, true);
        }
        return;
    }
    if (!down || !Settled()) return;
    pressing_ = focused();
    Press(*focused());
}

void FocusNavigator::ReadBack(const Input& input) {
    if (!input.GetKeyDown(KeyCode::Backspace) && !input.GetPadButtonDown(PadButton::B)) return;
    navigating_ = true;
    for (Button* button : ButtonsInReach()) {
        if (!button->backButton) continue;
        Press(*button);
        Release(*button, true);
        return;
    }
    // No back button on this screen: the phone's back key, queued for the next frame like a real press.
    auto& queue = Input::Of(engine_);
    InputEvent back;
    back.source = InputEvent::Source::Virtual;
    back.key = KeyCode::AndroidBack;
    back.type = InputEvent::Type::KeyDown;
    queue.Push(back);
    back.type = InputEvent::Type::KeyUp;
    queue.Push(back);
}

void FocusNavigator::LetGo() {
    if (Button* held = pressing_.Get()) {
        pressing_ = nullptr;
        Release(*held, false);
    }
    for (bool& held : heldDirection_) held = false;
}

void FocusNavigator::BeginFrame() {
    RegisterOverlay();
    const Input& input = Input::Of(engine_);
    if (!enabled) {
        // The keys drive something else now; whether the player navigates is remembered for afterwards. An
        // arrow still held when that ends belongs to what it drove: it steps the focus only once pressed anew.
        LetGo();
        for (Direction direction : kDirections) {
            const std::size_t i = Index(direction);
            heldDirection_[i] = DirectionHeld(input, direction);
            repeatIn_[i] = std::numeric_limits<float>::infinity();
        }
        return;
    }
    // The mouse is back in charge: the ring would only be in the way.
    if (navigating_ && (input.GetMouseButtonDown(0) || math::Magnitude(input.mouseDelta()) > 0.5f)) {
        LetGo();
        navigating_ = false;
    }
    const bool anyNavigation = input.anyKeyDown() || input.GetPadAxis(PadAxis::LeftX) != 0.0f ||
                               input.GetPadAxis(PadAxis::LeftY) != 0.0f;
    if (anyNavigation && TextBeingTyped()) return;  // the keys are the text field's
    ReadBack(input);
    ReadDirections(input);
    ReadConfirm(input);
    // The focused button went away (its screen closed): follow to whatever took its place. A focus the
    // navigator placed itself keeps looking for a better first place while screens come and go (one still
    // growing in is out of reach for a moment); one the player moved stays where they put it. Looked for now
    // and then rather than every frame.
    Button* current = focused();
    if (navigating_ && !pressing_ && (placedByItself_ || !current || !InReach(*current))) {
        lookAgainIn_ -= Time::unscaledDeltaTime;
        if (lookAgainIn_ <= 0.0f) {
            lookAgainIn_ = kLookAgainSeconds;
            if (!current || !InReach(*current)) placedByItself_ = true;
            if (placedByItself_) {
                Button* first = FirstFocus();
                if (first && first != current) Log::Debug("Focus on ", first->gameObject()->name);
                focused_ = first;
            }
        }
    }
}

}  // namespace korvel
