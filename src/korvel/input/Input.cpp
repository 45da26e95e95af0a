/*
 * Turns a queue of raw device events into button, key and axis state that holds for a whole frame.
 * Push only queues; once a frame BeginFrame calls Latch, which pumps the scripted sources, clears
 * last frame's presses and releases and applies queued events in order. An Apply function returns
 * false to leave its event, and so everything behind it, for the next frame, and does so before
 * changing any state, since the event will be applied again. The getters just read what Latch
 * left.
 */
#include "korvel/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/input/ScriptedInput.h"

namespace korvel {
namespace {

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

}  // namespace

Input::Input(Engine& engine) : PerEngine<Input>(engine, this), engine_(&engine) { engine.AddSystem(this); }

Input::Input() : engine_(nullptr) {}

Input::~Input() {
    assert(sources_.empty() && "a scripted input outlived the input it plays into");
    if (engine_) engine_->RemoveSystem(this);
}

Input& Input::Of(const Engine& engine) {
    if (Input* input = PerEngine<Input>::Of(engine)) return *input;
    // Never pushed to or latched, so it reads "nothing pressed" for ever.
    static Input quiet;
    return quiet;
}

// Mouse and touch share one primary pointer, reported as button 0; other buttons read false.
bool Input::GetMouseButtonDown(int button) const { return button == 0 && down_; }
bool Input::GetMouseButton(int button) const { return button == 0 && pressed_; }
bool Input::GetMouseButtonUp(int button) const { return button == 0 && up_; }

bool Input::GetKeyDown(KeyCode key) const { return keyDown_[Index(key)]; }
bool Input::GetKey(KeyCode key) const { return held_[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) const { return keyUp_[Index(key)]; }

float Input::RawHorizontal() const {
    const bool right = GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D);
    const bool left = GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A);
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

float Input::RawVertical() const {
    const bool up = GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W);
    const bool down = GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S);
    return (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
    if (name == "Horizontal") return RawHorizontal();
    if (name == "Vertical") return RawVertical();
    return 0.0f;
}

// The member pointer picks which set of flags to test: down, held or up. A pad that disconnected
// this frame is still in the list, so its releases are found here.
template <class Flags>
bool Input::AnyPad(PadButton button, Flags Pad::*flags) const {
    const auto b = static_cast<std::size_t>(button);
    if (b >= PAD_BUTTONS) return false;
    return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& pad) { return (pad.*flags)[b]; });
}

bool Input::GetPadButtonDown(PadButton button) const { return AnyPad(button, &Pad::down); }
bool Input::GetPadButton(PadButton button) const { return AnyPad(button, &Pad::held); }
bool Input::GetPadButtonUp(PadButton button) const { return AnyPad(button, &Pad::up); }

// The pad pushed furthest wins, with its sign. What lies beyond the dead zone is stretched back
// over the full range, so the value starts from 0 at the edge instead of jumping: with a dead zone
// of 0.2, a reading of 0.6 gives 0.4 / 0.8 = 0.5.
float Input::GetPadAxis(PadAxis axis) const {
    const auto a = static_cast<std::size_t>(axis);
    if (a >= static_cast<std::size_t>(PadAxis::Count)) return 0.0f;
    float furthest = 0.0f;
    for (const Pad& pad : pads_) {
        if (std::fabs(pad.axes[a]) > std::fabs(furthest)) furthest = pad.axes[a];
    }
    // The upper limit of 0.95 keeps the divisor below from reaching zero.
    const float dead = std::clamp(padDeadZone, 0.0f, 0.95f);
    const float beyond = std::fabs(furthest) - dead;
    if (beyond <= 0.0f) return 0.0f;
    return std::copysign(std::min(beyond / (1.0f - dead), 1.0f), furthest);
}

// Without a target the axis falls back at axisGravity per second; with one it climbs at
// axisSensitivity. At a sensitivity of 3 and 0.1 s, an axis at -0.5 with target 1 is first set to
// 0 and then moved by up to 0.3.
void Input::UpdateAxis(float& axis, float target, float seconds) const {
    if (target == 0.0f) {
        axis = math::MoveTowards(axis, 0.0f, axisGravity * seconds);
        return;
    }
    if (axis != 0.0f && (axis > 0.0f) != (target > 0.0f)) axis = 0.0f;  // a reversal starts from the middle
    axis = math::MoveTowards(axis, target, axisSensitivity * seconds);
}

