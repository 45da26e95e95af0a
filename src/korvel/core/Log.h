#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

/// The process-wide logger. Messages go to every registered sink; with no sink registered they go to stderr,
/// so nothing is lost before start-up has set logging up.
class Log {
public:
    template <class... Parts>
    static void Debug(const Parts&... parts) { Emit(LogLevel::Debug, parts...); }
    template <class... Parts>
    static void Info(const Parts&... parts) { Emit(LogLevel::Info, parts...); }
    template <class... Parts>
    static void Warning(const Parts&... parts) { Emit(LogLevel::Warning, parts...); }
    template <class... Parts>
    static void Error(const Parts&... parts) { Emit(LogLevel::Error, parts...); }

    static void Write(LogLevel level, std::string_view message);
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

private:
    template <class... Parts>
    static void Emit(LogLevel level, const Parts&... parts) {
        if (level < MinimumLevel()) return;
        std::ostringstream text;
        (text << ... << parts);
        Write(level, text.str());
    }
};

class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

/// Writes lines to a new file (truncating an old one; a symbolic link at the path is refused), flushed per line
/// so a crash keeps the messages that led up to it.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view message) override;

private:
    std::FILE* file_ = nullptr;
};

/// Records messages while it lives, for tests. While one exists, messages reach only the captures, so test
/// output stays readable; pass `passThrough` to keep the other sinks.
class LogCapture final : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    explicit LogCapture(bool passThrough = false);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;
    const std::vector<Entry>& entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;  ///< some message at `level` holds `text`
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    bool passThrough_;
};

}  // namespace korvel
