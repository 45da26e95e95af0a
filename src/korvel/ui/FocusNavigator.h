#pragma once

#include <vector>

#include "korvel/app/PerEngine.h"
#include "korvel/core/FrameSystem.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/ui/UiRect.h"

namespace korvel {

class Button;
class Engine;
class Input;
class RenderSystem;
class UiBehaviour;

/// Plays every screen without a pointer. The arrow keys, a pad's D-pad or its left stick move a visible focus
/// from button to button by where they sit on the screen; Return, Space or the pad's A (or Start) press the
/// focused one exactly as a click would (its pressed look on the way down, its click on the way up); the
/// back control, Backspace or the pad's B, presses the button marked `backButton` that is in reach, and where
/// there is none acts as the back key.
///
/// Only buttons in reach take part: those a press on their middle would reach (active, interactable, not
/// under a dialog's backdrop nor under a higher canvas, not clipped away). So a dialog that opens over a
/// screen takes the focus from it with no code of its own, and a screen needs nothing to be navigable. The
/// one exception is a button a scroll view has slid out of sight: the arrows move on to it as if the list
/// were all on screen, and the list scrolls to show it whole.
///
/// The first navigation input only shows the focus (on `preferred`, else the biggest button in reach, a back
/// button winning a tie), so nothing is pressed by surprise; moving or pressing the mouse hides it again.
/// When the focused button leaves reach (its screen closed) the focus moves on to the new screen by itself,
/// and until the player moves it, it keeps to the best first place as screens come and go; a screen whose
/// buttons show only later gets the focus on them as they come. An arrow held down while the navigator was
/// switched off (it steered a race) moves nothing until it is pressed again.
///
/// Create it after the engine's `Input`: it reads the frame's latched input at the start of the frame.
class FocusNavigator final : public FrameSystem, public RenderOverlay, public PerEngine<FocusNavigator> {
public:
    enum class Direction { Up, Down, Left, Right };
    static constexpr float RING_UNITS = 12.0f;  ///< canvas units of the bright ring's width

    explicit FocusNavigator(Engine& engine);
    ~FocusNavigator() override;
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    /// Off while the arrows and the pad drive something else (a race); the focus is hidden meanwhile.
    bool enabled = true;
    /// Where the focus starts on a screen, when that button is in reach.
    Ref<UiBehaviour> preferred;
    Color ringColor = Color(1.0f, 0.86f, 0.2f, 1.0f);
    Color ringShadow = Color(0.05f, 0.07f, 0.16f, 0.9f);
    float stickThreshold = 0.5f;   ///< of full travel before a stick counts as a push
    float repeatDelay = 0.42f;     ///< s of real time a held direction waits before it repeats
    float repeatInterval = 0.14f;  ///< s between repeats after that

    Button* focused() const;
    /// The ring shows: the player is navigating with keys or a pad and a button is in reach.
    bool focusShown() const;
    /// The player last used keys or a pad to get about (the mouse or a finger ends it).
    bool navigating() const { return navigating_; }
    /// Shows the focus on `button` (null hides it); it stays there until the player moves it or it leaves reach.
    void Focus(Button* button);
    /// One step as an arrow press would take it; shows the focus first if it was hidden.
    void Move(Direction direction);
    /// The buttons a press could reach now, in no particular order.
    std::vector<Button*> ButtonsInReach() const;
    /// Where a button sits on the screen, in pixels from the bottom left (empty when it has no rectangle).
    static UiRect ScreenRect(const Button& button);

    void BeginFrame() override;

    int overlayOrder() const override { return 1 << 24; }  ///< over every canvas
    void BuildOverlay(OverlayList& list, int screenWidth, int screenHeight) override;

private:
    bool InReach(const Button& button) const;
    /// Out of reach only because the scroll view it sits in has slid it out of sight.
    bool ScrolledAway(const Button& button) const;
    /// Scrolls the view `button` sits in, if any, so that it shows whole with its ring, and lays its canvas
    /// out again so that it counts as in reach at once.
    void Reveal(const Button& button) const;
    Button* FirstFocus() const;
    Button* Neighbour(const Button& from, Direction direction) const;
    void ReadDirections(const Input& input);
    bool DirectionHeld(const Input& input, Direction direction) const;
    void ReadConfirm(const Input& input);
    void ReadBack(const Input& input);
    void Press(Button& button) const;
    void Release(Button& button, bool click) const;
    bool TextBeingTyped() const;
    void RegisterOverlay();
    /// Lets go of a press and of held directions without acting on them.
    void LetGo();
    /// True when the focus is shown on a button in reach; otherwise puts it on the first one and says false,
    /// so the input that asked only shows where the focus is.
    bool Settled();

    Engine& engine_;
    RenderSystem* overlayHost_ = nullptr;
    Ref<Button> focused_;
    Ref<Button> pressing_;  ///< pressed by the confirm control and not yet let go
    bool navigating_ = false;
    bool placedByItself_ = true;  ///< the focus is where the navigator put it, not where the player moved it
    bool heldDirection_[4] = {};
    float repeatIn_[4] = {};  ///< s until the held direction steps again
    float lookAgainIn_ = 0.0f;  ///< s until a lost focus looks for a new home again
};

}  // namespace korvel
