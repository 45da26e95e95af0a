/*
 * Builds one five-option parser and checks its verdicts, its error texts, the values it stores and
 * its usage text. Make ties the parser to a caller's Options by reference, and Parse writes
 * through those references later, so the Options must still be alive when Parse runs.
 */
#include <gtest/gtest.h>

#include "korvel/app/CommandLine.h"

namespace korvel {
namespace {

struct Options {
    bool headless = false;
    // The -1 defaults lie outside what the parser accepts for frames, so an option that was not
    // given can be told from one that was.
    int frames = -1;
    double seconds = -1;
    std::string dir;
    int width = 540;
    int height = 960;
};

CommandLine Make(Options& o) {
    CommandLine c("game", "A game.");
    c.AddFlag("headless", "no window", o.headless);
    c.AddInt("frames", "N", "frames", o.frames, 0, 1000000);
    c.AddDouble("seconds", "S", "seconds", o.seconds, 0.0);
    c.AddString("data-dir", "DIR", "folder", o.dir);
    // The 64 is the smallest side accepted: 10x10 is refused, while 720x1280 passes.
    c.AddSize("window", "size", o.width, o.height, 64);
    return c;
}

struct Case {
    std::vector<std::string> arguments;
    bool ok;
    const char* errorPart;
};

TEST(CommandLineTest, AcceptsGoodArgumentsAndNamesWhatIsWrongWithBadOnes) {
    const Case cases[] = {
        {{}, true, ""},
        {{"--headless", "--frames", "600"}, true, ""},
        {{"--frames=10", "--seconds", "2.5", "--window", "720x1280", "--data-dir", "/tmp/x"}, true, ""},
        {{"--bogus"}, false, "unknown option '--bogus'"},
        {{"--frames"}, false, "needs a value"},
        {{"--frames", "ten"}, false, "not a whole number"},
        {{"--frames", "-1"}, false, "between"},
        {{"--seconds", "nan"}, false, "not a number"},
        {{"--window", "540"}, false, "WIDTHxHEIGHT"},
        {{"--window", "10x10"}, false, "between 64"},
        {{"--headless=yes"}, false, "takes no value"},
        {{"stray"}, false, "unexpected argument"},
    };
    for (const Case& c : cases) {
        // Fresh targets for each row keep one row's values out of the next.
        Options o;
        const CommandLine::Result result = Make(o).Parse(c.arguments);
        EXPECT_EQ(result.ok, c.ok) << ::testing::PrintToString(c.arguments);
        // Finding an empty errorPart succeeds at position 0, so the rows that expect success put
        // no condition on the error text.
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    }
}

TEST(CommandLineTest, ParsedValuesLandInTheirTargets) {
    Options o;
    ASSERT_TRUE(Make(o).Parse({"--headless", "--frames", "42", "--window=720x1280", "--seconds=1.5"}).ok);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 42);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_DOUBLE_EQ(o.seconds, 1.5);
}

TEST(CommandLineTest, UsageListsEveryOption) {
    Options o;
    const std::string usage = Make(o).Usage();
    for (const char* name : {"--headless", "--frames N", "--seconds S", "--data-dir DIR", "--window WxH", "--help"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
    EXPECT_TRUE(Make(o).Parse({"--help"}).helpRequested);
}

}  // namespace
}  // namespace korvel
