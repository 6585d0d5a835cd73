/*
 * Reads, replaces and deletes the save file and reports each result in an outcome struct. Writing
 * and deleting first take a SaveFileLock on a separate lock file, because a write replaces the
 * save itself and a lock on it would stay with the old file. Under the lock a write asks whether
 * it is still wanted, stores the backup, keeps a damaged file under a second name and only then
 * replaces the save. Reading takes no lock, since a reader sees either the old or the new file
 * whole.
 */
#include "persistence/SaveFile.h"

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/Assert.h"
#include "platform/io/Files.h"

namespace pomelu {

namespace {
// Size and modification time are compared as well, since a file system may give a freed inode
// number to a new file.
FileIdentity IdentityOf(const FileStat& st) { return {st.device, st.inode, st.size, st.modifiedNs}; }
}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    const std::optional<FileStat> st = StatPath(path);
    if (!st) return std::nullopt;
    return IdentityOf(*st);
}

std::string SaveLockPath(const std::string& savePath) { return savePath + ".lock"; }
std::string SaveBackupPath(const std::string& savePath) { return savePath + ".bak"; }


// Maps the low-level read status to the one the save manager acts on: after Damaged the file may
// be replaced later, after Unreadable it may not.
SaveReadOutcome ReadSaveFile(const std::string& path, int64_t maxBytes) {
    FileRead read = ReadFileSafe(path, maxBytes);
    SaveReadOutcome out;
    out.error = std::move(read.error);
    if (read.opened)
        out.identity = IdentityOf(read.stat);
    switch (read.status) {
        case ReadStatus::Read:
            out.status = SaveReadStatus::Read;
            out.text = std::move(read.text);
            break;
        case ReadStatus::Missing: out.status = SaveReadStatus::Missing; break;
        case ReadStatus::NotRegular:
        case ReadStatus::TooLarge:
            out.status = SaveReadStatus::Damaged;
            // A file refused before it was opened has no identity yet. It is looked up by path,
            // because a damaged file is only kept if it can be recognised at the next write.
            if (!out.identity) out.identity = IdentifyFile(path);
            if (read.status == ReadStatus::TooLarge) out.error = "存档文件过大: " + out.error;
            break;
        case ReadStatus::Failed: out.status = SaveReadStatus::Unreadable; break;
    }
    return out;
}

// On failure the object still exists, with held() false and the reason in error(), so callers must
// test held() before they touch the save.
SaveFileLock::SaveFileLock(const std::string& savePath, double waitSeconds) {
    const std::string lockPath = SaveLockPath(savePath);
    int fd;
    do fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        code_ = errno;
        error_ = "open '" + lockPath + "': " + std::strerror(code_);
        return;
    }
    // Poll in 10 ms steps: the wait is bounded by attempts, not by reading a clock.
    constexpr double kStep = 0.01;
    // The extra attempt puts a try after the last sleep: 0.5 s gives 50 + 1 = 51 tries with 50
    // sleeps between them.
    int attempts = waitSeconds > 0 ? static_cast<int>(waitSeconds / kStep) + 1 : 1;
    for (int i = 0; i < attempts; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        // Waiting can help only against a lock held elsewhere or an interrupted call; other errors
        // end the loop at once.
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (i + 1 < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Read before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    code_ = err;
    error_ = err == EWOULDBLOCK ? "'" + savePath + "' is being written by another save"
                                : "lock '" + lockPath + "': " + std::strerror(err);
}

// The lock file stays on disk. Deleting it would let one writer lock a new file of that name while
// another still holds the old one.
SaveFileLock::~SaveFileLock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

SaveWriteOutcome WriteSaveFile(const std::string& path, std::string_view text, double lockWaitSeconds,
                               const std::optional<DamagedFile>& damaged, const std::optional<std::string>& backup,
                               const std::function<bool()>& stillWanted, FolderSync folderSync) {
    SaveWriteOutcome out;
    // A save is never written from nothing: an empty text would replace the player's room with no room.
    out.error = "refused: empty save text or path";
    POMELU_FAIL_COND_V(path.empty(), "the save writer needs the save file's path", out);
    POMELU_FAIL_COND_V(text.empty(), "the save writer is given the whole save text, never an empty one", out);
    out.error.clear();
    SaveFileLock lock(path, lockWaitSeconds);
    if (!lock.held()) {
        out.error = lock.error();
        out.errorCode = lock.errorCode();
        return out;
    }
    // Asked after the wait for the lock, because a newer write or a delete may have begun
    // meanwhile.
    if (stillWanted && !stillWanted()) {
        out.ok = true;
        out.superseded = true;
        return out;
    }
    // A failed backup does not stop the save; it is only reported in backupError.
    if (backup) {
        IoStatus kept = WriteAllTextAtomic(SaveBackupPath(path), *backup);
        out.backupWritten = kept.ok;
        out.backupError = kept.error;
    }
    if (damaged && IdentifyFile(path) == damaged->identity) {
        IoStatus moved = IoStatus::Failure("no free name");
        // Tries the plain name, then -2 up to -100. Names already taken are skipped, so copies
        // kept earlier survive.
        for (int n = 1; n <= 100 && !moved; ++n) {
            std::string target = path + damaged->suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
            if (Exists(target)) continue;
            // A second name, not a move: the path keeps a file until the new save replaces it, so a
            // power cut never leaves the backup without a save beside it (which is never restored).
            moved = KeepCopy(path, target);
            if (!moved) out.errorCode = moved.code;
            if (moved) out.movedAside = target;
        }
        // Replacing the damaged file now would destroy its only copy, so the write is given up.
        if (!moved) {
            out.error = "keep damaged save: " + moved.error;
            return out;
        }
    }
    IoStatus written = WriteAllTextAtomic(path, text, folderSync);
    out.ok = written.ok;
    // SaveManager needs this to tell whether a later durable request still has to write an
    // unchanged state.
    out.folderSynced = written.ok && folderSync == FolderSync::Yes;
    out.error = written.error;
    out.errorCode = written.code;
    return out;
}

SaveDeleteOutcome DeleteSaveFile(const std::string& path, double lockWaitSeconds) {
    SaveDeleteOutcome out;
    // A write in flight finishes first; a queued one sees it is no longer wanted once it has the lock.
    SaveFileLock lock(path, lockWaitSeconds);
    if (!lock.held()) {
        out.error = lock.error();
        return out;
    }
    out.existed = Exists(path);
    // If the backup cannot be deleted the save is left as well, so the game stays playable.
    if (IoStatus gone = Delete(SaveBackupPath(path), FolderSync::Yes); !gone) {
        out.error = gone.error;
        return out;
    }
    if (IoStatus gone = Delete(path, FolderSync::Yes); !gone) {
        out.error = gone.error;
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace pomelu
