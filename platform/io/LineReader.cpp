/*
 * Cuts a regular file into lines through a sliding buffer. Open checks the new descriptor and
 * resets the stream; Next looks for a newline and asks Fill for another chunk while there is none.
 * The sum bufferOffset_ + pos_ is the file offset of the next unread byte, and code that moves
 * either must keep it true. ReadAt uses positioned reads, so it does not move the stream.
 */
#include "platform/io/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pomelu {

namespace {
constexpr size_t kChunk = 64 * 1024;

void StripReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}
}  // namespace

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool LineReader::Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // fstat looks at the opened descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "不是普通文件";
        ::close(fd);
        return false;
    }
    // The earlier file is closed only once the new one is accepted; a failed Open leaves its
    // descriptor and position in place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    error_.clear();
    buffer_.clear();
    pos_ = 0;
    bufferOffset_ = 0;
    eof_ = false;
    lineNumber_ = 0;
    return true;
}

bool LineReader::Fill() {
    if (eof_ || fd_ < 0) return false;
    // Drops what was read already, so the buffer holds at most one line and one chunk.
    buffer_.erase(0, pos_);
    // Must happen before pos_ is cleared, so that the sum of the two stays the same.
    bufferOffset_ += pos_;
    pos_ = 0;
    const size_t had = buffer_.size();
    buffer_.resize(had + kChunk);
    ssize_t n;
    do n = ::read(fd_, buffer_.data() + had, kChunk);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        buffer_.resize(had);
        if (n < 0) error_ = std::strerror(errno);
        eof_ = true;
        return false;
    }
    buffer_.resize(had + static_cast<size_t>(n));
    return true;
}

LineReader::Result LineReader::Next(std::string& line) {
    line.clear();
    if (fd_ < 0) return Result::End;
    const uint64_t start = bufferOffset_ + pos_;
    bool tooLong = false;
    size_t scanned = 0;  // bytes of the line (from pos_) known to hold no '\n'
    size_t end = std::string::npos;
    for (;;) {
        end = buffer_.find('\n', pos_ + scanned);
        if (end != std::string::npos) break;
        // Counted from pos_, so it stays valid when Fill shifts the buffer, and the next search
        // covers only new bytes.
        scanned = buffer_.size() - pos_;
        if (scanned > maxLine_) {
            // Past the cap: the rest of the line is read and dropped, never held.
            tooLong = true;
            bufferOffset_ += buffer_.size();
            buffer_.clear();
            pos_ = 0;
            scanned = 0;
        }
        if (!Fill()) {
            if (!error_.empty()) return Result::Error;
            // An unfinished last line still counts as a line, but "abc\n" gives one line and then
            // End, with no empty line after it.
            if (!tooLong && pos_ >= buffer_.size()) return Result::End;
            end = buffer_.size();
            break;
        }
    }
    ++lineNumber_;
    lineOffset_ = start;
    // The newline may arrive in the same chunk that passes the cap, so the length is checked
    // again. A '\r' counts too: with a cap of 10, ten characters and "\r\n" are TooLong.
    if (!tooLong && end - pos_ > maxLine_) tooLong = true;
    if (!tooLong) line.assign(buffer_, pos_, end - pos_);
    pos_ = end < buffer_.size() ? end + 1 : end;
    StripReturn(line);
    return tooLong ? Result::TooLong : Result::Line;
}

LineReader::Result LineReader::ReadAt(uint64_t offset, std::string& line) {
    line.clear();
    if (fd_ < 0) return Result::End;
    char chunk[4096];
    for (;;) {
        ssize_t n;
        // line holds the bytes taken so far, so its size is also the distance from offset to the
        // next read.
        do n = ::pread(fd_, chunk, sizeof chunk, static_cast<off_t>(offset + line.size()));
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            error_ = std::strerror(errno);
            return Result::Error;
        }
        if (n == 0) break;
        const void* nl = std::memchr(chunk, '\n', static_cast<size_t>(n));
        const size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - chunk) : static_cast<size_t>(n);
        if (line.size() + take > maxLine_) {
            line.clear();
            return Result::TooLong;
        }
        line.append(chunk, take);
        if (nl) break;
    }
    StripReturn(line);
    return Result::Line;
}

}  // namespace pomelu
