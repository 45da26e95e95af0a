#include "korvel/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace korvel {
namespace {

struct LoggerState {
    std::vector<LogSink*> sinks;
    std::vector<LogCapture*> captures;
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

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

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
