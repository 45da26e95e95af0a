#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace dashvale {

/// The desktop SDK's analytics back end: one JSON object per line in the data folder, appended as events
/// happen, so a run can be read back event by event. The file appears with the first event.
class AnalyticsLog {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    explicit AnalyticsLog(std::filesystem::path dataFolder);

    void LevelStarted(int level);
    void LevelCompleted(int level, int score);
    void LevelFailed(int level, int score);
    void StageStarted(int level, int stage);
    void StageCompleted(int level, int stage);
    void StageFailed(int level, int stage);
    void ItemAcquired(std::string_view item);

    /// "YYYY-MM-DDThh:mm:ssZ" of the wall clock.
    static std::string NowIso8601();

private:
    void Append(std::string_view event, nlohmann::json arguments);

    std::filesystem::path path_;  ///< empty without a data folder: events are only logged
    bool writeFailing_ = false;   ///< the last event could not be appended
};

}  // namespace dashvale
