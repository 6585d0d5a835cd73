/*
 * Reads small files through LineReader and compares each result, text and offset with what was
 * written. ReadAll drives Next until the end or an error, and the tests look at the list it
 * collects. ReadAt is then checked against the offsets gathered that way, and Open against paths
 * that are not regular files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "platform/io/LineReader.h"
#include "tests/platform/io/TempFolder.h"

namespace pomelu {
namespace {

using R = LineReader::Result;

// The two lists run in step: offsets[i] is the start of lines[i], also for a line that was too
// long.
struct Read {
    std::vector<std::pair<R, std::string>> lines;
    std::vector<uint64_t> offsets;
};

Read ReadAll(LineReader& in) {
    Read out;
    std::string line;
    // End is not recorded. An error is recorded and ends the loop, so a reader that keeps failing
    // cannot make it run forever.
    for (R r; (r = in.Next(line)) != R::End;) {
        out.lines.push_back({r, line});
        out.offsets.push_back(in.lineOffset());
        if (r == R::Error) break;
    }
    return out;
}

// Lines as written, with a cap of 8 bytes: a line past it is skipped whole (also one that spans the
// reader's chunks), the lines around it are read as usual.
TEST(LineReader, ReadsLinesUpToTheCap) {
    test::TempFolder dir;
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<R, std::string>> lines;
    } cases[] = {
        {"empty", "", {}},
        {"no last newline", "ab\ncd", {{R::Line, "ab"}, {R::Line, "cd"}}},
        {"crlf and blank", "ab\r\n\r\ncd\n", {{R::Line, "ab"}, {R::Line, ""}, {R::Line, "cd"}}},
        {"exactly the cap", "12345678\nx\n", {{R::Line, "12345678"}, {R::Line, "x"}}},
        {"over the cap", "a\n123456789\nb\n", {{R::Line, "a"}, {R::TooLong, ""}, {R::Line, "b"}}},
        {"long last line", "a\n" + std::string(300000, 'z'), {{R::Line, "a"}, {R::TooLong, ""}}},
        {"long line across chunks", std::string(200000, 'z') + "\nend\n", {{R::TooLong, ""}, {R::Line, "end"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "lines.txt";
        // The stream is a temporary, so the text is flushed and the file closed before the reader
        // opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        // The line ending does not count towards the cap: "12345678" passes with its newline, nine
        // digits do not.
        LineReader in(8);
        ASSERT_TRUE(in.Open(path)) << in.error();
        EXPECT_EQ(ReadAll(in).lines, c.lines);
    }
}

TEST(LineReader, ReadsALineAgainByItsOffset) {
    test::TempFolder dir;
    const std::string path = dir / "lines.txt";
    std::ofstream(path, std::ios::binary) << "first\nsecond\r\nthird";
    LineReader in;
    ASSERT_TRUE(in.Open(path));
    const Read all = ReadAll(in);
    // "first" and its newline take 6 bytes, "second" with CR and LF takes 8, so the third line
    // starts at 14. The CR counts in the offset though it is stripped from the text.
    ASSERT_EQ(all.offsets, (std::vector<uint64_t>{0, 6, 14}));
    std::string line;
    EXPECT_EQ(in.ReadAt(6, line), R::Line);
    EXPECT_EQ(line, "second");
    EXPECT_EQ(in.ReadAt(14, line), R::Line);
    EXPECT_EQ(line, "third");
    // Still 3 after two more reads: ReadAt does not advance the line count.
    EXPECT_EQ(in.lineNumber(), 3);
}

// A FIFO (which would block a plain open until someone writes) and a folder are refused at once.
TEST(LineReader, RefusesWhatIsNotARegularFile) {
    test::TempFolder dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {fifo, dir.path(), std::string("/dev/zero")}) {
        LineReader in;
        EXPECT_FALSE(in.Open(path)) << path;
        EXPECT_EQ(in.error(), "不是普通文件") << path;
    }
    LineReader missing;
    EXPECT_FALSE(missing.Open(dir / "missing"));
    // For a missing file only some error text is required, not a fixed wording.
    EXPECT_FALSE(missing.error().empty());
}

}  // namespace
}  // namespace pomelu