void Input::Push(const InputEvent& event) { queue_.push_back(event); }

// Adding a source twice has no effect, so it is pumped once a frame. Only the pointer is kept, so
// the source must be removed before it dies.
void Input::AddSource(ScriptedInput* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Input::RemoveSource(ScriptedInput* source) { std::erase(sources_, source); }

void Input::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

// Unscaled time lets the axes keep moving while timeScale is 0.
void Input::BeginFrame() { Latch(Time::unscaledDeltaTime); }

void Input::Latch(float seconds) {
    // Sources go first, so what they push can take effect in this same frame. Pump must not add or
    // remove sources, as this loop is walking the list.
    for (ScriptedInput* source : sources_) source->Pump(Time::unscaledTimeAsDouble, *this);
    previousPointer_ = pointer_;
    down_ = up_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    anyKeyDown_ = false;
    inputString_.clear();
    resized_ = false;
    awayChanged_ = false;
    // Pads that left last frame stay listed until now, so that their releases could be read for a
    // frame.
    std::erase_if(pads_, [](const Pad& pad) { return !pad.connected; });
    for (Pad& pad : pads_) {
        pad.down.fill(false);
        pad.up.fill(false);
    }
    // An event that would undo something of this frame (a release after this frame's press) waits, with
    // everything after it, for the next frame: every press and release gets a frame of its own.
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
    UpdateAxis(horizontal_, RawHorizontal(), seconds);
    UpdateAxis(vertical_, RawVertical(), seconds);
}

// True means the event is used up, also when it was ignored; false keeps it at the front of the
// queue. An event that could never apply must therefore return true, or it would block the queue
// for ever.
bool Input::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp: return ApplyPointer(event);
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: return ApplyKey(event);
        case InputEvent::Type::Resize:
            width_ = event.width;
            height_ = event.height;
            resized_ = true;
            return true;
        case InputEvent::Type::Quit: quit_ = true; return true;
        case InputEvent::Type::Text: inputString_ += event.text; return true;
        case InputEvent::Type::PadConnected:
        case InputEvent::Type::PadDisconnected:
        case InputEvent::Type::PadButtonDown:
        case InputEvent::Type::PadButtonUp:
        case InputEvent::Type::PadAxisMotion: return ApplyPad(event);
        case InputEvent::Type::FocusGained:
        case InputEvent::Type::FocusLost:
        case InputEvent::Type::Minimized:
        case InputEvent::Type::Restored: return ApplyWindow(event);
    }
    return true;
}

// Only a connected entry matches: a pad that leaves and comes back within a frame gets a new
// entry, and the old one keeps its releases.
Input::Pad& Input::PadFor(int id) {
    for (Pad& pad : pads_) {
        if (pad.id == id && pad.connected) return pad;
    }
    // A pad may speak before its arrival is reported (one plugged in before the device looked): it counts.
    pads_.push_back(Pad{});
    pads_.back().id = id;
    return pads_.back();
}

bool Input::ApplyPad(const InputEvent& event) {
    const auto b = static_cast<std::size_t>(event.button);
    switch (event.type) {
        case InputEvent::Type::PadConnected: PadFor(event.pad); return true;
        case InputEvent::Type::PadDisconnected:
            for (Pad& pad : pads_) {
                if (pad.id != event.pad || !pad.connected) continue;
                // A press of this frame is seen before the pad lets go of it.
                if (std::find(pad.down.begin(), pad.down.end(), true) != pad.down.end()) return false;
                for (std::size_t i = 0; i < PAD_BUTTONS; ++i) {
                    pad.up[i] = pad.held[i];
                    pad.held[i] = false;
                }
                pad.axes.fill(0.0f);
                pad.connected = false;
            }
            return true;
        case InputEvent::Type::PadButtonDown: {
            if (b >= PAD_BUTTONS) return true;
            Pad& pad = PadFor(event.pad);
            if (pad.held[b]) return true;
            if (pad.up[b]) return false;
            pad.held[b] = true;
            pad.down[b] = true;
            anyKeyDown_ = true;
            return true;
        }
        case InputEvent::Type::PadButtonUp: {
            if (b >= PAD_BUTTONS) return true;
            Pad& pad = PadFor(event.pad);
            if (!pad.held[b]) return true;
            if (pad.down[b]) return false;
            pad.held[b] = false;
            pad.up[b] = true;
            return true;
        }
        case InputEvent::Type::PadAxisMotion: {
            const auto a = static_cast<std::size_t>(event.axis);
            // clamp would let NaN through, so values that aren't finite are dropped and the axis
            // keeps its last reading.
            if (a >= static_cast<std::size_t>(PadAxis::Count) || !std::isfinite(event.value)) return true;
            PadFor(event.pad).axes[a] = std::clamp(event.value, -1.0f, 1.0f);
            return true;
        }
        default: return true;
    }
}

