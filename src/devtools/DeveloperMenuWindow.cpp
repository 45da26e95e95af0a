/*
 * Draws the developer menu afresh each frame and turns clicks into console lines. Current values
 * are read straight from the console, the clock and the save data, but nearly every change goes
 * out through `DeveloperConsole::Submit` and runs at the start of a later frame. A click therefore
 * shows its effect once that line has run and the values are read again.
 */
#include "devtools/DeveloperMenuWindow.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "devtools/DeveloperConsole.h"
#include "devtools/LevelJump.h"
#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "save/Var.h"
#include "ui/MenuScreen.h"

namespace dashvale::devtools {
namespace {

/// A row of buttons that wraps to the window's width.
class ButtonRow {
public:
    bool Button(const char* label) {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float width = ImGui::CalcTextSize(label).x + style.FramePadding.x * 2.0f;
        // The first button of a row starts its own line; measuring it against the item before
        // would join it to an unrelated widget.
        if (count_ > 0) {
            // With the last button ending at 300, spacing 8 and a width of 90, the right edge is
            // 398: it stays on the line if the content ends at 400 and wraps if it ends at 390.
            const float right = ImGui::GetItemRectMax().x + style.ItemSpacing.x + width;
            if (right < ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x) ImGui::SameLine();
        }
        ++count_;
        return ImGui::Button(label);
    }

private:
    int count_ = 0;
};

}  // namespace

void DeveloperMenuWindow::Draw(DeveloperConsole& console, bool& open, bool& consoleOpen) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.55f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    // As wide as a phone allows, as tall as what is unfolded.
    const float width = std::min(io.DisplaySize.x * 0.92f, ImGui::GetFontSize() * 40.0f);
    // Equal minimum and maximum widths fix the width while the height follows the content. On a
    // 1280 pixel display with a 16 pixel font, the width is min(1177.6, 640) = 640.
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0.0f), ImVec2(width, io.DisplaySize.y * 0.9f));
    if (!ImGui::Begin("Developer menu", &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                                   ImGuiWindowFlags_AlwaysAutoResize)) {
        // ImGui needs `End` after every `Begin`, even one that returns false.
        ImGui::End();
        return;
    }
    const Var::LevelPack& pack = Var::gameSaveData.levelPack;
    // Set only as the window appears, so a number being edited is not overwritten each frame. The
    // stored level counts from 0, the shown one from 1.
    if (ImGui::IsWindowAppearing()) level_ = pack.overallLevel + 1;
    ImGui::Text("Level %d  (stage %d of environment %d%s)", pack.overallLevel + 1, Var::gameSaveData.environmentStageId + 1,
                Var::gameSaveData.environmentId + 1, Var::gameSaveData.transitionLevelActive ? ", bonus" : "");
    ImGui::Separator();

    if (ImGui::CollapsingHeader("Performance", ImGuiTreeNodeFlags_DefaultOpen)) {
        bool shown = console.frameRateShown();
        if (ImGui::Checkbox("Frame rate", &shown)) console.Submit(shown ? "fps on" : "fps off");
        ImGui::SameLine();
        ImGui::Text("%.0f fps, %.1f ms", console.frameRate().framesPerSecond(), console.frameRate().milliseconds());
        // Writes the caller's switch directly, with no console line.
        ImGui::Checkbox("Console", &consoleOpen);
    }
    if (ImGui::CollapsingHeader("Game speed", ImGuiTreeNodeFlags_DefaultOpen)) {
        // Read again each frame, so a scale typed in the console moves the slider too.
        timeScale_ = korvel::Time::timeScale;
        if (ImGui::SliderFloat("##scale", &timeScale_, 0.0f, 3.0f, "x%.2f")) {
            console.Submit(korvel::Format("timescale {0}", timeScale_));
        }
        ButtonRow presets;
        for (const char* scale : {"0", "0.25", "0.5", "1", "2"}) {
            if (presets.Button((std::string("x") + scale).c_str())) console.Submit(std::string("timescale ") + scale);
        }
    }
    if (ImGui::CollapsingHeader("Level", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::InputInt("##level", &level_);
        // A typed 0 or negative number becomes 1 before `Play` can send it.
        level_ = std::clamp(level_, 1, LevelJump::MAX_LEVEL + 1);
        ImGui::SameLine();
        if (ImGui::Button("Play")) console.Submit(korvel::Format("map {0}", level_));
    }
    if (ImGui::CollapsingHeader("Shortcuts", ImGuiTreeNodeFlags_DefaultOpen)) {
        ButtonRow row;
        const struct {
            const char* label;
            const char* command;
        } shortcuts[] = {{"+1000 coins", "debug coins"}, {"+1000 gems", "debug gems"},  {"3 keys", "debug keys"},
                         {"Next level", "debug skip"},   {"Restart", "debug restart"}, {"Other vehicle", "debug vehicle"},
                         {"Debug menu", "debug menu"},   {"Reset save", "debug reset"}, {"Screenshot", "screenshot"}};
        for (const auto& shortcut : shortcuts) {
            if (row.Button(shortcut.label)) console.Submit(shortcut.command);
        }
    }
    if (ImGui::CollapsingHeader("Screens")) {
        ButtonRow row;
        for (const korvel::Ref<MenuScreen>& screen : MenuScreen::screens) {
            const MenuScreen* each = screen.Get();
            // A reference may no longer lead to a screen; such entries get no button.
            if (!each) continue;
            const std::string& name = each->gameObject()->name;
            if (row.Button(name.c_str())) console.Submit("open " + name);
        }
    }
    ImGui::End();
}

}  // namespace dashvale::devtools
