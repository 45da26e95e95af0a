/*
 * Queues whole-file replacements for a single worker thread, with one mutex guarding the queue,
 * the flags, the folder set and the outcomes. Submitting or flushing changes that state and wakes
 * the worker, which releases the mutex for the disk work and takes it again to record how it went.
 * Folders of successful writes collect until a flush asks for them to be synced.
 */
#include "korvel/storage/BackgroundFileWriter.h"

#include <algorithm>
#include <utility>

namespace korvel {
namespace {

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

BackgroundFileWriter::BackgroundFileWriter()
    : BackgroundFileWriter(
          [](const std::filesystem::path& path, std::string_view text) {
              return AtomicFile::Write(path, text, AtomicFile::FolderSync::Later);
          },
          &AtomicFile::SyncFolder) {}

BackgroundFileWriter::BackgroundFileWriter(WriteFunction write, SyncFunction syncFolder)
    : write_(std::move(write)), syncFolder_(std::move(syncFolder)), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    Flush();
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, or the worker could test its wait condition just before the change,
        // miss the notification and leave the join hanging.
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void BackgroundFileWriter::Submit(const std::filesystem::path& path, std::string text) {
    {
        const std::lock_guard lock(mutex_);
        // A job being written has already left the queue, so a newer text for its path is queued
        // afresh. A replaced text keeps its place in line.
        const auto same = std::ranges::find(waiting_, path, &Job::path);
        if (same != waiting_.end()) {
            same->text = std::move(text);
        } else {
            waiting_.push_back(Job{path, std::move(text)});
        }
    }
    work_.notify_one();
}

void BackgroundFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    syncWanted_ = true;
    work_.notify_one();
    settled_.wait(lock, [this] { return Settled(); });
}

std::vector<BackgroundFileWriter::Outcome> BackgroundFileWriter::TakeOutcomes() {
    const std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

// The busy flag covers the gap where the last job has left the queue but is still being written.
bool BackgroundFileWriter::Settled() const { return waiting_.empty() && !busy_ && !syncWanted_; }

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || syncWanted_ || !waiting_.empty(); });
        if (!waiting_.empty()) {
            Job job = std::move(waiting_.front());
            waiting_.pop_front();
            busy_ = true;
            lock.unlock();
            AtomicFile::WriteResult result = write_(job.path, job.text);
            lock.lock();
            busy_ = false;
            // A set, so ten files written into one folder cost one sync.
            if (result) unsyncedFolders_.insert(FolderOf(job.path));
            outcomes_.push_back(Outcome{std::move(job.path), false, std::move(result)});
        } else if (syncWanted_) {
            // Written files first, then their folders: a sync asked for covers every write before it.
            const std::set<std::filesystem::path> folders = std::exchange(unsyncedFolders_, {});
            busy_ = true;
            lock.unlock();
            std::vector<Outcome> synced;
            for (const std::filesystem::path& folder : folders) synced.push_back(Outcome{folder, true, syncFolder_(folder)});
            lock.lock();
            busy_ = false;
            // Cleared after the syncs, because Flush waits on it.
            syncWanted_ = false;
            for (Outcome& outcome : synced) outcomes_.push_back(std::move(outcome));
        } else if (stopping_) {
            // Reached with nothing queued and no sync wanted, so stopping drops no work.
            return;
        }
        if (Settled()) settled_.notify_all();
    }
}

}  // namespace korvel
