#include <gtest/gtest.h>

#include "korvel/core/Format.h"
#include "korvel/core/Log.h"

namespace korvel {
namespace {

TEST(LogTest, CaptureSeesMessagesAtOrAboveTheMinimumLevel) {
    LogCapture capture;
    const LogLevel before = Log::MinimumLevel();
    Log::SetMinimumLevel(LogLevel::Info);
    Log::Debug("hidden");
    Log::Info("count ", 3);
    Log::Error("Can't find menu screen ", "Shop");
    Log::SetMinimumLevel(before);

    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].message, "count 3");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Can't find menu screen Shop"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Shop"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(FormatTest, PositionalPlaceholders) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"No suitable track piece content was found for {0}", "No suitable track piece content was found for T"},
        {"{1} then {0}", "2 then T"},
        {"{0}{0}", "TT"},
        {"missing {2}", "missing {2}"},
        {"braces {x} {}", "braces {x} {}"},
        {"unclosed {0", "unclosed {0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.pattern, "T", 2), c.expected) << c.pattern;
}

}  // namespace
}  // namespace korvel
