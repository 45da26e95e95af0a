/*
 * Filters a message by level, hands it to the registered captures and then, unless an exclusive
 * capture is alive, to the sinks or the stderr fallback. The lists live in one process-wide state
 * and hold bare pointers without owning them, so a sink has to be removed before it is destroyed.
 * Captures add and remove themselves.
 */
#include "korvel/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace korvel {
namespace {

struct LoggerState {
    std::vector<LogSink*> sinks;
    std::vector<LogCapture*> captures;
    // Subset of `captures`. It is a list rather than a flag, so with two exclusive captures alive
    // the sinks stay silent until both are gone.
    std::vector<LogCapture*> exclusiveCaptures;
    LogLevel minimum = LogLevel::Info;
    StderrLogSink fallback;
};

LoggerState& state() {
    static LoggerState instance;
    return instance;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LoggerState& s = state();
    if (level < s.minimum) return;
    for (LogCapture* capture : s.captures) capture->Write(level, message);
    // The captures have been served by now, pass-through ones included: with one of each kind
    // alive, both record the message and no sink sees it.
    if (!s.exclusiveCaptures.empty()) return;
    if (s.sinks.empty()) {
        s.fallback.Write(level, message);
        return;
    }
    for (LogSink* sink : s.sinks) sink->Write(level, message);
}

void Log::SetMinimumLevel(LogLevel level) { state().minimum = level; }
LogLevel Log::MinimumLevel() { return state().minimum; }

void Log::AddSink(LogSink* sink) {
    auto& sinks = state().sinks;
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) { std::erase(state().sinks, sink); }

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

FileLogSink::FileLogSink(const std::string& path) {
    // Never through a link (one planted in a shared folder would aim the log at another file), and not
    // inherited by programs the game starts. O_NONBLOCK keeps a FIFO at the path from stopping the game at start-up; it is refused right after.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                          0600);
    if (fd < 0) return;
    struct stat opened {};
    // Tested on the open descriptor rather than on the path, so the file checked is the file
    // written. F_SETFL with 0 clears O_NONBLOCK and leaves the access mode alone.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::fcntl(fd, F_SETFL, 0) == 0) {
        file_ = ::fdopen(fd, "w");
    }
    // A successful fdopen hands the descriptor to the stream, and fclose closes it later;
    // otherwise it is closed here.
    if (!file_) ::close(fd);
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
    if (!file_) return;
    std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    std::fflush(file_);
}

LogCapture::LogCapture(bool passThrough) : passThrough_(passThrough) {
    state().captures.push_back(this);
    if (!passThrough_) state().exclusiveCaptures.push_back(this);
}

LogCapture::~LogCapture() {
    std::erase(state().captures, this);
    std::erase(state().exclusiveCaptures, this);
}

void LogCapture::Write(LogLevel level, std::string_view message) {
    // Copied, because the view may point into a string that dies after the call, as in Log::Emit.
    entries_.push_back(Entry{level, std::string(message)});
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace korvel
