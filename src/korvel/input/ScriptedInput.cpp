/*
 * Keeps a time-sorted list of synthetic input events and hands them to an `Input` when they fall
 * due. The action methods only build events and file them through `Schedule`; nothing reaches the
 * game until `Pump` runs. `Drag`, `Tap` and `HoldKey` are put together from the simpler actions,
 * and the first two rely on `Schedule` keeping events of equal time in the order they were added.
 */
#include "korvel/input/ScriptedInput.h"

#include <algorithm>

#include "korvel/core/Time.h"
#include "korvel/input/Input.h"

namespace korvel {
namespace {

InputEvent PointerEvent(InputEvent::Type type, const Vector2& position) {
    return InputEvent::Pointer(type, InputEvent::Source::Script, position);
}

InputEvent KeyEvent(InputEvent::Type type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.source = InputEvent::Source::Script;
    e.key = key;
    return e;
}

}  // namespace

// `input` has to outlive this object, since the destructor goes back to it through the stored
// reference.
ScriptedInput::ScriptedInput(Input& input) : input_(input) { input_.AddSource(this); }

ScriptedInput::~ScriptedInput() { input_.RemoveSource(this); }

double ScriptedInput::Now() { return Time::unscaledTimeAsDouble; }

void ScriptedInput::Schedule(double at, const InputEvent& event) {
    // Finds the first action strictly later than `at`, so a new event lands behind those already
    // set for the same time. With `lower_bound` a tap's release would go ahead of its press.
    const auto place = std::upper_bound(actions_.begin(), actions_.end(), at,
                                        [](double time, const Action& action) { return time < action.at; });
    actions_.insert(place, Action{at, event});
}

void ScriptedInput::Press(const Vector2& position, double at) {
    Schedule(at, PointerEvent(InputEvent::Type::PointerDown, position));
}

void ScriptedInput::MoveTo(const Vector2& position, double at) {
    Schedule(at, PointerEvent(InputEvent::Type::PointerMove, position));
}

void ScriptedInput::Release(const Vector2& position, double at) {
    Schedule(at, PointerEvent(InputEvent::Type::PointerUp, position));
}

void ScriptedInput::Drag(const Vector2& from, const Vector2& to, double at, double duration, int steps) {
    steps = std::max(steps, 1);
    Press(from, at);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps over 1 second the moves fall at 0.25, 0.5, 0.75 and 1 after `at`; the last
        // shares its time with the release and precedes it because it is scheduled first.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (to - from) * t, at + duration * t);
    }
    Release(to, at + duration);
}

void ScriptedInput::Tap(const Vector2& position, double at) {
    Press(position, at);
    Release(position, at);
}

void ScriptedInput::KeyDown(KeyCode key, double at) { Schedule(at, KeyEvent(InputEvent::Type::KeyDown, key)); }

void ScriptedInput::KeyUp(KeyCode key, double at) { Schedule(at, KeyEvent(InputEvent::Type::KeyUp, key)); }

void ScriptedInput::TypeText(const std::string& text, double at) {
    InputEvent event;
    event.type = InputEvent::Type::Text;
    event.source = InputEvent::Source::Script;
    event.text = text;
    Schedule(at, event);
}

void ScriptedInput::HoldKey(KeyCode key, double at, double duration) {
    KeyDown(key, at);
    KeyUp(key, at + duration);
}

void ScriptedInput::Cancel() { actions_.clear(); }

void ScriptedInput::Pump(double now, Input& input) {
    // A tiny tolerance: times written as sums of frame lengths must not slip a frame to rounding.
    std::size_t due = 0;
    while (due < actions_.size() && actions_[due].at <= now + 1e-9) input.Push(actions_[due++].event);
    actions_.erase(actions_.begin(), actions_.begin() + static_cast<std::ptrdiff_t>(due));
}

}  // namespace korvel
