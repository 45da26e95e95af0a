#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"

namespace korvel::testing {

/// A fresh engine per test, stepped with a fixed frame time.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void RunFrames(int count, double frameSeconds = kFrame) {
        for (int i = 0; i < count; ++i) engine.Frame(frameSeconds);
    }
    void RunSeconds(double seconds, double frameSeconds = kFrame) {
        RunFrames(static_cast<int>(seconds / frameSeconds + 0.5), frameSeconds);
    }

    std::vector<std::string> journal;  // declared before the engine: hooks still write to it while it shuts down
    Engine engine;
};

/// Writes every hook it receives into a shared journal, tagged with its own label.
class Journal : public Component {
public:
    Journal() = default;
    Journal(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int Count(const std::string& hook) const {
        int n = 0;
        for (const auto& entry : *journal_) n += entry == label_ + "." + hook;
        return n;
    }

private:
    void Note(const char* hook) {
        if (journal_) journal_->push_back(label_ + "." + hook);
    }
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

}  // namespace korvel::testing
