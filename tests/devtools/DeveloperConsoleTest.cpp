/*
 * Runs console commands in an engine without a window and checks the three traces they leave: the
 * returned success, the last line of the history and the state they change. Execute acts at once,
 * while Submit keeps the line for the next frame start. The last test covers the hidden menu,
 * which counts taps by the real-time clock. Time is static and shared, so the tests that change it
 * also put it back.
 */
#include "devtools/DeveloperConsole.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderSystem.h"

namespace dashvale::devtools {
namespace {

/// A headless engine with the console and a render system without a window, as a headless run has them.
class DeveloperConsoleTest : public ::testing::Test {
protected:
    // Several commands here change the static time scale, and the next test expects to start at 1.
    void TearDown() override { korvel::Time::timeScale = 1.0f; }

    // Call it after a command that leaves a line in the history: back() on an empty history is
    // undefined.
    const DeveloperConsole::Line& LastLine() const { return console.history().back(); }

    korvel::LogCapture log;
    korvel::Engine engine;
    korvel::RenderSystem renderer{engine, nullptr};
    // A folder that should not exist before or after the tests. Its absence is the proof that no
    // screenshot was written.
    std::filesystem::path shots = std::filesystem::temp_directory_path() / "dashvale-console-shots-never-written";
    DeveloperConsole console{engine, &renderer, shots};
};

// Both ends of the range count as valid. Text after the number and a second argument are refused,
// while extra spaces are not. "nan" needs its own case because comparisons with it are false, so a
// test for too small or too large would let it through.
TEST_F(DeveloperConsoleTest, TimeScaleTakesANumberFromStoppedToTenTimesAndRefusesTheRest) {
    const struct {
        const char* line;
        bool ok;
        float scale;  ///< afterwards; the run starts at 1
    } cases[] = {
        {"timescale 0.5", true, 0.5f}, {"timescale 0", true, 0.0f},    {"timescale 10", true, 10.0f},
        {"timescale", true, 1.0f},     {"timescale -1", false, 1.0f},  {"timescale 10.5", false, 1.0f},
        {"timescale abc", false, 1.0f}, {"timescale nan", false, 1.0f}, {"timescale inf", false, 1.0f},
        {"timescale 0.5x", false, 1.0f}, {"timescale 1 2", false, 1.0f}, {"  timescale   2  ", true, 2.0f},
    };
    for (const auto& c : cases) {
        // Set back before each line, so a refused command must leave exactly 1 and cannot pass on
        // the value of the case before.
        korvel::Time::timeScale = 1.0f;
        EXPECT_EQ(console.Execute(c.line), c.ok) << c.line;
        EXPECT_EQ(korvel::Time::timeScale, c.scale) << c.line;
        // Compares two truths: the last line is an error exactly when the command failed.
        EXPECT_EQ(LastLine().kind == DeveloperConsole::Line::Kind::Error, !c.ok) << c.line << ": " << LastLine().text;
    }
}

TEST_F(DeveloperConsoleTest, TheFrameRateDisplayGoesOnAndOff) {
    const struct {
        const char* line;
        bool ok;
        bool shown;
    } cases[] = {{"fps", true, true}, {"fps", true, false}, {"fps on", true, true}, {"fps on", true, true},
                 {"fps off", true, false}, {"fps maybe", false, false}, {"fps on off", false, false}};
    // The cases build on one another. Two plain "fps" lines switch the display on and off again, a
    // second "fps on" changes nothing, and the two refused lines leave it off.
    for (const auto& c : cases) {
        EXPECT_EQ(console.Execute(c.line), c.ok) << c.line;
        EXPECT_EQ(console.frameRateShown(), c.shown) << c.line;
    }
}

TEST_F(DeveloperConsoleTest, UnknownCommandsAndEmptyLinesChangeNothing) {
    // A blank line counts as success, although nothing is run.
    EXPECT_TRUE(console.Execute("   "));
    EXPECT_TRUE(console.history().empty()) << "an empty line is not echoed";
    EXPECT_FALSE(console.Execute("warp 9"));
    EXPECT_EQ(LastLine().kind, DeveloperConsole::Line::Kind::Error);
    EXPECT_TRUE(console.Execute("help timescale"));
    // Help for a known command names that command in its last line, while help for an unknown one
    // fails below.
    EXPECT_NE(LastLine().text.find("timescale"), std::string::npos);
    EXPECT_FALSE(console.Execute("help warp"));
}

TEST_F(DeveloperConsoleTest, AScreenshotNeedsAWindow) {
    EXPECT_FALSE(console.Execute("screenshot"));
    EXPECT_FALSE(console.screenshotPending());
    EXPECT_FALSE(console.Execute("screenshot shot 0x10"));
    EXPECT_FALSE(console.Execute("screenshot shot 9000x10"));
    // Gives a screenshot queued by mistake the chance to be written before the folder is looked
    // for.
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(std::filesystem::exists(shots));
}

// Separators become underscores, leading dots go, an existing .png is not doubled and a name with
// nothing left becomes "screenshot". Replacement works byte by byte: the two Chinese characters
// take three bytes each in UTF-8 and give six underscores.
TEST_F(DeveloperConsoleTest, ScreenshotNamesNeverLeaveTheirFolder) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"level 3", "level_3.png"},       {"../../etc/passwd", "_.._etc_passwd.png"},
                 {"shot.png", "shot.png"},          {"", "screenshot.png"},
                 {"...", "screenshot.png"},         {"关卡", "______.png"},
                 {"/abs/path", "_abs_path.png"},    {"a\\b", "a_b.png"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DeveloperConsole::ScreenshotFileName(c.name), c.file) << c.name;
        // An empty parent path means the name has no folder part, so joining it to the screenshot
        // folder stays inside that folder.
        EXPECT_EQ(std::filesystem::path(c.file).parent_path(), std::filesystem::path());
    }
}

