#pragma once
// The save file on disk: locked, atomic replacement and keeping a damaged file. Pure file work with no
// engine, so it runs on the worker thread as well as on the main thread.
//
// A write takes "<path>.lock" (an advisory lock shared by every writer of the file, in this process
// or another), optionally moves the current file aside, then replaces the file through a synced
// temporary file and a rename: a crash at any moment leaves the old or the new complete file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Files.h"

namespace pomelu {

struct SaveWriteOutcome {
    bool ok = false;
    std::string error;       // why the write failed (empty when ok)
    std::string movedAside;  // where a damaged file was moved, if one was
    int errorCode = 0;       // errno behind `error`, when known (EWOULDBLOCK: another writer holds the lock)
    bool backupWritten = false;
    std::string backupError;  // the backup could not be written (the save itself may still be)
    bool superseded = false;  // a newer write had begun: this one wrote nothing (ok)
    bool folderSynced = false;  // the replaced file's folder was synced too (durable against a power cut)
};

// Which file a path held when it was looked at: a later rename over the path gives another identity.
struct FileIdentity {
    uint64_t device = 0, inode = 0;
    int64_t size = 0, modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at `path`, or none when there is none.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// A damaged file to keep: moved to its path + suffix before it is replaced, but only while the path
// still holds that very file (so a later write never moves a good save aside).
struct DamagedFile {
    FileIdentity identity;
    std::string suffix;  // ".damaged-yyyyMMdd-HHmmss"
};

// What reading a save file found.
enum class SaveReadStatus {
    Missing,     // no file
    Read,        // the bytes are in `text`
    Damaged,     // not a regular file (a FIFO, a device, a socket, a folder) or larger than the cap
    Unreadable,  // a permission or I/O error: the file may be fine, so it must be left alone
};

struct SaveReadOutcome {
    SaveReadStatus status = SaveReadStatus::Missing;
    std::string text, error;
    std::optional<FileIdentity> identity;  // of the opened file (none when missing)
};

// Reads the file at `path`. Opens without blocking (a FIFO never stalls the caller), checks the opened
// descriptor is a regular file and reads at most `maxBytes` + 1 bytes, so a link to an endless device
// costs no more than the cap.
SaveReadOutcome ReadSaveFile(const std::string& path, int64_t maxBytes);

// "<path>.bak": the last save that loaded cleanly.
std::string SaveBackupPath(const std::string& savePath);

// Holds the write lock of a save file for its lifetime.
class SaveFileLock {
public:
    // Tries to take the lock, polling for up to `waitSeconds` (0: one try).
    SaveFileLock(const std::string& savePath, double waitSeconds);
    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }
    int errorCode() const { return code_; }

private:
    int fd_ = -1;
    int code_ = 0;
    std::string error_;
};

// "<path>.lock"
std::string SaveLockPath(const std::string& savePath);

// Writes `text` as the whole file. With `damaged` given and the path still holding that file, the file
// is first kept under path + suffix ("-2", "-3", ... appended if that name is taken) as a second name,
// synced, so the path holds a file at every moment; if that fails nothing is written. With `backup` given, it is first written atomically to SaveBackupPath.
// Fails when the lock is not free within `lockWaitSeconds`. With `stillWanted` given, it is asked once
// the lock is held: false means a newer write has begun, and nothing is written (ok, superseded).
// With FolderSync::No the new file is complete on disk but its name may still be the old file's after a
// power cut (for frequent writes that are soon followed by another); a moved-aside damaged file and the
// backup are always synced.
SaveWriteOutcome WriteSaveFile(const std::string& path, std::string_view text, double lockWaitSeconds,
                               const std::optional<DamagedFile>& damaged = std::nullopt,
                               const std::optional<std::string>& backup = std::nullopt,
                               const std::function<bool()>& stillWanted = nullptr,
                               FolderSync folderSync = FolderSync::Yes);

struct SaveDeleteOutcome {
    bool ok = false;
    bool existed = false;  // the save was there
    std::string error;
};

// Deletes the save whole, under the write lock: the backup first and that made durable, then the save,
// then the folder synced. A stop at any point leaves either the save (with or without its backup) or
// nothing, never a backup of a deleted game that a later damaged save would bring back.
SaveDeleteOutcome DeleteSaveFile(const std::string& path, double lockWaitSeconds);

}  // namespace pomelu
