/*
 * Runs the file helpers against a real temporary folder and checks both the result they return and
 * what is left on disk. Each FilesTest case gets its own folder from the fixture, so a full
 * listing of it can show that no temporary file stayed behind. Failures are provoked with real
 * obstacles: missing parents, a folder where a file should go, a lowered file-size limit, a FIFO
 * and a second file system. The path helpers at the end are checked as plain string functions from
 * a table.
 */
#include "platform/io/Files.h"

#include <csignal>
#include <ctime>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/platform/io/TempFolder.h"

namespace pomelu {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FilesTest : public ::testing::Test {
protected:
    TempFolder dir;
};

TEST_F(FilesTest, WriteThenReadGivesTheSameBytes) {
    // The explicit length 11 keeps the NUL inside the text (3 + 1 + 6 + 1 bytes); without it the
    // string would end after "nul". The 200000-byte text checks content far longer than the
    // others.
    const std::string texts[] = {"", "plain", "小白的存档 🐱\n", std::string("nul\0inside\xFF", 11),
                                 std::string(200000, 'x')};
    for (const auto& text : texts) {
        ASSERT_TRUE(WriteAllText(dir / "a.txt", text));
        auto read = ReadAllText(dir / "a.txt");
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(read.value, text);
        EXPECT_TRUE(read.error.empty());
    }
}

TEST_F(FilesTest, WriteReplacesLongerContent) {
    ASSERT_TRUE(WriteAllText(dir / "a.txt", "a much longer first text"));
    // 5 bytes over 24: if the old content were not cut off, its last 19 bytes would still follow
    // "short".
    ASSERT_TRUE(WriteAllText(dir / "a.txt", "short"));
    EXPECT_EQ(ReadAllText(dir / "a.txt").value, "short");
}

TEST_F(FilesTest, FailuresNameTheOperationPathAndReason) {
    auto missing = ReadAllText(dir / "missing.json");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.value, "");
    EXPECT_THAT(missing.error, HasSubstr(dir / "missing.json"));
    EXPECT_THAT(missing.error, HasSubstr("No such file or directory"));

    EXPECT_FALSE(ReadAllText(dir.path()));  // a folder is not a file
    auto noFolder = WriteAllText(dir / "no/such/folder.txt", "x");
    EXPECT_FALSE(noFolder);
    EXPECT_THAT(noFolder.error, HasSubstr("no/such/folder.txt"));
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    const std::string path = dir / "save.json";
    ASSERT_TRUE(WriteAllTextAtomic(path, "{\"v\": 1}"));
    ASSERT_TRUE(WriteAllTextAtomic(path, "{\"v\": 2}"));
    EXPECT_EQ(ReadAllText(path).value, "{\"v\": 2}");
    EXPECT_THAT(dir.Entries(), ElementsAre("save.json"));
}

TEST_F(FilesTest, AtomicWriteThatCannotReplaceKeepsTheTargetAndCleansUp) {
    const std::string target = dir / "save.json";
    // A rename cannot put a file over a folder, so the write fails although the parent folder is
    // writable. The listing below then shows that the new content left no temporary file beside
    // the target.
    ASSERT_TRUE(EnsureDirectory(target + "/inside"));  // a non-empty folder where the file should go
    auto status = WriteAllTextAtomic(target, "new");
    EXPECT_FALSE(status);
    EXPECT_THAT(status.error, HasSubstr(target));
    EXPECT_TRUE(IsDirectory(target + "/inside"));
    EXPECT_THAT(dir.Entries(), ElementsAre("save.json"));

    // Here the parent folder itself is missing; the atomic write must fail and not create it.
    EXPECT_FALSE(WriteAllTextAtomic(dir / "missing/save.json", "new"));
    EXPECT_THAT(dir.Entries(), ElementsAre("save.json"));
}

// A write that fails halfway (here: the file-size limit) must leave the old file whole.
TEST_F(FilesTest, AtomicWriteThatFailsMidwayKeepsTheOldFile) {
    const std::string path = dir / "save.json";
    const std::string old(4096, 'o');
    ASSERT_TRUE(WriteAllText(path, old));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
    // EFBIG, whose system text is the "File too large" expected below.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the saved value can be set again without privileges. 1024
    // is less than the 8192 bytes to be written, so the failure comes after the write has begun.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto status = WriteAllTextAtomic(path, std::string(8192, 'n'));
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks; otherwise later tests that write more than 1024 bytes would fail too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(status);
    EXPECT_THAT(status.error, HasSubstr("File too large"));
    EXPECT_EQ(ReadAllText(path).value, old);
    EXPECT_THAT(dir.Entries(), ElementsAre("save.json"));
}

