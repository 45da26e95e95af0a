#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/storage/BackgroundFileWriter.h"

namespace korvel::testing {

/// A disk for `BackgroundFileWriter` that keeps a journal ("write NAME TEXT", "sync FOLDER"), can hold a write
/// back until the test lets it go, and fails the writes of the files it is told to. Waits are on events, never
/// on the clock.
class FakeDisk {
public:
    std::unique_ptr<BackgroundFileWriter> MakeWriter() {
        return std::make_unique<BackgroundFileWriter>(
            [this](const std::filesystem::path& path, std::string_view text) { return Write(path, text); },
            [this](const std::filesystem::path& folder) { return Sync(folder); });
    }

    /// Writes from now on stop once started, until `Release`.
    void Hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    /// Returns once `count` writes have started.
    void WaitForWrites(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return writes_ >= count; });
    }
    void FailWritesOf(const std::string& name) {
        const std::lock_guard lock(mutex_);
        failing_.insert(name);
    }
    std::vector<std::string> Journal() {
        const std::lock_guard lock(mutex_);
        return journal_;
    }

private:
    AtomicFile::WriteResult Write(const std::filesystem::path& path, std::string_view text) {
        std::unique_lock lock(mutex_);
        const std::string name = path.filename().string();
        journal_.push_back("write " + name + " " + std::string(text));
        ++writes_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_; });
        if (failing_.contains(name)) return {false, "Cannot write " + name + ": disk says no"};
        return {true, {}};
    }
    AtomicFile::WriteResult Sync(const std::filesystem::path& folder) {
        const std::lock_guard lock(mutex_);
        journal_.push_back("sync " + folder.filename().string());
        return {true, {}};
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> journal_;
    std::set<std::string> failing_;
    std::size_t writes_ = 0;
    bool held_ = false;
};

}  // namespace korvel::testing
