/*
 * Turns each game event into one JSON object, logs it at debug level and appends it as a line to
 * the analytics file. The event methods only choose a name and arguments; Append stamps the time,
 * writes the line and remembers in writeFailing_ whether the last write failed.
 */
#include "platform/AnalyticsLog.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "korvel/core/Log.h"
#include "korvel/storage/AppendFile.h"

namespace dashvale {

// An empty folder has to stay an empty path: joined with FILE_NAME it would become a relative
// path, and events would land in the working directory.
AnalyticsLog::AnalyticsLog(std::filesystem::path dataFolder)
    : path_(dataFolder.empty() ? std::filesystem::path() : dataFolder / FILE_NAME) {}

void AnalyticsLog::LevelStarted(int level) { Append("level_started", {{"level", level}}); }

void AnalyticsLog::LevelCompleted(int level, int score) {
    Append("level_completed", {{"level", level}, {"score", score}});
}

void AnalyticsLog::LevelFailed(int level, int score) { Append("level_failed", {{"level", level}, {"score", score}}); }

void AnalyticsLog::StageStarted(int level, int stage) {
    Append("stage_started", {{"level", level}, {"stage", stage}});
}

void AnalyticsLog::StageCompleted(int level, int stage) {
    Append("stage_completed", {{"level", level}, {"stage", stage}});
}

void AnalyticsLog::StageFailed(int level, int stage) { Append("stage_failed", {{"level", level}, {"stage", stage}}); }

void AnalyticsLog::ItemAcquired(std::string_view item) { Append("item_acquired", {{"item", item}}); }

std::string AnalyticsLog::NowIso8601() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Invalid UTF-8 in an argument is replaced while dumping instead of throwing, so a malformed item
// name still produces a line.
void AnalyticsLog::Append(std::string_view event, nlohmann::json arguments) {
    nlohmann::json line = {{"time", NowIso8601()}, {"event", event}};
    // update() overwrites equal keys, so an argument called "time" or "event" would replace the
    // value set above.
    line.update(arguments);
    // Item names come from content; dump() escapes them, so one event can never become two lines.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    korvel::Log::Debug("Analytics: ", text);
    if (path_.empty()) return;
    const std::string failure = korvel::AppendFile::Append(path_, text + '\n');
    // A full disk fails every event alike: one line when it starts and one when it ends, not one per event.
    if (!failure.empty() && !writeFailing_) {
        korvel::Log::Error(failure, "; analytics events are not recorded until it can be written");
    } else if (failure.empty() && writeFailing_) {
        korvel::Log::Info("Analytics events are recorded in ", path_.string(), " again");
    }
    // Set last because both checks need the previous result: three failed events and then a good
    // one give one error and one info line.
    writeFailing_ = !failure.empty();
}

}  // namespace dashvale
