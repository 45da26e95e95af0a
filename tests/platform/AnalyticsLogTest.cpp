/*
 * Checks the analytics log by sending events and reading the file back as one JSON object per
 * line. Each test has its own folder, and Lines parses the file afresh on each call, so it shows
 * what has reached the file so far. Besides the shape of the records, the tests cover appending
 * over several runs, a file that cannot grow, a link in the file's place and an empty folder path.
 */
#include "platform/AnalyticsLog.h"

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "korvel/core/Log.h"
#include "korvel/storage/ScopedFileSizeLimit.h"
#include "TempFolder.h"

namespace dashvale {
namespace {

/// "YYYY-MM-DDThh:mm:ssZ"
bool IsIso8601Utc(const std::string& text) {
    // A 'd' stands for any digit and other characters must match exactly. Only the shape is
    // checked: a month of 99 would pass.
    const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
    // Equal lengths are needed before the loop, which indexes both strings with the same i.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool ok = shape[i] == 'd' ? (text[i] >= '0' && text[i] <= '9') : text[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

class AnalyticsLogTest : public testing::TempFolderTest {
protected:
    std::vector<nlohmann::json> Lines() const {
        std::ifstream file(folder / AnalyticsLog::FILE_NAME);
        std::vector<nlohmann::json> lines;
        // A missing file gives an empty list. A line that is not complete JSON makes parse throw,
        // which fails the test.
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(AnalyticsLogTest, EachEventIsOneJsonObjectALineWithItsArguments) {
    AnalyticsLog analytics(folder);
    analytics.LevelStarted(4);
    analytics.LevelCompleted(4, 0);
    analytics.LevelFailed(5, 0);
    analytics.StageStarted(6, 0);
    analytics.StageCompleted(6, 0);
    analytics.StageFailed(6, 0);
    // The quotes and the line break have to be escaped on writing. A raw line break would split
    // this event over two lines and neither would parse.
    analytics.ItemAcquired("Ninja \"Blue\"\nSkin");

    const std::vector<nlohmann::json> expected = {
        {{"event", "level_started"}, {"level", 4}},
        {{"event", "level_completed"}, {"level", 4}, {"score", 0}},
        {{"event", "level_failed"}, {"level", 5}, {"score", 0}},
        {{"event", "stage_started"}, {"level", 6}, {"stage", 0}},
        {{"event", "stage_completed"}, {"level", 6}, {"stage", 0}},
        {{"event", "stage_failed"}, {"level", 6}, {"stage", 0}},
        {{"event", "item_acquired"}, {"item", "Ninja \"Blue\"\nSkin"}},
    };
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A copy, because the time differs from run to run and is taken out before the exact
        // comparison.
        nlohmann::json line = lines[i];
        ASSERT_TRUE(line.contains("time")) << line;
        EXPECT_TRUE(IsIso8601Utc(line["time"].get<std::string>())) << line;
        line.erase("time");
        EXPECT_EQ(line, expected[i]);
    }
}

TEST_F(AnalyticsLogTest, TheFileAppearsWithTheFirstEventAndKeepsEarlierRuns) {
    // The temporary is gone at the end of the statement, so the two calls act as two separate runs
    // on one file.
    AnalyticsLog(folder).LevelStarted(1);
    EXPECT_EQ(Lines().size(), 1u);
    AnalyticsLog(folder).LevelStarted(2);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(AnalyticsLogTest, AFullDiskIsSaidOnceAndSoIsItsEnd) {
    korvel::LogCapture log;
    AnalyticsLog analytics(folder);
    analytics.LevelStarted(1);
    {
        // The limit equals the file's present size, so not even one more byte fits until the block
        // ends.
        const korvel::testing::ScopedFileSizeLimit full(std::filesystem::file_size(folder / AnalyticsLog::FILE_NAME));
        for (int level = 2; level <= 4; ++level) analytics.LevelStarted(level);
    }
    EXPECT_EQ(log.Count(korvel::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "analytics events are not recorded"));
    // The first event that is written again reports the recovery. The one after it adds no further
    // message, so the Info count stays at 1.
    analytics.LevelStarted(5);
    analytics.LevelStarted(6);
    EXPECT_EQ(log.Count(korvel::LogLevel::Info), 1);
    const std::vector<nlohmann::json> lines = Lines();
    // Levels 1, 5 and 6 remain. Events 2 to 4 are dropped, not kept for later.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["level"], 5);
}

TEST_F(AnalyticsLogTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    WriteFile("victim", "precious");
    std::filesystem::create_symlink(folder / "victim", folder / AnalyticsLog::FILE_NAME);
    korvel::LogCapture log;
    AnalyticsLog(folder).LevelStarted(1);
    // The fallback "?" makes an unreadable file fail the comparison too.
    EXPECT_EQ(korvel::AtomicFile::Read(folder / "victim").value_or("?"), "precious");
    EXPECT_EQ(log.Count(korvel::LogLevel::Error), 1);
}

TEST_F(AnalyticsLogTest, WithoutADataFolderNothingIsWritten) {
    AnalyticsLog({}).LevelStarted(1);
    EXPECT_FALSE(std::filesystem::exists(folder / AnalyticsLog::FILE_NAME));
}

}  // namespace
}  // namespace dashvale