TEST_F(FilesTest, ExistsDeleteAndLength) {
    const std::string file = dir / "f.bin";
    EXPECT_FALSE(Exists(file));
    // Delete counts a missing file as success, so callers need not ask Exists first.
    EXPECT_TRUE(Delete(file));  // nothing to delete is fine
    ASSERT_TRUE(WriteAllText(file, "12345"));
    EXPECT_TRUE(Exists(file));
    EXPECT_FALSE(IsDirectory(file));
    EXPECT_TRUE(Exists(dir.path()));
    EXPECT_TRUE(IsDirectory(dir.path()));

    auto len = Length(file);
    ASSERT_TRUE(len);
    EXPECT_EQ(len.value, 5);
    // Length fails for a folder as well as for a missing name; neither is reported as a length of
    // 0.
    EXPECT_FALSE(Length(dir.path()));
    EXPECT_FALSE(Length(dir / "missing"));

    EXPECT_TRUE(Delete(file));
    EXPECT_FALSE(Exists(file));
    EXPECT_FALSE(Delete(dir.path()));  // folders are not deleted by Delete
    EXPECT_TRUE(IsDirectory(dir.path()));
}

TEST_F(FilesTest, LastWriteTimeIsLocalTime) {
    const std::string file = dir / "f.txt";
    ASSERT_TRUE(WriteAllText(file, "x"));
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 1;  // February
    local.tm_mday = 29;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 7;
    // Lets mktime work out whether daylight saving time applies on that date in the machine's time
    // zone, so the expected 13:45:07 holds in any zone.
    local.tm_isdst = -1;
    // The first entry is the access time, the second the modification time. Only the second has
    // the extra 500000000 ns, so the 7.5 seconds expected below must come from the modification
    // time; the stamp text shows whole seconds, 07.
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    auto t = LastWriteTime(file);
    ASSERT_TRUE(t) << t.error;
    EXPECT_EQ(t.value.ToStamp(), "2024-02-29 13:45:07");
    EXPECT_EQ(t.value, DateTime::FromParts(2024, 2, 29, 13, 45, 7.5));
    EXPECT_FALSE(LastWriteTime(dir / "missing"));
}

TEST_F(FilesTest, MoveRenamesAndRefusesToClobberUnlessAsked) {
    const std::string a = dir / "a.txt", b = dir / "b.txt";
    ASSERT_TRUE(WriteAllText(a, "A"));
    ASSERT_TRUE(Move(a, b));
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(ReadAllText(b).value, "A");

    ASSERT_TRUE(WriteAllText(a, "A2"));
    // Without the overwrite flag an existing target refuses the move, and both files must keep
    // their content: "A2" at the source, "A" at the target.
    auto refused = Move(a, b);
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.error, HasSubstr(b));
    EXPECT_EQ(ReadAllText(a).value, "A2");
    EXPECT_EQ(ReadAllText(b).value, "A");

    ASSERT_TRUE(Move(a, b, /*overwrite=*/true));
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(ReadAllText(b).value, "A2");

    // A failed move from a missing source must not leave an empty target behind.
    EXPECT_FALSE(Move(dir / "missing", dir / "c.txt"));
    EXPECT_FALSE(Exists(dir / "c.txt"));
}

TEST_F(FilesTest, MoveAcrossFileSystemsCopiesThenRemoves) {
    if (!IsDirectory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
    TempFolder other("/dev/shm");
    struct stat here{}, there{};
    ASSERT_EQ(stat(dir.path().c_str(), &here), 0);
    ASSERT_EQ(stat(other.path().c_str(), &there), 0);
    // A plain rename fails between file systems, which is the case wanted here. With equal device
    // numbers the rename would simply work and the test would prove nothing, so it is skipped.
    if (here.st_dev == there.st_dev) GTEST_SKIP() << "same file system";

    ASSERT_TRUE(WriteAllText(dir / "a.txt", "跨设备"));
    auto moved = Move(dir / "a.txt", other / "a.txt");
    ASSERT_TRUE(moved) << moved.error;
    EXPECT_FALSE(Exists(dir / "a.txt"));
    EXPECT_EQ(ReadAllText(other / "a.txt").value, "跨设备");

    ASSERT_TRUE(WriteAllText(dir / "a.txt", "second"));
    // The refusal to overwrite must hold on this path too, and the source must survive it.
    EXPECT_FALSE(Move(dir / "a.txt", other / "a.txt"));
    EXPECT_EQ(ReadAllText(other / "a.txt").value, "跨设备");
    EXPECT_TRUE(Exists(dir / "a.txt"));
}

TEST_F(FilesTest, SafeReadRefusesWhatIsNotASmallRegularFile) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    // With the cap of 4096 used below, 5000 bytes are too many while exactly 4096 still fit, so
    // the cap is inclusive. The error for the large file has to state its size.
    ASSERT_TRUE(WriteAllText(dir / "big", std::string(5000, 'x')));
    ASSERT_TRUE(WriteAllText(dir / "fits", std::string(4096, 'x')));
    ASSERT_TRUE(EnsureDirectory(dir / "folder"));
    struct Case {
        std::string name;
        ReadStatus status;
        std::string inError;
    };
    const Case cases[] = {
        {"fifo", ReadStatus::NotRegular, "不是普通文件"},  // must not wait for a writer
        {"zero", ReadStatus::NotRegular, "不是普通文件"},  // must not read forever
        {"big", ReadStatus::TooLarge, "5000"},
        {"folder", ReadStatus::NotRegular, "folder"},
        {"missing", ReadStatus::Missing, "No such file"},
        {"fits", ReadStatus::Read, ""},
    };
    for (const auto& c : cases) {
        FileRead read = ReadFileSafe(dir / c.name, 4096);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_THAT(read.error, HasSubstr(c.inError)) << c.name;
        // For a missing file the table checks only the reason; the other failures must also give
        // the full path.
        if (c.status != ReadStatus::Read && c.status != ReadStatus::Missing)
            EXPECT_THAT(read.error, HasSubstr(dir / c.name)) << "the error names the file: " << read.error;
        EXPECT_EQ(read.text.size(), c.status == ReadStatus::Read ? 4096u : 0u) << c.name;
        // The plain read with the same cap must agree with the safe one: of these six names it
        // succeeds for "fits" alone.
        auto plain = ReadAllText(dir / c.name, 4096);
        EXPECT_EQ(bool(plain), c.status == ReadStatus::Read) << c.name;
    }
}