bool Input::ApplyWindow(const InputEvent& event) {
    const bool wasAway = isAway();
    switch (event.type) {
        case InputEvent::Type::FocusGained: focused_ = true; break;
        case InputEvent::Type::FocusLost:
            // Keys let go in another window are never heard here: whatever is held lets go now, after this
            // frame's presses have been seen.
            if (std::find(keyDown_.begin(), keyDown_.end(), true) != keyDown_.end()) return false;
            for (std::size_t k = 0; k < held_.size(); ++k) {
                keyUp_[k] = held_[k];
                held_[k] = false;
            }
            focused_ = false;
            break;
        case InputEvent::Type::Minimized: minimized_ = true; break;
        case InputEvent::Type::Restored: minimized_ = false; break;
        default: break;
    }
    // Going away and coming back within one frame still counts as a change, as the flag is only
    // ever raised here.
    awayChanged_ = awayChanged_ || wasAway != isAway();
    return true;
}

bool Input::ApplyPointer(const InputEvent& event) {
    const bool touch = event.source == InputEvent::Source::Touch;
    // The press belongs to the device, and for touch the finger, that made it. With finger 1 down
    // and then finger 2, lifting finger 1 releases the pointer although 2 still rests; 2 doesn't
    // take over.
    const bool owner = pressed_ && event.source == owner_ && (!touch || event.finger == ownerFinger_);
    switch (event.type) {
        case InputEvent::Type::PointerDown:
            // Must come before the finger is recorded: the event is applied again next frame and
            // would list it twice.
            if (!pressed_ && up_) return false;
            if (touch) {
                touchSeen_ = true;
                fingers_.push_back(Finger{event.finger, event.position});
            }
            if (pressed_) return true;  // another finger or device while the primary one is held
            pressed_ = true;
            down_ = true;
            owner_ = event.source;
            ownerFinger_ = event.finger;
            pointer_ = event.position;
            return true;
        case InputEvent::Type::PointerUp:
            if (owner && down_) return false;
            if (touch) {
                std::erase_if(fingers_, [&](const Finger& f) { return f.id == event.finger; });
            }
            if (!owner) return true;
            pressed_ = false;
            up_ = true;
            pointer_ = event.position;
            return true;
        default: {
            // The primary pointer follows its owner; an unpressed mouse still hovers.
            const bool movesPointer = owner || (!pressed_ && event.source != InputEvent::Source::Touch);
            // The frame of a press or a release shows where it happened: code that hit-tests on the press
            // reads the position then. A move that came in the same slow frame waits for the next one.
            if (movesPointer && (down_ || up_)) return false;
            // Other fingers' positions are kept up to date even though they don't move the
            // pointer.
            if (touch) {
                for (Finger& f : fingers_) {
                    if (f.id == event.finger) f.position = event.position;
                }
            }
            if (movesPointer) pointer_ = event.position;
            return true;
        }
    }
}

bool Input::ApplyKey(const InputEvent& event) {
    const std::size_t k = Index(event.key);
    if (k == 0 || k >= held_.size()) return true;
    if (event.type == InputEvent::Type::KeyDown) {
        if (event.repeat || held_[k]) return true;  // held keys repeat; only the first press counts
        if (keyUp_[k]) return false;
        held_[k] = true;
        keyDown_[k] = true;
        anyKeyDown_ = true;
        return true;
    }
    // A key already let go by FocusLost may still have its real release arrive later; that one is
    // ignored.
    if (!held_[k]) return true;
    // A tap whose press and release arrive together is thus held for one whole frame.
    if (keyDown_[k]) return false;
    held_[k] = false;
    keyUp_[k] = true;
    return true;
}

}  // namespace korvel
