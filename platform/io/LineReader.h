#pragma once
// Reads a text file line by line as a stream, holding at most one line (up to a cap) at a time: a
// script of any size starts at once and in little memory. Opened without blocking (a FIFO is refused),
// regular files only. A line may also be read again later by its offset.
//
//     LineReader in;
//     if (!in.Open(path)) fail(in.error());
//     std::string line;
//     for (LineReader::Result r; (r = in.Next(line)) != LineReader::Result::End;) ...
#include <cstddef>
#include <cstdint>
#include <string>

namespace pomelu {

class LineReader {
public:
    enum class Result { Line, TooLong, End, Error };
    static constexpr size_t kDefaultMaxLine = 64 * 1024;

    explicit LineReader(size_t maxLine = kDefaultMaxLine) : maxLine_(maxLine) {}
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False (and error()) when the file cannot be opened or is not a regular file.
    bool Open(const std::string& path);
    // The next line without its '\n' (and '\r'). TooLong: the line passed the cap and was skipped
    // whole; `line` is left empty. Error: a read failed (error()).
    Result Next(std::string& line);
    // The line that starts at `offset` (as lineOffset() gave it), read again.
    Result ReadAt(uint64_t offset, std::string& line);

    int lineNumber() const { return lineNumber_; }       // of the line Next last gave, from 1
    uint64_t lineOffset() const { return lineOffset_; }  // where that line starts in the file
    size_t maxLine() const { return maxLine_; }
    const std::string& error() const { return error_; }

private:
    bool Fill();

    int fd_ = -1;
    size_t maxLine_;
    std::string buffer_;
    size_t pos_ = 0;
    uint64_t bufferOffset_ = 0;  // file offset of buffer_[0]
    bool eof_ = false;
    int lineNumber_ = 0;
    uint64_t lineOffset_ = 0;
    std::string error_;
};

}  // namespace pomelu
