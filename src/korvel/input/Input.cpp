#include "korvel/input/Input.h"

#include <algorithm>
#include <cassert>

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

void Input::UpdateAxis(float& axis, float target, float seconds) const {
    if (target == 0.0f) {
        axis = math::MoveTowards(axis, 0.0f, axisGravity * seconds);
        return;
    }
    if (axis != 0.0f && (axis > 0.0f) != (target > 0.0f)) axis = 0.0f;  // a reversal starts from the middle
    axis = math::MoveTowards(axis, target, axisSensitivity * seconds);
}

void Input::Push(const InputEvent& event) { queue_.push_back(event); }

void Input::AddSource(ScriptedInput* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Input::RemoveSource(ScriptedInput* source) { std::erase(sources_, source); }

void Input::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void Input::BeginFrame() { Latch(Time::unscaledDeltaTime); }

void Input::Latch(float seconds) {
    for (ScriptedInput* source : sources_) source->Pump(Time::unscaledTimeAsDouble, *this);
    previousPointer_ = pointer_;
    down_ = up_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    anyKeyDown_ = false;
    inputString_.clear();
    resized_ = false;
    // An event that would undo something of this frame (a release after this frame's press) waits, with
    // everything after it, for the next frame: every press and release gets a frame of its own.
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
    UpdateAxis(horizontal_, RawHorizontal(), seconds);
    UpdateAxis(vertical_, RawVertical(), seconds);
}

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
    }
    return true;
}

bool Input::ApplyPointer(const InputEvent& event) {
    const bool touch = event.source == InputEvent::Source::Touch;
    const bool owner = pressed_ && event.source == owner_ && (!touch || event.finger == ownerFinger_);
    switch (event.type) {
        case InputEvent::Type::PointerDown:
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
    if (!held_[k]) return true;
    if (keyDown_[k]) return false;
    held_[k] = false;
    keyUp_[k] = true;
    return true;
}

}  // namespace korvel
