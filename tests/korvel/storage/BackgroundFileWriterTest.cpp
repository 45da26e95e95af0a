/*
 * Checks in which order a background writer puts texts on disk, which waiting texts it drops, and
 * what it reports back. The first two tests run it on a fake disk that journals writes and syncs.
 * They hold the disk, wait until the first write has started, queue more texts and then release
 * it, so the result does not depend on thread timing. The last test uses real files to see how a
 * failed write is reported.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "korvel/storage/AtomicFile.h"
#include "korvel/storage/BackgroundFileWriter.h"
#include "korvel/storage/FakeDisk.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct Submit {
    const char* file;
    const char* text;
};
// The count is of all writes started since the disk was made, not since the previous wait.
struct WaitForWrites {
    std::size_t count;
};
struct Release {};
using Step = std::variant<Submit, WaitForWrites, Release>;

TEST(BackgroundFileWriterTest, EachFileGetsItsLastTextAndNoTextIsLost) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Strings journal;  ///< what reached the disk once everything is flushed
    };
    // In the first case A's "1" is already being written when "2", B's "1" and "3" arrive. "3"
    // replaces "2" but keeps A's place ahead of B. Without the wait, "1" could itself be replaced
    // before it was written.
    const Case cases[] = {
        {"texts that wait together: the last one per file, in the order the files were first asked for",
         {Submit{"a/A", "1"}, WaitForWrites{1}, Submit{"a/A", "2"}, Submit{"a/B", "1"}, Submit{"a/A", "3"}, Release{}},
         {"write A 1", "write A 3", "write B 1", "sync a"}},
        {"a text asked for while its file is being written is written after it",
         {Submit{"a/A", "1"}, WaitForWrites{1}, Submit{"a/A", "2"}, Release{}},
         {"write A 1", "write A 2", "sync a"}},
        {"the same text again is still written: the file may have changed under it",
         {Submit{"a/A", "1"}, WaitForWrites{1}, Submit{"a/A", "1"}, Release{}},
         {"write A 1", "write A 1", "sync a"}},
        {"one sync per folder written in, after every write",
         {Submit{"a/A", "1"}, WaitForWrites{1}, Submit{"b/B", "1"}, Submit{"a/C", "1"}, Release{}},
         {"write A 1", "write B 1", "write C 1", "sync a", "sync b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeDisk disk;
        // Holding has to come before the first Submit, or that write could finish before the later
        // texts are queued.
        disk.Hold();
        // The writer calls back into the disk, so it is declared after it and destroyed before it.
        const auto writer = disk.MakeWriter();
        for (const Step& step : c.steps) {
            if (const auto* submit = std::get_if<Submit>(&step)) writer->Submit(submit->file, submit->text);
            if (const auto* wait = std::get_if<WaitForWrites>(&step)) disk.WaitForWrites(wait->count);
            if (std::holds_alternative<Release>(step)) disk.Release();
        }
        // Flush waits for the held write too, which is why every step list ends with Release.
        writer->Flush();
        EXPECT_EQ(disk.Journal(), c.journal);
        // In the first case that is three writes and one sync; the replaced "2" leaves no outcome.
        EXPECT_EQ(writer->TakeOutcomes().size(), c.journal.size()) << "every write and sync is reported";
    }
}

TEST(BackgroundFileWriterTest, FlushAndTheEndWaitForEverythingAskedFor) {
    testing::FakeDisk disk;
    disk.Hold();
    {
        const auto writer = disk.MakeWriter();
        writer->Submit("a/A", "1");
        disk.WaitForWrites(1);
        writer->Submit("a/A", "2");
        disk.Release();
        writer->Flush();
        EXPECT_EQ(disk.Journal(), (Strings{"write A 1", "write A 2", "sync a"}));
        writer->Flush();
        EXPECT_EQ(disk.Journal().size(), 3u) << "nothing new, nothing to sync";

        // Left unflushed on purpose: the end of the scope destroys the writer, which must finish
        // this write first. That adds one write and one sync to the three entries already there.
        writer->Submit("a/A", "3");
    }
    EXPECT_EQ(disk.Journal().back(), "sync a") << "the writer's end wrote and synced what it had";
    EXPECT_EQ(disk.Journal().size(), 5u);
}

TEST(BackgroundFileWriterTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("korvel-writer-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "SaveData.json";
    ASSERT_TRUE(AtomicFile::Write(file, "old"));
    // A directory now has the temporary file's name, and the folder inside keeps it from being
    // removed as an empty one.
    fs::create_directories(folder / "SaveData.json.tmp" / "inside");  // no temporary file can be made
    {
        BackgroundFileWriter writer;
        writer.Submit(file, "new");
        writer.Flush();
        const std::vector<BackgroundFileWriter::Outcome> outcomes = writer.TakeOutcomes();
        ASSERT_EQ(outcomes.size(), 1u) << "no folder to sync: nothing was renamed";
        EXPECT_EQ(outcomes[0].path, file);
        EXPECT_FALSE(outcomes[0].result);
        EXPECT_NE(outcomes[0].result.error.find("SaveData.json.tmp"), std::string::npos) << outcomes[0].result.error;
        EXPECT_EQ(AtomicFile::Read(file).value_or("?"), "old");

        // With the obstacle gone the same writer must succeed, so one failure does not stop it for
        // good.
        fs::remove_all(folder / "SaveData.json.tmp");
        writer.Submit(file, "newer");
        writer.Flush();
        EXPECT_EQ(AtomicFile::Read(file).value_or("?"), "newer");
        // The earlier TakeOutcomes removed the failed outcome, so index 0 is now the second write.
        EXPECT_TRUE(writer.TakeOutcomes().at(0).result);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace korvel
