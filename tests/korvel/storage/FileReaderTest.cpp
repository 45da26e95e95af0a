/*
 * Checks which paths a file reader accepts and which error it gives for the others, using real
 * files, links and a FIFO. Each test gets its own temporary folder, made before it and removed
 * with its contents afterwards. Most cases sit in one table whose entries create their path when
 * their turn comes. The paths under /dev and /proc tie the tests to Linux.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "korvel/storage/AtomicFile.h"
#include "korvel/storage/FileReader.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using Error = FileReader::Error;

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so it needs a writable string, and the
        // folder's name is known after the call.
        std::string pattern = (fs::temp_directory_path() / "korvel-reader-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // A failed write is recorded as a test failure, but the path is still returned and the test
    // goes on.
    fs::path Write(const std::string& name, const std::string& text) const {
        EXPECT_TRUE(AtomicFile::Write(folder / name, text));
        return folder / name;
    }

    fs::path folder;
};

TEST_F(FileReaderTest, OnlyARegularFileWithinTheLimitIsRead) {
    struct Case {
        const char* name;
        // Runs when the case is reached, not when the table is built. Cases share the folder, so
        // order matters: the followed link reuses the one made by the case before it.
        std::function<fs::path()> make;
        bool followSymlinks;
        Error expected;
    };
    const Case cases[] = {
        {"a file", [&] { return Write("a", "{}"); }, false, Error::None},
        {"an empty file", [&] { return Write("empty", ""); }, false, Error::None},
        {"exactly the limit", [&] { return Write("full", std::string(16, 'x')); }, false, Error::None},
        {"one byte over the limit", [&] { return Write("over", std::string(17, 'x')); }, false, Error::TooBig},
        {"nothing there", [&] { return folder / "absent"; }, false, Error::Missing},
        {"below something that is not a folder", [&] { return Write("plain", "x") / "below"; }, false,
         Error::Missing},
        {"a directory",
         [&] {
             fs::create_directory(folder / "dir");
             return folder / "dir";
         },
         false, Error::NotRegularFile},
        {"a FIFO nobody writes to",
         [&] {
             // Opening a FIFO for reading normally blocks until somebody opens it for writing, so
             // a reader that did so would hang here instead of failing.
             EXPECT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
             return folder / "fifo";
         },
         true, Error::NotRegularFile},
        {"a link to a file",
         [&] {
             fs::create_symlink(Write("target", "{}"), folder / "link");
             return folder / "link";
         },
         false, Error::NotRegularFile},
        {"a link to a file, followed", [&] { return folder / "link"; }, true, Error::None},
        {"a link to /dev/zero, followed",
         [&] {
             // Following the link must not skip the check of what it leads to: /dev/zero has no
             // end.
             fs::create_symlink("/dev/zero", folder / "zero");
             return folder / "zero";
         },
         true, Error::NotRegularFile},
        {"a link loop",
         [&] {
             // A symbolic link may be made before its target exists, so the two can point at each
             // other.
             fs::create_symlink(folder / "loop2", folder / "loop1");
             fs::create_symlink(folder / "loop1", folder / "loop2");
             return folder / "loop1";
         },
         true, Error::NotRegularFile},
        // A regular file by its look (size 0) whose reading fails.
        {"a file whose read fails", [] { return fs::path("/proc/self/mem"); }, false, Error::ReadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.make();
        // The limit of 16 bytes is inclusive: the case with 16 characters is read and the one with
        // 17 is refused.
        const FileReader::Result result = FileReader::Read(path, {.maxBytes = 16, .followSymlinks = c.followSymlinks});
        EXPECT_EQ(result.error, c.expected) << result.reason;
        // A reason is given exactly when there is an error, and a failed read must not hand back
        // part of the text.
        EXPECT_EQ(result.reason.empty(), c.expected == Error::None) << result.reason;
        EXPECT_TRUE(c.expected == Error::None || result.text.empty());
    }
    // The files made by the table are still there, and these reads use the default options.
    EXPECT_EQ(FileReader::Read(folder / "a").text, "{}");
    EXPECT_EQ(FileReader::Read(folder / "full").text, std::string(16, 'x'));
}

TEST_F(FileReaderTest, AFileWithoutReadPermissionIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file whatever its mode";
    // Mode 0 takes read permission from the owner as well. TearDown can still delete the file,
    // since that depends on the folder's permissions.
    const fs::path file = Write("private", "{}");
    ::chmod(file.c_str(), 0);
    const FileReader::Result result = FileReader::Read(file);
    EXPECT_EQ(result.error, Error::Unreadable) << result.reason;
}

}  // namespace
}  // namespace korvel
