/*
 * Checks which addresses may be opened, and that OpenURL returns false and logs an error when it
 * refuses one or finds no program to open it.
 */
#include "platform/OsServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "korvel/core/Log.h"

namespace dashvale {
namespace {

TEST(OsServicesTest, OnlyHttpAndHttpsAddressesMayBeOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme is compared without regard to case and a host must follow it. Blanks and line
    // breaks are refused anywhere, even in front, and so is text that looks like an option.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.dashvale.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(OsServices::IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(OsServicesTest, ARefusedAddressIsLoggedAndNothingIsStarted) {
    korvel::LogCapture log;
    EXPECT_FALSE(OsServices::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(log.Count(korvel::LogLevel::Error), 1);
}

TEST(OsServicesTest, WithoutAnOpenerTheLinkIsReportedAsNotOpened) {
    const char* saved = std::getenv("PATH");
    // Copied, because the pointer from getenv may not survive the setenv below.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("PATH", "/nonexistent-dashvale-folder:relative/bin", 1);
    korvel::LogCapture log;
    const bool opened = OsServices::OpenURL("https://example.com");
    // PATH belongs to the whole process, so it is put back before anything is checked.
    setenv("PATH", previous.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "no xdg-open"));
}

}  // namespace
}  // namespace dashvale
