#pragma once
// Whole-file operations on UTF-8 paths. Nothing throws: each call returns its outcome with an error text
// ("open '/a/b.json': No such file or directory") that callers append to their own log lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/time/DateTime.h"

namespace pomelu {

// Outcome of an operation without a value.
struct IoStatus {
    bool ok = true;
    std::string error;  // empty when ok
    int code = 0;       // the errno of the failure, when the system gave one

    explicit operator bool() const { return ok; }
    static IoStatus Success() { return {}; }
    static IoStatus Failure(std::string message, int code = 0) { return {false, std::move(message), code}; }
};

// Outcome of an operation with a value (`value` is default-constructed on failure).
template <class T>
struct IoResult {
    T value{};
    bool ok = false;
    std::string error;

    explicit operator bool() const { return ok; }
    static IoResult Success(T v) { return {std::move(v), true, {}}; }
    static IoResult Failure(std::string message) { return {T{}, false, std::move(message)}; }
};

// Whether a write or move also syncs the folder that holds the file. Without it the new content is
// safe once the file exists, but a power cut may still bring back the old name's file; frequent writes
// of state that is written again soon may skip it.
enum class FolderSync { Yes, No };

constexpr int64_t DEFAULT_READ_MAX_BYTES = 16 << 20;

// What a read of one whole file found.
enum class ReadStatus {
    Read,        // the bytes are in `text`
    Missing,     // no file (or a parent is missing)
    NotRegular,  // a FIFO, a device, a socket, a folder, a loop of links
    TooLarge,    // larger than the cap (or grew past it while being read)
    Failed,      // a permission or I/O error: the file may be fine
};

struct FileStat {
    uint64_t device = 0, inode = 0;
    int64_t size = 0, modifiedNs = 0;
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string error;  // names the file and the reason; empty when read
    int code = 0;       // errno of the failure, when the system gave one
    bool opened = false;
    FileStat stat;      // of the opened file, when `opened`

    explicit operator bool() const { return status == ReadStatus::Read; }
};

// Every read of a game file goes through here: opens without blocking (a FIFO never stalls the caller),
// reads only a regular file (checked on the opened descriptor) and at most `maxBytes` + 1 bytes, so a
// link to an endless device costs no more than the cap.
FileRead ReadFileSafe(const std::string& path, int64_t maxBytes = DEFAULT_READ_MAX_BYTES);
// ReadFileSafe as a plain result: the bytes as they are, or the reason.
IoResult<std::string> ReadAllText(const std::string& path, int64_t maxBytes = DEFAULT_READ_MAX_BYTES);

// Every write of a game file goes through here: writes a temporary file next to `path`, syncs it,
// renames it over `path` and syncs the folder (unless told not to). On any failure the old file is left
// as it was and the temporary file is removed. The folder must exist (EnsureDirectory makes it).
IoStatus WriteAllTextAtomic(const std::string& path, std::string_view text, FolderSync folderSync = FolderSync::Yes);
// Not atomic and not synced: for scratch files outside the game's data only.
IoStatus WriteAllText(const std::string& path, std::string_view text);        // creates or truncates

bool Exists(const std::string& path);           // file or folder
// Device, inode, size and change time of what `path` names (links followed), or none when nothing is there.
std::optional<FileStat> StatPath(const std::string& path);
bool IsDirectory(const std::string& path);
// A file; deleting a missing file succeeds. With FolderSync::Yes the deletion is durable when this returns.
IoStatus Delete(const std::string& path, FolderSync folderSync = FolderSync::No);
IoResult<int64_t> Length(const std::string& path);        // bytes of a file
IoResult<DateTime> LastWriteTime(const std::string& path);  // local time of the last change
// Moves or renames a file that is already complete on disk (across file systems too); an existing target
// is replaced only if `overwrite`. With FolderSync::Yes the move is durable when this returns (both
// folders synced). New content goes through WriteAllTextAtomic instead, which syncs it before renaming.
IoStatus Move(const std::string& from, const std::string& to, bool overwrite = false,
              FolderSync folderSync = FolderSync::Yes);
// Gives the file at `from` a second name `to` (never replacing a file there), durable when this returns;
// `from` keeps its name and its file, so there is no moment with neither. A hard link where the file
// system has them, else a synced copy of a regular file.
IoStatus KeepCopy(const std::string& from, const std::string& to);
// Creates the folder and any missing parents; an existing folder is fine. Each folder it creates is
// made durable (its parent is synced once), so a power cut cannot drop a folder that files were
// committed to.
IoStatus EnsureDirectory(const std::string& path);
// Makes the entries of `folder` (creates, renames, deletes) durable.
IoStatus SyncDirectory(const std::string& folder);

// "a" + "b.json" -> "a/b.json"; an absolute `part` replaces `base`; empty sides are skipped.
std::string JoinPath(std::string_view base, std::string_view part);
template <class... More>
std::string JoinPath(std::string_view base, std::string_view part, const More&... more) {
    return JoinPath(JoinPath(base, part), more...);
}
std::string ParentPath(std::string_view path);  // "a/b/c.json" -> "a/b"; "c.json" -> "."
std::string FileName(std::string_view path);    // "a/b/c.json" -> "c.json"

}  // namespace pomelu
