#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvel/app/FrameCostMeter.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/render/RenderSystem.h"

namespace korvel {
namespace {

/// Opens and closes the meter's stretch from inside the frames, where the game does it (a state change).
class StretchScript : public Component {
public:
    FrameCostMeter* meter = nullptr;
    int beginAt = -1, endAt = -1;  ///< frame numbers from 1; -1 = never
    int frame = 0;
    void Update() override {
        ++frame;
        if (frame == beginAt) meter->BeginStretch("race");
        if (frame == endAt) meter->EndStretch();
    }
};

/// The frame count of the first logged line that starts with `prefix` ("... over N frames ..."); -1 if none.
int FramesIn(const LogCapture& log, const std::string& prefix) {
    for (const LogCapture::Entry& entry : log.entries()) {
        if (entry.message.rfind(prefix + " over ", 0) == 0) return std::stoi(entry.message.substr(prefix.size() + 6));
    }
    return -1;
}

struct Case {
    const char* name;
    int beginAt, endAt, frames;
    const char* stretch;  ///< how the stretch's lines start
    int timed;            ///< frames in the stretch with a frame time (the last one of a run has none)
    int costed;           ///< frames in the stretch's cost
    int between;          ///< timed frames after the stretch; -1 = no such line
};

TEST(FrameCostMeter, AStretchHoldsTheFramesFromTheOneItBeganInToTheOneItEndedIn) {
    const Case cases[] = {
        {"a race in the middle", 3, 7, 10, "Frame time in race", 5, 5, 2},
        {"a race from the first frame", 1, 2, 4, "Frame time in race", 2, 2, 1},
        {"a race still on when the run ends", 3, -1, 6, "Frame time in race (unfinished)", 3, 4, -1},
        {"a race ending with the run", 2, 5, 5, "Frame time in race", 3, 4, -1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        {
            Engine engine;
            RenderSystem renderer(engine, nullptr);
            auto meter = std::make_unique<FrameCostMeter>(engine, renderer, 1e9);
            auto* script = engine.CreateGameObject("script")->AddComponent<StretchScript>();
            script->meter = meter.get();
            script->beginAt = c.beginAt;
            script->endAt = c.endAt;
            for (int i = 0; i < c.frames; ++i) engine.Frame(1.0 / 60.0);
            meter.reset();
        }
        const std::string costs = std::string("Frame cost") + (c.stretch + std::string("Frame time").size());
        EXPECT_EQ(FramesIn(log, c.stretch), c.timed) << c.name;
        EXPECT_EQ(FramesIn(log, costs), c.costed) << c.name;
        EXPECT_EQ(FramesIn(log, "Frame time between races"), c.between) << c.name;
        EXPECT_EQ(FramesIn(log, "Frame cost, whole run"), c.frames) << c.name;
        EXPECT_EQ(FramesIn(log, "Frame time, whole run"), c.frames - 1) << c.name;
    }
}

// The swap comes after the engine's frame; it must land in that frame's cost, whole frame included.
TEST(FrameCostMeter, CountsTheBufferSwapInTheFrameItShows) {
    LogCapture log;
    {
        Engine engine;
        RenderSystem renderer(engine, nullptr);
        FrameCostMeter meter(engine, renderer, 1e9);
        ASSERT_EQ(FrameCostMeter::Of(engine), &meter);
        for (int i = 0; i < 4; ++i) {
            engine.Frame(1.0 / 60.0);
            meter.CountPresent(250.0);
        }
    }
    bool found = false;
    for (const LogCapture::Entry& entry : log.entries()) {
        if (entry.message.rfind("Frame cost, whole run", 0) != 0) continue;
        found = true;
        EXPECT_NE(entry.message.find("buffer swap 250.000"), std::string::npos) << entry.message;
        const std::size_t whole = entry.message.find("whole frame ");
        ASSERT_NE(whole, std::string::npos) << entry.message;
        EXPECT_GE(std::stod(entry.message.substr(whole + 12)), 250.0) << entry.message;
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace korvel
