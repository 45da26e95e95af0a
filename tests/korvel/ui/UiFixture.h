#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiBuilder.h"

namespace korvel::testing {

/// A headless engine with input and one canvas on a 540x960 screen (half the reference size, so one canvas
/// unit is half a pixel). Presses are scripted at canvas positions and go through the real input path.
class UiTest : public ::testing::Test {
protected:
    UiTest() : input(engine), script(input) {
        input.SetScreenSize(540, 960);
        canvas = UiBuilder::CreateCanvas(engine, "Canvas");
        root = canvas->transform();
    }

    Button* AddButton(const char* name, Vector2 anchor, Vector2 size, int* clicks, Transform* parent = nullptr) {
        Button* button = UiBuilder::CreateButton(parent ? parent : root, name, nullptr, anchor, size);
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    /// Runs frames for `seconds` of the unscaled clock.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) engine.Frame(kFrame);
    }
    /// Presses and releases at a canvas point, and runs until the release has been seen.
    void Click(Vector2 canvasPoint) {
        script.Tap(canvas->CanvasToScreen(canvasPoint), ScriptedInput::Now());
        Run(0.1);
    }

    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    Input input;
    ScriptedInput script;
    Canvas* canvas = nullptr;
    Transform* root = nullptr;
};

}  // namespace korvel::testing
