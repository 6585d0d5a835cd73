/*
 * Passes log entries at or above the minimum level to the registered sinks, and implements the
 * sinks for stderr, for a rotating file and for captured entries. Log does not hold its lock while
 * sinks run, so a sink used from several threads must guard its own state. FileSink does so in
 * Write, which folds repeats and then lets WriteLine stamp, rotate and append; its private helpers
 * rely on the caller holding the mutex, except during construction.
 */
#include "platform/io/Log.h"

#include "platform/io/Files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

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
        // Writing from a copy keeps a slow sink from blocking others and lets a sink add or remove
        // sinks without deadlock. The shared pointers keep a sink alive if it is removed
        // meanwhile, so it may still receive this entry.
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

namespace {

std::string LocalStampNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // Fills our own struct, where localtime would share one static buffer between threads.
    localtime_r(&seconds, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
    return buf;
}

}  // namespace

FileSink::FileSink(const std::string& path) : FileSink(path, Options{}) {}

FileSink::FileSink(const std::string& path, Options options) : path_(path), options_(std::move(options)) {
    // WriteLine calls the stamp without a test, and calling an empty std::function throws.
    if (!options_.stamp) options_.stamp = LocalStampNow;
    Open();
    RotateIfFull(0);  // a file left full by an earlier run
}

FileSink::~FileSink() {
    std::lock_guard lock(mutex_);
    FlushRepeats();
    if (file_) std::fclose(file_);
}

void FileSink::Open() {
    file_ = std::fopen(path_.c_str(), "a");
    size_ = 0;
    if (file_) {
        // Before the first write, the position of a file opened for appending need not be its end,
        // so seek there to get the existing size.
        std::fseek(file_, 0, SEEK_END);
        size_ = std::ftell(file_);
    }
}

void FileSink::RotateIfFull(size_t incoming) {
    // With maxBytes 100 and size_ 90, a 10-byte line still fits and an 11-byte line rotates. An
    // empty file is never rotated, so a line longer than the limit is written whole.
    if (!file_ || size_ == 0 || size_ + static_cast<int64_t>(incoming) <= options_.maxBytes) return;
    std::fclose(file_);
    file_ = nullptr;
    // The oldest name moves first: with two kept files, ".1" becomes ".2" and then the log becomes
    // ".1". The other order would overwrite ".1" before it was saved.
    if (options_.keptFiles > 0) {
        // The log is no game data: rotated names need not survive a power cut, so no folder sync.
        for (int n = options_.keptFiles; n > 1; --n)
            Move(path_ + "." + std::to_string(n - 1), path_ + "." + std::to_string(n), /*overwrite=*/true, FolderSync::No);
        Move(path_, path_ + ".1", /*overwrite=*/true, FolderSync::No);
    } else {
        std::remove(path_.c_str());
    }
    Open();
}

void FileSink::WriteLine(LogLevel level, const std::string& text) {
    std::string line = options_.stamp() + " " + LevelTag(level) + " " + text + "\n";
    RotateIfFull(line.size());
    // Rotation may have failed to reopen the file.
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fflush(file_);
    size_ += static_cast<int64_t>(line.size());
}

void FileSink::FlushRepeats() {
    // Counts only the copies after the first: five equal entries give one line and a count of 4.
    if (repeats_ > 0 && last_) WriteLine(last_->level, "... (重复 " + std::to_string(repeats_) + " 次)");
    repeats_ = 0;
}

void FileSink::Write(const LogEntry& e) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    if (last_ && last_->level == e.level && last_->text == e.text) {
        ++repeats_;
        return;
    }
    // Must run before last_ changes, since the summary uses the level of the repeated entry.
    FlushRepeats();
    last_ = e;
    WriteLine(e.level, e.text);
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
