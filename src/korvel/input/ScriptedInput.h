#pragma once

#include <string>
#include <vector>

#include "korvel/input/InputEvent.h"

namespace korvel {

class Input;

/// Plays pointer and key actions at given times into an `Input`, through the same queue the device uses, so
/// the game sees exactly what a player doing the same would produce. Times are seconds of the unscaled game
/// clock (`Time::unscaledTimeAsDouble`, which a headless run advances by whole frames); an action is handed
/// over at the first frame start at or after its time. Tests and the autopilot use it.
class ScriptedInput {
public:
    /// Attaches to `input` for as long as this lives.
    explicit ScriptedInput(Input& input);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void Press(const Vector2& position, double at);
    void MoveTo(const Vector2& position, double at);
    void Release(const Vector2& position, double at);
    /// Press at `from`, move in `steps` even steps to `to` over `duration` seconds, release there.
    void Drag(const Vector2& from, const Vector2& to, double at, double duration, int steps = 10);
    /// Press and release at one place; the release lands one frame later at the earliest.
    void Tap(const Vector2& position, double at);
    void KeyDown(KeyCode key, double at);
    void KeyUp(KeyCode key, double at);
    /// Types UTF-8 text, as an input method commits it.
    void TypeText(const std::string& text, double at);
    /// Key down at `at`, up `duration` seconds later.
    void HoldKey(KeyCode key, double at, double duration);

    /// Forgets every action not yet handed over (a press already made stays held until a release).
    void Cancel();
    bool idle() const { return actions_.empty(); }
    /// The clock the times are measured on, for scripting relative to now.
    static double Now();

    /// Input calls this at each frame start: queues every action due by `now`.
    void Pump(double now, Input& input);

private:
    struct Action {
        double at;
        InputEvent event;
    };
    void Schedule(double at, const InputEvent& event);

    Input& input_;
    std::vector<Action> actions_;  ///< kept in time order; equal times keep their scheduling order
};

}  // namespace korvel
