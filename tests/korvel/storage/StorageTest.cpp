#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"
#include "korvel/storage/DataFolder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvel-storage-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(StorageTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const fs::path file = folder / "SaveData.json";
    ASSERT_TRUE(AtomicFile::Write(file, "{\"a\": 1, \"long\": \"xxxxxxxxxxxxxxxx\"}"));
    ASSERT_TRUE(AtomicFile::Write(file, "{}"));
    EXPECT_EQ(AtomicFile::Read(file).value_or("?"), "{}");
    EXPECT_FALSE(fs::exists(folder / "SaveData.json.tmp"));
    EXPECT_FALSE(AtomicFile::Read(folder / "absent.json").has_value());
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFile) {
    LogCapture log;
    const fs::path file = folder / "Settings.json";
    ASSERT_TRUE(AtomicFile::Write(file, "old"));
    fs::create_directory(folder / "Settings.json.tmp");  // the temporary cannot be created
    EXPECT_FALSE(AtomicFile::Write(file, "new"));
    EXPECT_EQ(AtomicFile::Read(file).value_or("?"), "old");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(StorageTest, DataFolderPrefersTheOverrideThenXdgThenHome) {
    EXPECT_EQ(DataFolder::Resolve("Game", folder / "override"), folder / "override");
    EXPECT_TRUE(fs::is_directory(folder / "override"));

    // The environment is the process's; restore it so later tests see what they expect.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    EXPECT_EQ(DataFolder::Resolve("Game"), folder / "xdg" / "Game");
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // ignored, as the base directory rules say
    ::setenv("HOME", (folder / "home").c_str(), 1);
    EXPECT_EQ(DataFolder::Resolve("Game"), folder / "home" / ".local" / "share" / "Game");
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST_F(StorageTest, UnusableDataFolderIsReportedAsEmpty) {
    LogCapture log;
    ASSERT_TRUE(AtomicFile::Write(folder / "file", "x"));
    EXPECT_TRUE(DataFolder::Resolve("Game", folder / "file" / "below").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace korvel
