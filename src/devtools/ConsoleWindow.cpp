/*
 * Draws the developer console and the frame rate box with ImGui, which rebuilds both windows each
 * time they are drawn. `Draw` lists the console's history, then passes a line ended with Enter to
 * `DeveloperConsole::Submit`. What lasts between frames is the typed text, the history length last
 * seen and a one-time request for keyboard focus. Both functions need an ImGui frame already
 * begun.
 */
#include "devtools/ConsoleWindow.h"

#include <imgui.h>

#include <cstdio>

#include "devtools/DeveloperConsole.h"
#include "korvel/core/Time.h"

namespace dashvale::devtools {
namespace {

ImVec4 LineColor(DeveloperConsole::Line::Kind kind) {
    switch (kind) {
        case DeveloperConsole::Line::Kind::Input: return ImVec4(0.55f, 0.8f, 1.0f, 1.0f);
        case DeveloperConsole::Line::Kind::Error: return ImVec4(1.0f, 0.45f, 0.45f, 1.0f);
        case DeveloperConsole::Line::Kind::Output: break;
    }
    return ImVec4(0.92f, 0.92f, 0.92f, 1.0f);
}

}  // namespace

void ConsoleWindow::Draw(DeveloperConsole& console, bool& open) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
    // Set again each frame, so the window follows a resized display: full width, 42% of the
    // height.
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * 0.42f), ImGuiCond_Always);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings;
    // ImGui wants `End` after every `Begin`, even when it returns false for a collapsed or hidden
    // window.
    if (!ImGui::Begin("Console  (F1 or ` to close)", &open, flags)) {
        ImGui::End();
        return;
    }
    const float inputHeight = ImGui::GetFrameHeightWithSpacing();
    // A negative height means all the space but that much, which leaves room for the typing line
    // below.
    ImGui::BeginChild("Lines", ImVec2(0.0f, -inputHeight));
    // Wrapped: a phone-narrow window shows a whole help line without sideways scrolling.
    ImGui::PushTextWrapPos(0.0f);
    for (const DeveloperConsole::Line& line : console.history()) {
        ImGui::PushStyleColor(ImGuiCol_Text, LineColor(line.kind));
        ImGui::TextUnformatted(line.text.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::PopTextWrapPos();
    // Jumps to the bottom only when the history's length changed, so scrolling back to read is not
    // undone every frame.
    if (console.history().size() != shownLines_) {
        ImGui::SetScrollHereY(1.0f);
        shownLines_ = console.history().size();
    }
    ImGui::EndChild();

    ImGui::PushItemWidth(-1.0f);
    if (focusInput_) {
        // Applies to the next widget, so it must stay directly before the input field.
        ImGui::SetKeyboardFocusHere();
        focusInput_ = false;
    }
    if (ImGui::InputTextWithHint("##command", "help, fps, timescale 0.5, map 3, screenshot ...", input_.data(),
                                 input_.size(), ImGuiInputTextFlags_EnterReturnsTrue)) {
        // The buffer holds 256 characters with the closing zero, so a command has at most 255.
        console.Submit(input_.data());
        input_.fill('\0');
        focusInput_ = true;  // Enter takes the keyboard away; the next command follows at once
    }
    ImGui::PopItemWidth();
    ImGui::End();
}

void DrawFrameRate(const DeveloperConsole& console) {
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot of (1, 1) pins the box's lower right corner 8 pixels in from that corner of the
    // display, however wide the text grows.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 8.0f, io.DisplaySize.y - 8.0f), ImGuiCond_Always,
                            ImVec2(1.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("Frame rate", nullptr, flags)) {
        const FrameRateMeter& meter = console.frameRate();
        ImGui::Text("%.0f fps  %.1f ms", meter.framesPerSecond(), meter.milliseconds());
        ImGui::Text("worst %.1f ms  x%.2f", meter.worstMilliseconds(), static_cast<double>(korvel::Time::timeScale));
    }
    ImGui::End();
}

}  // namespace dashvale::devtools
