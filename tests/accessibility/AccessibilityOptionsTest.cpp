/*
 * Checks how the accessibility choices travel between memory, their JSON file and the UI settings.
 * Each test builds AccessibilityOptions on the fixture's folder, which reads the file at
 * construction, then looks at the choices, the text scale, the log and what is left on disk. The
 * order of steps matters: whatever loading should find is put in the folder before construction,
 * and a write is made to fail by changing the folder afterwards.
 */
#include <filesystem>
#include <string>

#include "accessibility/AccessibilityOptions.h"
#include "korvel/core/Engine.h"
#include "korvel/ui/UiSettings.h"
#include "save/SaveFixture.h"

namespace dashvale {
namespace {

using Choices = AccessibilityOptions::Choices;

class AccessibilityOptionsTest : public testing::SaveTest {
protected:
    std::filesystem::path File() const { return folder / AccessibilityOptions::FILE_NAME; }

    korvel::Engine engine;
    korvel::UiSettings ui{engine};
};

TEST_F(AccessibilityOptionsTest, AFileThatCannotBeReadCountsAsNoChoicesWithAWarningAndIsLeftAlone) {
    struct Case {
        const char* what;
        std::string text;         ///< written as the file, unless `directory`
        bool directory;
        Choices expected;
        const char* warning;      ///< a part of the warning logged; empty: none
    };
    // Bad values are dropped key by key: "yes" for reducedMotion leaves it false, while largerText
    // beside it is still read, giving {false, false, true}. A file that is no JSON object yields
    // all defaults.
    const Case cases[] = {
        {"no file", "", false, Choices{}, ""},
        {"not JSON", "reducedMotion = yes", false, Choices{}, "not a JSON object"},
        {"a list", "[true, true, true]", false, Choices{}, "not a JSON object"},
        {"nested far too deep", std::string(5000, '[') + std::string(5000, ']'), false, Choices{}, "not a JSON object"},
        {"a value of the wrong kind", R"({"reducedMotion": "yes", "largerText": true})", false,
         Choices{false, false, true}, "reducedMotion"},
        {"a number for a switch", R"({"colorBlindTrack": 1})", false, Choices{}, "colorBlindTrack"},
        {"unknown keys beside good ones", R"({"reducedMotion": true, "sparkles": 3})", false,
         Choices{true, false, false}, ""},
        {"a directory in its place", "", true, Choices{}, "cannot be read"},
        {"far too big", std::string(AccessibilityOptions::MAX_FILE_BYTES + 10, ' '), false, Choices{},
         "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left a file or a directory under this name; remove_all clears
        // either and does not mind when there is none.
        std::filesystem::remove_all(File());
        if (c.directory) {
            std::filesystem::create_directory(File());
        } else if (!c.text.empty()) {
            WriteFile(File(), c.text);
        }
        log.Clear();
        AccessibilityOptions options(engine, folder, &ui);
        EXPECT_EQ(options.choices(), c.expected);
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(korvel::LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(log.Count(korvel::LogLevel::Warning), 0);
        }
        // Nothing was chosen yet: what was there stays for the player to see.
        if (!c.directory && !c.text.empty()) {
            EXPECT_EQ(ReadFile(File()), c.text);
        }
    }
}

TEST_F(AccessibilityOptionsTest, ChoicesAreWrittenToTheirOwnFileAndReadBackLaterWhileTheSettingsKeepTheirKeys) {
    {
        AccessibilityOptions options(engine, folder, &ui);
        options.Set(Choices{true, false, true});
        EXPECT_FLOAT_EQ(ui.textScale, AccessibilityOptions::LARGER_TEXT_SCALE);
    }
    // Put back by hand, so that the larger scale seen below has to come from the second object's
    // loading and cannot be left over from Set().
    ui.textScale = 1.0f;
    AccessibilityOptions later(engine, folder, &ui);
    EXPECT_EQ(later.choices(), (Choices{true, false, true}));
    EXPECT_FLOAT_EQ(ui.textScale, AccessibilityOptions::LARGER_TEXT_SCALE) << "applied as it is read";
    EXPECT_TRUE(AccessibilityOptions::ReducedMotion(engine));
    const nlohmann::ordered_json file = ReadJson(File());
    // One key per switch, the one that is off included.
    EXPECT_EQ(file.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "the settings file is not where these go";

    korvel::Engine other;
    EXPECT_EQ(AccessibilityOptions::ChoicesOf(other), Choices{}) << "without options every choice is off";
}

TEST_F(AccessibilityOptionsTest, AFailedWriteIsLoggedAndTheChoicesLastForTheRun) {
    // Built while the path is still free, so that loading logs no warning and it is Set() that
    // meets the directory.
    AccessibilityOptions options(engine, folder, &ui);
    // A folder full of something where the file goes: nothing can be renamed over it, not even by root.
    std::filesystem::create_directories(File() / "in the way");
    options.Set(Choices{false, true, false});
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "cannot be written"));
    EXPECT_TRUE(options.choices().colorBlindTrack);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

}  // namespace
}  // namespace dashvale
