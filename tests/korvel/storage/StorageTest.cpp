/*
 * Checks file writing, appending, the log file and the choice of the data folder against a real
 * file system. Each test gets an empty folder and sets up there the obstacle it needs, such as a
 * folder in a file's place, a size limit, a link or a FIFO. It checks what the call reports, then
 * often reads the files back to see what survived. Size limits and environment variables belong to
 * the whole process, so they are undone before a test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "korvel/core/Log.h"
#include "korvel/storage/AppendFile.h"
#include "korvel/storage/AtomicFile.h"
#include "korvel/storage/DataFolder.h"
#include "korvel/storage/ScopedFileSizeLimit.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvel-storage-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name holds the process id and the test's name, so runs side by side stay apart.
        // Process ids are reused, though, and a crashed run may have left this very folder behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(StorageTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const fs::path file = folder / "SaveData.json";
    ASSERT_TRUE(AtomicFile::Write(file, "{\"a\": 1, \"long\": \"xxxxxxxxxxxxxxxx\"}"));
    // The second text is shorter than the first, so writing over the old bytes without cutting the
    // file would leave a tail after `{}`.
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
    const AtomicFile::WriteResult result = AtomicFile::Write(file, "new");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("Settings.json.tmp"), std::string::npos) << result.error;
    EXPECT_EQ(AtomicFile::Read(file).value_or("?"), "old");
    EXPECT_EQ(log.entries().size(), 0u) << "the caller decides how often a failure is logged";
}

TEST_F(StorageTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    const fs::path file = folder / "SaveData.json";
    ASSERT_TRUE(AtomicFile::Write(file, "old"));
    AtomicFile::WriteResult result;
    {
        // The limit is 8 bytes and the new text has 34, so it cannot be written whole. The block
        // ends before the checks because the limit holds for the whole process and would also stop
        // a test report that goes to a file.
        const testing::ScopedFileSizeLimit full(8);
        result = AtomicFile::Write(file, "a save longer than what still fits");
    }
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("File too large"), std::string::npos) << result.error;
    EXPECT_EQ(AtomicFile::Read(file).value_or("?"), "old");
    EXPECT_FALSE(fs::exists(folder / "SaveData.json.tmp"));
}

TEST_F(StorageTest, WritesNeverFollowALinkPlantedAtThePathsTheGameWrites) {
    const fs::path victim = folder / "victim";
    // Each use starts from a fresh victim. `fs::remove` deletes a link and not its target, and it
    // comes first because `create_symlink` fails when the name is taken. A failed ASSERT leaves
    // only this lambda, not the test.
    const auto plant = [&](const fs::path& at) {
        ASSERT_TRUE(AtomicFile::Write(victim, "precious"));
        fs::remove(at);
        fs::create_symlink(victim, at);
    };

    // A stale temporary, or a link someone put in its place, is removed and a new file made beside the save.
    plant(folder / "SaveData.json.tmp");
    EXPECT_TRUE(AtomicFile::Write(folder / "SaveData.json", "{}"));
    EXPECT_EQ(AtomicFile::Read(folder / "SaveData.json").value_or("?"), "{}");
    EXPECT_EQ(AtomicFile::Read(victim).value_or("?"), "precious");
    struct stat written {};
    ASSERT_EQ(::lstat((folder / "SaveData.json").c_str(), &written), 0);
    EXPECT_TRUE(S_ISREG(written.st_mode));
    // 0077 covers the bits for group and others: 0600 & 0077 is 0, while 0644 & 0077 is 0044 and
    // would fail.
    EXPECT_EQ(written.st_mode & 0077, 0u) << "a save is the player's own";

    plant(folder / "analytics.jsonl");
    EXPECT_FALSE(AppendFile::Append(folder / "analytics.jsonl", "line\n").empty());
    EXPECT_EQ(AtomicFile::Read(victim).value_or("?"), "precious");

    plant(folder / "dashvale.log");
    EXPECT_FALSE(FileLogSink((folder / "dashvale.log").string()).IsOpen());
    EXPECT_EQ(AtomicFile::Read(victim).value_or("?"), "precious");
}

TEST_F(StorageTest, AFifoInPlaceOfAnAppendedFileIsRefusedWithoutWaitingForAReader) {
    for (const char* name : {"analytics.jsonl", "dashvale.log"}) {
        // Opening a FIFO for writing normally blocks until someone opens it for reading. Nobody
        // does here, so a blocking open would hang the test instead of failing it.
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0);
    }
    EXPECT_FALSE(AppendFile::Append(folder / "analytics.jsonl", "line\n").empty());
    EXPECT_FALSE(FileLogSink((folder / "dashvale.log").string()).IsOpen());
}

TEST_F(StorageTest, AppendingReportsAFullDisk) {
    const fs::path file = folder / "analytics.jsonl";
    EXPECT_EQ(AppendFile::Append(file, "first\n"), "");
    std::string failure;
    {
        // The file already holds 6 bytes, so only 2 of the 15 new ones fit, and part of the line
        // may be written before the error.
        const testing::ScopedFileSizeLimit full(8);
        failure = AppendFile::Append(file, "second, longer\n");
    }
    EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
    EXPECT_EQ(AppendFile::Append(file, "third\n"), "");
    // Only the first 6 bytes are compared, since a piece of the second line may stand between the
    // first and the third.
    EXPECT_EQ(AtomicFile::Read(file).value_or("?").substr(0, 6), "first\n");
}

TEST_F(StorageTest, DataFolderPrefersTheOverrideThenXdgThenHome) {
    // An override is taken as it is, whereas the XDG and home folders below get `Game` appended.
    EXPECT_EQ(DataFolder::Resolve("Game", folder / "override"), folder / "override");
    EXPECT_TRUE(fs::is_directory(folder / "override"));

    // The environment is the process's; restore it so later tests see what they expect.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because a later `setenv` may invalidate what `getenv` returned. After
    // that the old pointers serve only to tell set from unset.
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

/// The environment is the process's: each test that changes it puts it back.
class ScopedEnvironment {
public:
    // Only the pointers to the names are kept, so the names must outlive this object, as string
    // literals do.
    explicit ScopedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // `present` keeps an unset variable apart from an empty one, as both are stored with
            // an empty value.
            saved_.push_back({name, value != nullptr, value ? value : ""});
        }
    }
    ~ScopedEnvironment() {
        for (const Saved& saved : saved_) {
            saved.present ? ::setenv(saved.name, saved.value.c_str(), 1) : ::unsetenv(saved.name);
        }
    }

private:
    struct Saved {
        const char* name;
        bool present;
        std::string value;
    };
    std::vector<Saved> saved_;
};

TEST_F(StorageTest, WithoutAHomeTheDataFolderIsAPrivateFolderOfThisUserInTheTemporaryFolder) {
    // This must come before the changes below, as it saves the values it finds. `folder` was
    // worked out in SetUp, so the new TMPDIR does not change what TearDown removes.
    const ScopedEnvironment environment{"HOME", "XDG_DATA_HOME", "TMPDIR"};
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("TMPDIR", folder.c_str(), 1);
    const fs::path shared = folder / "Game";
    // `lstat` does not follow links, so a link fails the folder test even if it points at a
    // private folder. The mode must be exactly 0700.
    const auto isPrivate = [](const fs::path& path) {
        struct stat seen {};
        return ::lstat(path.c_str(), &seen) == 0 && S_ISDIR(seen.st_mode) && seen.st_uid == ::geteuid() &&
               (seen.st_mode & 0777) == 0700;
    };

    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool usesSharedPath;
    };
    // The order matters: the second case prepares nothing and relies on the folder the first one
    // made. The later cases clear the path before they set it up.
    const Case cases[] = {
        {"nothing there yet", [] {}, true},
        {"our private folder from before", [] {}, true},
        {"a link to another folder",
         [&] {
             fs::remove_all(shared);
             fs::create_directory(folder / "elsewhere");
             fs::create_symlink(folder / "elsewhere", shared);
         },
         false},
        {"a folder others may write to",
         [&] {
             // The path is still the link from the case before. `remove_all` deletes the link and
             // leaves `elsewhere` in place, which the last check needs.
             fs::remove_all(shared);
             fs::create_directory(shared);
             ::chmod(shared.c_str(), 0777);
         },
         false},
        {"another user's folder",
         [&] {
             fs::remove_all(shared);
             fs::create_directory(shared);
             ::chmod(shared.c_str(), 0700);
             // Only root can give a folder away; others see this case as their own folder.
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(shared.c_str(), 4242, 4242), 0);
             }
         },
         ::geteuid() != 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        LogCapture log;
        const fs::path chosen = DataFolder::Resolve("Game");
        EXPECT_TRUE(isPrivate(chosen)) << chosen;
        if (c.usesSharedPath) {
            EXPECT_EQ(chosen, shared);
            EXPECT_TRUE(log.entries().empty());
        } else {
            EXPECT_EQ(chosen.parent_path(), folder);
            EXPECT_EQ(chosen.filename().string().rfind("Game-", 0), 0u) << chosen;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, chosen.string())) << "the folder in use is named";
        }
    }
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere")) << "nothing was written through the link";
}

TEST_F(StorageTest, UnusableDataFolderIsReportedAsEmpty) {
    LogCapture log;
    ASSERT_TRUE(AtomicFile::Write(folder / "file", "x"));
    // `file` is a regular file, so no folder can be made below it, not even by root.
    EXPECT_TRUE(DataFolder::Resolve("Game", folder / "file" / "below").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace korvel