TEST_F(DeveloperConsoleTest, ALineTypedInTheWindowRunsAtTheNextFrameStart) {
    console.Submit("timescale 0.25");
    // Still the old value: Submit has stored the line without running it.
    EXPECT_EQ(korvel::Time::timeScale, 1.0f);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(korvel::Time::timeScale, 0.25f);
}

// The limit applies to the gap between two taps, not to the whole series. Gaps of 1.5 s still open
// the menu after 6 s in total, while one of 2 s starts over. The tap after the pause counts as the
// first of the new series, so four more are enough.
TEST(SecretMenu, OpensAfterFiveQuickTapsOnly) {
    const struct {
        std::vector<double> gaps;  ///< s of real time before each tap
        bool opens;
    } cases[] = {
        {{1.0, 0.2, 0.2, 0.2, 0.2}, true},
        {{1.0, 0.2, 0.2, 0.2}, false},
        {{1.0, 0.2, 0.2, 2.0, 0.2, 0.2}, false},  // the pause starts the count again
        {{1.0, 0.2, 0.2, 2.0, 0.2, 0.2, 0.2, 0.2}, true},
        {{1.0, 1.5, 1.5, 1.5, 1.5}, true},
    };
    for (const auto& c : cases) {
        SecretMenu menu;
        // An arbitrary start, away from zero. Only the differences between taps matter.
        double now = 100.0;
        for (const double gap : c.gaps) {
            now += gap;
            // Set before the tap, because Click takes no time of its own and reads this clock.
            korvel::Time::realtimeSinceStartupAsDouble = now;
            menu.Click();
        }
        EXPECT_EQ(menu.IsOpen(), c.opens) << c.gaps.size() << " taps";
        // Closing works on a menu that did not open as well, so it runs in both kinds of case.
        menu.Close();
        EXPECT_FALSE(menu.IsOpen());
    }
    // This test has no fixture to clean up after it, and the clock it moved is shared with the
    // tests that follow.
    korvel::Time::Reset();
}

}  // namespace
}  // namespace dashvale::devtools
