/*
 * Checks when saves reach the disk once a SaveWriter stands between the records and their files.
 * Save then only asks for a write: the end of a frame hands over the latest state, and a flush, a
 * scene load, a minimise, a quit or a Load waits until it is written. The first test reads the
 * order of writes from the journal of a fake disk that can be held in mid-write; the others use
 * real files. A test has to create the writer with UseFakeDisk or UseRealDisk before it saves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "korvel/core/Engine.h"
#include "korvel/input/Input.h"
#include "korvel/storage/FakeDisk.h"
#include "save/SaveFixture.h"
#include "save/SaveWriter.h"

namespace dashvale {
namespace {

namespace fs = std::filesystem;
using korvel::LogLevel;
using Strings = std::vector<std::string>;

/// A running engine whose saves go through a save writer, onto a fake disk or the real one.
class SaveWriterTest : public testing::SaveTest {
public:  // for the cases' own steps
    void SetUp() override {
        SaveTest::SetUp();
        engine.scenes().Register("Empty", [](korvel::Engine&) {});
    }
    void TearDown() override {
        // The writer ends before the base class resets the records and removes the folder it may
        // write to.
        writer.reset();
        SaveTest::TearDown();
    }

    void UseFakeDisk() { writer.emplace(engine, disk->MakeWriter()); }
    void UseRealDisk() { writer.emplace(engine); }
    void Frame() { engine.Frame(1.0 / 60.0); }
    static void SaveKeys(int keys) {
        Var::gameSaveData.keyCount = keys;
        Var::gameSaveData.Save();
    }
    /// The fake disk's journal with each game save shown by its key count ("write keys 3").
    Strings Journal() {
        Strings lines;
        for (const std::string& line : disk->Journal()) {
            const std::string prefix = "write " + std::string(Var::GameSaveData::FILE_NAME) + " ";
            if (!line.starts_with(prefix)) {
                // The search starts at 6, just past "write ", and finds the space after the file
                // name, so "write Settings.json {...}" is cut to "write Settings.json". Whatever
                // is not a write counts as a sync.
                lines.push_back(line.starts_with("write ") ? line.substr(0, line.find(' ', 6)) : "sync");
                continue;
            }
            const auto saved = nlohmann::json::parse(line.substr(prefix.size()));
            lines.push_back("write keys " + std::to_string(saved["keyCount"].get<int>()));
        }
        return lines;
    }

    korvel::Engine engine;
    korvel::Input input{engine};
    // Held in an optional so that emplace can give each case a new disk with an empty journal.
    std::optional<korvel::testing::FakeDisk> disk{std::in_place};
    std::optional<SaveWriter> writer;  ///< after the disk it writes to
};

TEST_F(SaveWriterTest, SavesGoToTheDiskAtTheFrameEndOneWritePerFileWithTheLastState) {
    struct Case {
        const char* name;
        // Takes the fixture by reference to SaveWriterTest. The test body is in a class derived
        // from it and could not reach protected members through that type, which is why they are
        // public.
        std::function<void(SaveWriterTest&)> play;
        Strings journal;  ///< on the disk when `play` is over, before anything else waits for the writer
    };
    const Case cases[] = {
        {"nothing is written before the frame ends",
         [](SaveWriterTest&) { SaveKeys(1); },
         {}},
        {"the saves of one frame are one write of the last state, one per file",
         [](SaveWriterTest& t) {
             SaveKeys(1);
             SaveKeys(2);
             Var::settingsSaveData.Save();
             SaveKeys(3);
             t.Frame();
             t.writer->Flush();
         },
         {"write keys 3", "write Settings.json", "sync"}},
        {"a save asked for while a write is under way is written after it",
         [](SaveWriterTest& t) {
             t.disk->Hold();
             SaveKeys(1);
             t.Frame();
             // Makes sure the write of 1 has begun before 2 is asked for; otherwise 2 could simply
             // take its place. While the disk is held, 3 then replaces the waiting 2, which never
             // appears in the journal.
             t.disk->WaitForWrites(1);
             SaveKeys(2);
             t.Frame();
             SaveKeys(3);
             t.Frame();
             t.disk->Release();
             t.writer->Flush();
         },
         {"write keys 1", "write keys 3", "sync"}},
        {"a frame that loads a scene waits for the writes",
         [](SaveWriterTest& t) {
             SaveKeys(1);
             t.engine.scenes().LoadScene("Empty");
             // No Flush follows, so the journal is complete only if the frame itself waited.
             t.Frame();
         },
         {"write keys 1", "sync"}},
        {"the frame in which the player goes away waits for the writes",
         [](SaveWriterTest& t) {
             SaveKeys(1);
             korvel::InputEvent away;
             away.type = korvel::InputEvent::Type::Minimized;
             // Pushed before the frame, so that this same frame handles both the save and the
             // event.
             t.input.Push(away);
             t.Frame();
         },
         {"write keys 1", "sync"}},
        {"the quit waits for the writes, the last request included",
         [](SaveWriterTest& t) {
             t.disk->Hold();
             SaveKeys(1);
             t.Frame();
             t.disk->WaitForWrites(1);
             SaveKeys(2);
             // Has to come before the quit, which waits for the held write and could not return
             // otherwise. No frame follows the save of 2, so the quit must pick that up too.
             t.disk->Release();
             Var::SaveBeforeQuit();
         },
         {"write keys 1", "write keys 2", "sync"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        disk.emplace();
        UseFakeDisk();
        c.play(*this);
        // Read while the writer still exists, so that only what the steps brought about is
        // compared.
        EXPECT_EQ(Journal(), c.journal);
        // The next round replaces the disk, so the writer that uses it has to go first.
        writer.reset();
    }
}

TEST_F(SaveWriterTest, ReadingASaveFileFirstWritesWhatIsWaitingForIt) {
    UseRealDisk();
    SaveKeys(1);
    Frame();
    SaveKeys(5);
    // The 5 has been asked for but no frame has ended since. A Load that went straight to the file
    // would find at most the 1.
    Var::gameSaveData.Load();  // the start-vehicle check saves again, after the read
    EXPECT_EQ(Var::gameSaveData.keyCount, 5) << "the read found the save asked for just before it";
    // ReadJson reads the file directly and does not wait for the writer, so the save made by Load
    // has to be finished first.
    Var::SaveBeforeQuit();
    EXPECT_EQ(ReadJson(GameFile())["keyCount"], 5);
}

TEST_F(SaveWriterTest, AFailedWriteKeepsTheOldFileIsSaidOnceAndIsTriedAgainAtTheNextSave) {
    UseRealDisk();
    SaveKeys(1);
    // No frame has run: Flush also takes in saves that are still waiting for a frame end. This
    // leaves a good file with 1 to compare against later.
    writer->Flush();
    const fs::path blocker = GameFile().string() + ".tmp";
    fs::create_directories(blocker / "inside");  // no temporary file can be made: every write fails

    SaveKeys(2);
    Frame();
    SaveKeys(3);
    writer->Flush();
    // The saves of 2 and 3 both fail, but only the first failure is reported.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The save file in " + GameFile().string() + " cannot be written"));
    EXPECT_TRUE(Var::gameSaveData.IsUnsaved());
    EXPECT_EQ(ReadJson(GameFile())["keyCount"], 1) << "the old file stays whole";

    fs::remove_all(blocker);
    Var::settingsSaveData.Save();  // a save moment of the other record tries the game save again
    Frame();
    // The result of the write is known only once it is done, so IsUnsaved is asked after the
    // flush.
    writer->Flush();
    EXPECT_FALSE(Var::gameSaveData.IsUnsaved());
    EXPECT_EQ(ReadJson(GameFile())["keyCount"], 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "The save file in " + GameFile().string() + " is written again"));
}

}  // namespace
}  // namespace dashvale
