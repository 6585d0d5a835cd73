#pragma once
// The game log: three levels (plus debug, off unless asked for), any number of sinks.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomelu {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);
    void SetMinLevel(LogLevel level) { minLevel_ = level; }
    LogLevel MinLevel() const { return minLevel_; }
    bool Enabled(LogLevel level) const { return level >= minLevel_; }

private:
    std::mutex mutex_;  // workers may log while the main thread does
    std::vector<std::shared_ptr<LogSink>> sinks_;
    LogLevel minLevel_ = LogLevel::Info;
};

// "[I] text" lines on stderr.
class StderrSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Appends lines to a file (pomelu.log in the data folder): "yyyy-MM-dd HH:mm:ss.mmm [I] text". A line
// repeated in a row is written once, and the repeats as one "... (重复 N 次)" line when another line
// comes (or the sink closes). The file moves to "<path>.1" (and that to "<path>.2", the oldest kept)
// once a line would take it past maxBytes.
class FileSink final : public LogSink {
public:
    struct Options {
        int64_t maxBytes = 1024 * 1024;
        int keptFiles = 2;
        std::function<std::string()> stamp;  // the time stamp of a line; empty: local time now
    };
    explicit FileSink(const std::string& path);
    FileSink(const std::string& path, Options options);
    ~FileSink() override;
    void Write(const LogEntry& entry) override;
    bool IsOpen() const { return file_ != nullptr; }

private:
    void Open();
    void WriteLine(LogLevel level, const std::string& text);
    void FlushRepeats();
    void RotateIfFull(size_t incoming);

    std::mutex mutex_;  // workers log too
    std::string path_;
    Options options_;
    std::FILE* file_ = nullptr;
    int64_t size_ = 0;
    std::optional<LogEntry> last_;
    int repeats_ = 0;
};

// Keeps every entry for tests to inspect.
class CaptureSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { entries.clear(); }
    std::vector<LogEntry> entries;
};

const char* LevelTag(LogLevel level);  // "[D]", "[I]", "[W]", "[E]"

}  // namespace pomelu
