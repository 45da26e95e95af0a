/*
 * Checks level filtering and capture of log messages, placeholder substitution in Format, and the
 * text ToText produces for single values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "korvel/core/Format.h"
#include "korvel/core/Log.h"

namespace korvel {
namespace {

TEST(LogTest, CaptureSeesMessagesAtOrAboveTheMinimumLevel) {
    LogCapture capture;
    // The minimum level is shared through static calls, so it is saved here and put back before
    // the assertions; an ASSERT that returned early would otherwise leave Info in force for later
    // tests.
    const LogLevel before = Log::MinimumLevel();
    Log::SetMinimumLevel(LogLevel::Info);
    Log::Debug("hidden");
    Log::Info("count ", 3);
    Log::Error("Can't find menu screen ", "Shop");
    Log::SetMinimumLevel(before);

    // Debug lies below Info and is dropped, which leaves the Info and Error messages in the order
    // they were logged.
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
    // Each pattern is formatted with "T" as argument 0 and 2 as argument 1. Placeholders with an
    // index beyond those, with no number or without a closing brace are left in the text as they
    // are.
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

// Whole numbers and strings take a short cut past the stream; they must still read exactly as streamed, and
// the character and truth types must keep the stream's spelling rather than turning into numbers.
TEST(FormatTest, ArgumentsReadAsTheStreamWritesThem) {
    const auto streamed = [](const auto& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    };
    const std::string name = "Shop";
    const std::string_view view = "menu";
    EXPECT_EQ(ToText(-42), streamed(-42));
    // The limits are the risky values for a hand-made conversion: the lowest 64-bit number has no
    // positive counterpart, so negating it first would overflow.
    EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), streamed(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(ToText(std::numeric_limits<std::uint32_t>::max()), streamed(std::numeric_limits<std::uint32_t>::max()));
    EXPECT_EQ(ToText(std::size_t{0}), "0");
    EXPECT_EQ(ToText(name), "Shop");
    EXPECT_EQ(ToText(view), "menu");
    EXPECT_EQ(ToText('A'), "A");
    EXPECT_EQ(ToText(true), "1");
    EXPECT_EQ(ToText(0.5f), "0.5");
    EXPECT_EQ(Format("{0} of {1}: {2}", 3, std::string_view("12"), name), "3 of 12: Shop");
}

}  // namespace
}  // namespace korvel
