/*
 * Checks how the game configuration is loaded from JSON: a named file if one is given, otherwise
 * the file in the data folder, with defaults for whatever is not supplied. Results are compared as
 * whole objects, so a field changed by mistake shows up as well. The count of logged errors
 * separates a file that is simply absent from one that was refused.
 */
#include "platform/RemoteConfigFile.h"

#include <sys/stat.h>

#include <functional>
#include <string>

#include "korvel/core/Log.h"
#include "TempFolder.h"

namespace dashvale {
namespace {

class RemoteConfigFileTest : public testing::TempFolderTest {};

TEST_F(RemoteConfigFileTest, AMissingDataFolderFileIsNormalAndQuiet) {
    korvel::LogCapture log;
    // An empty first path means that no file was named.
    EXPECT_EQ(RemoteConfigFile::Load({}, folder), NorvanGameConfig());
    EXPECT_EQ(log.Count(korvel::LogLevel::Error), 0);
}

TEST_F(RemoteConfigFileTest, TheDataFolderFileOverridesOnlyTheFieldsItNames) {
    WriteFile(RemoteConfigFile::FILE_NAME, R"({"waitForGDPR": 1, "pawnSpeedBase": 120.5, "startVehicle": "Board"})");
    // Starts from the defaults, so the comparison also covers the fields the file leaves out.
    // 120.5 is exact in binary, which makes plain equality work.
    NorvanGameConfig expected;
    expected.waitForGDPR = 1;
    expected.pawnSpeedBase = 120.5f;
    expected.startVehicle = "Board";
    EXPECT_EQ(RemoteConfigFile::Load({}, folder), expected);
}

TEST_F(RemoteConfigFileTest, BrokenOrMissingFilesAreLoggedAndTheDefaultsStay) {
    struct Case {
        const char* name;
        const char* dataFolderFile;  ///< null: none
        bool named;                  ///< load through a named file that does not exist
    };
    const Case cases[] = {
        {"broken JSON", R"({"waitForGDPR": 1,)", false},
        {"not an object", "[1, 2]", false},
        {"missing named file", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's file. Removing a file that is not there is no error.
        std::filesystem::remove(folder / RemoteConfigFile::FILE_NAME);
        if (c.dataFolderFile) WriteFile(RemoteConfigFile::FILE_NAME, c.dataFolderFile);
        korvel::LogCapture log;
        const NorvanGameConfig loaded = RemoteConfigFile::Load(c.named ? folder / "absent.json" : "", folder);
        EXPECT_EQ(loaded, NorvanGameConfig());
        EXPECT_EQ(log.Count(korvel::LogLevel::Error), 1);
    }
}

TEST_F(RemoteConfigFileTest, AnythingButASmallRegularFileIsRefusedWithoutHangingOrCrashing) {
    const std::filesystem::path dataFile = folder / RemoteConfigFile::FILE_NAME;
    struct Case {
        const char* name;
        std::function<void()> make;
        std::filesystem::path named;  ///< empty: the data folder's file
    };
    // A FIFO without a writer can block whoever opens it for reading, and /dev/zero never ends, so
    // reading either one plainly could hang the test. The oversized file is an otherwise valid
    // empty object of MAX_FILE_BYTES + 2 bytes, which leaves its size as the only reason to refuse
    // it.
    const Case cases[] = {
        {"a FIFO in the data folder", [&] { ASSERT_EQ(::mkfifo(dataFile.c_str(), 0600), 0); }, {}},
        {"a directory in the data folder", [&] { std::filesystem::create_directory(dataFile); }, {}},
        {"a link in the data folder", [&] { std::filesystem::create_symlink("/dev/zero", dataFile); }, {}},
        {"a named device", [] {}, "/dev/zero"},
        {"a named FIFO", [&] { ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0); }, folder / "fifo"},
        {"over the size limit",
         [&] { WriteFile(RemoteConfigFile::FILE_NAME, "{" + std::string(RemoteConfigFile::MAX_FILE_BYTES, ' ') + "}"); },
         {}},
        {"nested past any sane depth",
         [&] {
             // The brackets match, so depth is not a syntax error, but a parser that recurses once
             // per level could run out of stack.
             WriteFile(RemoteConfigFile::FILE_NAME,
                       "{\"trackMinLength\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copes with the directory row too, and removes a link without touching its target.
        std::filesystem::remove_all(dataFile);
        // Runs before the log capture starts, so only messages from Load are counted.
        c.make();
        korvel::LogCapture log;
        EXPECT_EQ(RemoteConfigFile::Load(c.named, folder), NorvanGameConfig());
        EXPECT_EQ(log.Count(korvel::LogLevel::Error), 1);
    }
}

TEST_F(RemoteConfigFileTest, ANamedFileWinsOverTheDataFolderFile) {
    WriteFile(RemoteConfigFile::FILE_NAME, R"({"waitForGDPR": 1, "trackMinLength": 7})");
    WriteFile("mine.json", R"({"trackMinLength": 9})");
    // The two files disagree on trackMinLength, and only the data folder's file sets waitForGDPR,
    // so a merge of the two would show as a 1 there.
    const NorvanGameConfig loaded = RemoteConfigFile::Load(folder / "mine.json", folder);
    EXPECT_EQ(loaded.trackMinLength, 9);
    EXPECT_EQ(loaded.waitForGDPR, 0) << "the data-folder file is not read at all";
}

}  // namespace
}  // namespace dashvale
