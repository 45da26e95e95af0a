#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/app/PerEngine.h"
#include "korvel/core/FrameSystem.h"
#include "korvel/input/InputEvent.h"

namespace korvel {

class Engine;
class ScriptedInput;

/// What the player does this frame: the primary pointer (the mouse, or the first finger down), a few keys,
/// the keyboard axes, the back key, the game controllers plugged in and whether the window is in front.
/// Every reading is latched at the start of the frame and holds for the whole frame, whoever reads it and
/// however often.
///
/// Events from all sources queue up between frames and are applied in order at the frame's start. A press
/// and a release that arrive in one frame are spread over two, so the game always sees the press: down (and
/// held) in one frame, up in the next. Likewise the pointer stays where it was pressed or released for that
/// frame; a move that arrived after the press or the release in the same frame shows in the next.
///
/// Pointer positions are pixels from the bottom-left corner of the drawable area.
class Input final : public FrameSystem, public InputEventSink, public PerEngine<Input> {
public:
    explicit Input(Engine& engine);
    ~Input() override;

    /// The engine's input, or one that never reports anything when the app made none (scene tests).
    static Input& Of(const Engine& engine);

    /// Button 0 is the primary pointer (left mouse button or first finger); other buttons never press.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return pointer_; }
    /// Pixels moved since the previous frame.
    Vector2 mouseDelta() const { return pointer_ - previousPointer_; }
    bool touchSupported() const { return touchSeen_; }
    /// Fingers on the screen now.
    int touchCount() const { return static_cast<int>(fingers_.size()); }

    bool GetKeyDown(KeyCode key) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKeyDown() const { return anyKeyDown_; }
    /// Text typed this frame, UTF-8, in order (what an input field appends).
    const std::string& inputString() const { return inputString_; }
    /// Escape or the Android back key went down this frame.
    bool GetBackKeyDown() const { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::AndroidBack); }

    /// "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W), in -1..1. Smoothed: moves
    /// towards the pressed direction at `axisSensitivity` per second and back to 0 at `axisGravity` per
    /// second, snapping through 0 on a reversal. Unknown names read 0.
    float GetAxis(std::string_view name) const;
    /// The same without smoothing: -1, 0 or 1.
    float GetAxisRaw(std::string_view name) const;
    float axisSensitivity = 3.0f;  ///< 1/s
    float axisGravity = 3.0f;      ///< 1/s

    /// Game controllers: a button counts when any plugged-in pad holds it; a press and its release each get
    /// a frame of their own, as keys do. Unplugging a pad lets go of whatever it held.
    bool GetPadButtonDown(PadButton button) const;
    bool GetPadButton(PadButton button) const;
    bool GetPadButtonUp(PadButton button) const;
    /// The pad that leans furthest, past the dead zone and rescaled so that just past it reads near 0.
    float GetPadAxis(PadAxis axis) const;
    int padCount() const { return static_cast<int>(pads_.size()); }
    float padDeadZone = 0.2f;  ///< of full travel; a resting stick drifts less than this

    /// The window does not have the keyboard, or is minimised: the player is away.
    bool isAway() const { return !focused_ || minimized_; }
    /// `isAway` changed this frame.
    bool awayChanged() const { return awayChanged_; }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    /// The drawable area changed size this frame.
    bool screenResized() const { return resized_; }
    /// The window asked to close (the device ends the loop; this is for code that saves on the way out).
    bool quitRequested() const { return quit_; }

    /// Queues an event for the next frame.
    void Push(const InputEvent& event) override;
    /// Scripted sources are asked for their due events at the start of each frame, before latching.
    void AddSource(ScriptedInput* source);
    void RemoveSource(ScriptedInput* source);
    void SetScreenSize(int width, int height);

    /// Applies queued events; runs first in the frame.
    void BeginFrame() override;
    /// Applies queued events as a frame start would, `seconds` after the last one (for tests of the latch).
    void Latch(float seconds);

private:
    Input();  ///< the quiet stand-in `Of` returns when there is no input
    struct Finger {
        std::int64_t id;
        Vector2 position;
    };
    static constexpr std::size_t PAD_BUTTONS = static_cast<std::size_t>(PadButton::Count);
    struct Pad {
        int id = 0;
        bool connected = true;  ///< false from an unplug until the next frame forgets it
        std::array<bool, PAD_BUTTONS> held{};
        std::array<bool, PAD_BUTTONS> down{};
        std::array<bool, PAD_BUTTONS> up{};
        std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes{};
    };

    bool Apply(const InputEvent& event);
    void UpdateAxis(float& axis, float target, float seconds) const;
    bool ApplyPointer(const InputEvent& event);
    bool ApplyKey(const InputEvent& event);
    bool ApplyPad(const InputEvent& event);
    bool ApplyWindow(const InputEvent& event);
    Pad& PadFor(int id);
    template <class Flags>
    bool AnyPad(PadButton button, Flags Pad::*flags) const;
    float RawHorizontal() const;
    float RawVertical() const;

    Engine* engine_;
    std::deque<InputEvent> queue_;
    std::vector<ScriptedInput*> sources_;
    std::vector<Finger> fingers_;
    Vector2 pointer_{0.0f};
    Vector2 previousPointer_{0.0f};
    InputEvent::Source owner_ = InputEvent::Source::Mouse;  ///< who holds the primary pointer while pressed
    std::int64_t ownerFinger_ = 0;
    bool pressed_ = false;
    bool down_ = false;
    bool up_ = false;
    bool touchSeen_ = false;
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keyDown_{};
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keyUp_{};
    bool anyKeyDown_ = false;
    std::string inputString_;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    std::vector<Pad> pads_;
    bool focused_ = true;
    bool minimized_ = false;
    bool awayChanged_ = false;
    int width_ = 540;
    int height_ = 960;
    bool resized_ = false;
    bool quit_ = false;
};

}  // namespace korvel
