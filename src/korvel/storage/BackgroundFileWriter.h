#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "korvel/storage/AtomicFile.h"

namespace korvel {

/// Replaces whole files on a thread of its own, so the thread that asks never waits for the disk. Each file
/// gets the last text asked for it: a text still waiting is replaced by a newer one for the same file, and a
/// text asked for while that file is being written is written after it. Every write is atomic (`AtomicFile`);
/// the folders are synced once for the whole batch when `Flush` is called, so a write costs one disk flush.
///
/// One thread submits, flushes and takes the outcomes (the game's main thread); nothing here logs, because
/// the log belongs to that thread: it reads the outcomes and says what failed.
class BackgroundFileWriter {
public:
    using WriteFunction = std::function<AtomicFile::WriteResult(const std::filesystem::path&, std::string_view)>;
    using SyncFunction = std::function<AtomicFile::WriteResult(const std::filesystem::path&)>;

    /// How one write or folder sync ended.
    struct Outcome {
        std::filesystem::path path;  ///< the file written, or the folder synced
        bool folderSync = false;
        AtomicFile::WriteResult result;
    };

    /// Writes with `AtomicFile`, leaving each folder's sync to `Flush`.
    BackgroundFileWriter();
    /// Writes and syncs through the functions given (a test's disk that fails or holds a write back).
    BackgroundFileWriter(WriteFunction write, SyncFunction syncFolder);
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;
    /// Writes everything still waiting, syncs, then stops the thread.
    ~BackgroundFileWriter();

    /// `text` becomes the next content of `path`.
    void Submit(const std::filesystem::path& path, std::string text);
    /// Returns once every text submitted so far is written (or has failed) and the folders written in are
    /// synced, so that what was written survives a power cut too.
    void Flush();
    /// How the writes and syncs that ended since the last call went, in the order they ended.
    std::vector<Outcome> TakeOutcomes();

private:
    struct Job {
        std::filesystem::path path;
        std::string text;
    };

    void Run();
    bool Settled() const;  ///< nothing waits, nothing is being written or synced; the lock is held

    WriteFunction write_;
    SyncFunction syncFolder_;
    std::mutex mutex_;
    std::condition_variable work_;     ///< to the thread: a job, a sync or the stop
    std::condition_variable settled_;  ///< from the thread: everything asked for is done
    std::deque<Job> waiting_;          ///< at most one job per path
    std::set<std::filesystem::path> unsyncedFolders_;
    std::vector<Outcome> outcomes_;
    bool busy_ = false;  ///< a write or a sync is under way outside the lock
    bool syncWanted_ = false;
    bool stopping_ = false;
    std::thread thread_;  ///< last, so it starts once everything above is built
};

}  // namespace korvel
