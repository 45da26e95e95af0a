#pragma once

#include <deque>
#include <memory>
#include <string>

#include "korvel/input/InputEvent.h"

struct ImGuiContext;

namespace korvel {
class Texture2D;
struct OverlayList;
}  // namespace korvel

namespace dashvale::devtools {

/// Dear ImGui on top of the engine: it is fed the same input events the game gets and hands its triangles to
/// the render system's overlay list, so it needs no graphics code of its own and draws with the UI's pass.
/// One context per backend; everything happens on the main thread.
class ImGuiBackend {
public:
    /// `fontPixels`: the text height; the widgets scale with it.
    explicit ImGuiBackend(float fontPixels);
    ~ImGuiBackend();
    ImGuiBackend(const ImGuiBackend&) = delete;
    ImGuiBackend& operator=(const ImGuiBackend&) = delete;

    /// Keeps an event for the next frame. A press and a release that arrive within one frame are shown over
    /// two, or ImGui would never see the button down.
    void Feed(const korvel::InputEvent& event);
    /// Starts a frame of `width` x `height` pixels, `seconds` after the last one; windows are built between
    /// this and `Render`.
    void NewFrame(int width, int height, float seconds);
    /// Ends the frame and appends its triangles to `list`.
    void Render(korvel::OverlayList& list);

    /// What ImGui said at the end of the last frame: the pointer is over one of its windows, or a text box of
    /// it has the keyboard.
    bool wantsPointer() const { return wantsPointer_; }
    bool wantsKeyboard() const { return wantsKeyboard_; }

private:
    void Apply(const korvel::InputEvent& event);
    void BuildFont(float fontPixels);

    ImGuiContext* context_ = nullptr;
    std::unique_ptr<korvel::Texture2D> font_;
    std::string fontData_;  ///< the font file; ImGui reads it while the atlas lives
    std::deque<korvel::InputEvent> pending_;
    int height_ = 1;
    bool wantsPointer_ = false;
    bool wantsKeyboard_ = false;
};

}  // namespace dashvale::devtools
