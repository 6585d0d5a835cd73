#include "platform/io/Log.h"

#include <algorithm>
#include <cstdio>

namespace pomelu {

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[D]";
        case LogLevel::Info: return "[I]";
        case LogLevel::Warning: return "[W]";
        case LogLevel::Error: return "[E]";
    }
    return "[?]";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (!Enabled(level)) return;
    LogEntry entry{level, std::string(text)};
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(mutex_);
        sinks = sinks_;
    }
    for (auto& s : sinks) s->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void StderrSink::Write(const LogEntry& e) { std::fprintf(stderr, "%s %s\n", LevelTag(e.level), e.text.c_str()); }

FileSink::FileSink(const std::string& path) { file_ = std::fopen(path.c_str(), "a"); }
FileSink::~FileSink() { if (file_) std::fclose(file_); }
void FileSink::Write(const LogEntry& e) {
    if (!file_) return;
    std::fprintf(file_, "%s %s\n", LevelTag(e.level), e.text.c_str());
    std::fflush(file_);
}

bool CaptureSink::Contains(std::string_view f) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.text.find(f) != std::string::npos; });
}
bool CaptureSink::Contains(LogLevel level, std::string_view f) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text.find(f) != std::string::npos; });
}
int CaptureSink::Count(std::string_view f) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const LogEntry& e) { return e.text.find(f) != std::string::npos; }));
}

}  // namespace pomelu