TEST_F(FilesTest, AtomicWriteWithoutFolderSyncStillReplaces) {
    const std::string path = dir / "need.json";
    ASSERT_TRUE(WriteAllTextAtomic(path, "1", FolderSync::No));
    ASSERT_TRUE(WriteAllTextAtomic(path, "2", FolderSync::No));
    EXPECT_EQ(ReadAllText(path).value, "2");
    // One entry in the folder means that no temporary file remains, even when the folder sync is
    // left out.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Keeping a file under a second name never leaves a moment without the first: both names hold it after,
// an existing target is never replaced.
TEST_F(FilesTest, KeepCopyLeavesTheFileWhereItWas) {
    const std::string path = dir / "save.json", kept = dir / "save.json.damaged-1";
    ASSERT_TRUE(WriteAllText(path, "{ damaged"));
    ASSERT_TRUE(KeepCopy(path, kept));
    EXPECT_EQ(ReadAllText(path).value, "{ damaged");
    EXPECT_EQ(ReadAllText(kept).value, "{ damaged");
    // The atomic write puts a new file under the first name. A write in place could change the
    // kept content as well if both names led to the same file.
    ASSERT_TRUE(WriteAllTextAtomic(path, "{}"));  // the new save replaces only the first name
    EXPECT_EQ(ReadAllText(kept).value, "{ damaged");
    auto taken = KeepCopy(path, kept);
    EXPECT_FALSE(taken);
    // The code lets a caller tell a name already taken from other failures, for example to try
    // another name.
    EXPECT_EQ(taken.code, EEXIST);
    EXPECT_EQ(ReadAllText(kept).value, "{ damaged");
}

TEST_F(FilesTest, EnsureDirectory) {
    EXPECT_TRUE(EnsureDirectory(dir / "x/y/z"));
    EXPECT_TRUE(IsDirectory(dir / "x/y/z"));
    EXPECT_TRUE(EnsureDirectory(dir / "x/y/z"));  // already there
    ASSERT_TRUE(WriteAllText(dir / "file", ""));
    // An existing plain file does not count as the folder, and nothing can be created below it
    // either.
    EXPECT_FALSE(EnsureDirectory(dir / "file"));
    EXPECT_FALSE(EnsureDirectory(dir / "file/sub"));
    EXPECT_FALSE(EnsureDirectory(""));
}

TEST(Paths, JoinParentAndName) {
    struct Case {
        std::string actual, expected;
    };
    // The calls run while the table is built. Cases to keep in mind: an absolute second part
    // replaces the first, a trailing slash is ignored so that "a/b/" has parent "a" and name "b",
    // and a bare name has the parent ".".
    const Case cases[] = {
        {JoinPath("data", "save.json"), "data/save.json"},
        {JoinPath("data/", "save.json"), "data/save.json"},
        {JoinPath("data//", "save.json"), "data/save.json"},
        {JoinPath("/", "save.json"), "/save.json"},
        {JoinPath("", "save.json"), "save.json"},
        {JoinPath("data", ""), "data"},
        {JoinPath("data", "/abs/save.json"), "/abs/save.json"},
        {JoinPath("数据", "存档", "save.json"), "数据/存档/save.json"},
        {ParentPath("a/b/c.json"), "a/b"},
        {ParentPath("a/b/"), "a"},
        {ParentPath("c.json"), "."},
        {ParentPath("/c.json"), "/"},
        {FileName("a/b/c.json"), "c.json"},
        {FileName("c.json"), "c.json"},
        {FileName("a/b/"), "b"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
}  // namespace pomelu
