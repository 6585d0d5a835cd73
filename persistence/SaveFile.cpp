#include "persistence/SaveFile.h"

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Assert.h"
#include "platform/io/Files.h"

namespace pomelu {

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileIdentity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

std::string SaveLockPath(const std::string& savePath) { return savePath + ".lock"; }
std::string SaveBackupPath(const std::string& savePath) { return savePath + ".bak"; }

namespace {

std::string Describe(std::string_view op, const std::string& path, int err) {
    return std::string(op) + " '" + path + "': " + std::strerror(err);
}

}  // namespace

SaveReadOutcome ReadSaveFile(const std::string& path, int64_t maxBytes) {
    SaveReadOutcome out;
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        out.error = Describe("open", path, err);
        switch (err) {
            case ENOENT: out.status = SaveReadStatus::Missing; break;
            case ENXIO:   // a socket
            case ELOOP:   // a loop of links
            case EISDIR:
            case ENOTDIR:
                out.status = SaveReadStatus::Damaged;
                out.identity = IdentifyFile(path);
                break;
            default: out.status = SaveReadStatus::Unreadable; break;
        }
        return out;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.status = SaveReadStatus::Unreadable;
        out.error = Describe("stat", path, errno);
        return out;
    }
    FileIdentity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.identity = id;
    if (!S_ISREG(st.st_mode)) {
        out.status = SaveReadStatus::Damaged;
        out.error = "'" + path + "' 不是普通文件";
        return out;
    }
    auto tooLarge = [&](int64_t size) {
        out.status = SaveReadStatus::Damaged;
        out.error = "存档文件过大 (" + std::to_string(size) + " 字节，上限 " + std::to_string(maxBytes) + " 字节)";
        return out;
    };
    if (st.st_size > maxBytes) return tooLarge(st.st_size);
    const size_t limit = static_cast<size_t>(maxBytes) + 1;
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (text.size() < limit) {
        const size_t want = std::min(sizeof buf, limit - text.size());
        const ssize_t n = ::read(fd, buf, want);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            out.status = SaveReadStatus::Unreadable;
            out.error = Describe("read", path, errno);
            return out;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    if (static_cast<int64_t>(text.size()) > maxBytes) return tooLarge(static_cast<int64_t>(text.size()));  // grew
    out.status = SaveReadStatus::Read;
    out.text = std::move(text);
    return out;
}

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
    int attempts = waitSeconds > 0 ? static_cast<int>(waitSeconds / kStep) + 1 : 1;
    for (int i = 0; i < attempts; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (i + 1 < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const int err = errno;
    ::close(fd);
    code_ = err;
    error_ = err == EWOULDBLOCK ? "'" + savePath + "' is being written by another save"
                                : "lock '" + lockPath + "': " + std::strerror(err);
}

SaveFileLock::~SaveFileLock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

SaveWriteOutcome WriteSaveFile(const std::string& path, std::string_view text, double lockWaitSeconds,
                               const std::optional<DamagedFile>& damaged, const std::optional<std::string>& backup,
                               const std::function<bool()>& stillWanted) {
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
    if (stillWanted && !stillWanted()) {
        out.ok = true;
        out.superseded = true;
        return out;
    }
    if (backup) {
        IoStatus kept = WriteAllTextAtomic(SaveBackupPath(path), *backup);
        out.backupWritten = kept.ok;
        out.backupError = kept.error;
    }
    if (damaged && IdentifyFile(path) == damaged->identity) {
        IoStatus moved = IoStatus::Failure("no free name");
        for (int n = 1; n <= 100 && !moved; ++n) {
            std::string target = path + damaged->suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
            if (Exists(target)) continue;
            moved = Move(path, target, /*overwrite=*/false);
            if (!moved) out.errorCode = moved.code;
            if (moved) out.movedAside = target;
        }
        if (!moved) {
            out.error = "keep damaged save: " + moved.error;
            return out;
        }
    }
    IoStatus written = WriteAllTextAtomic(path, text);
    out.ok = written.ok;
    out.error = written.error;
    out.errorCode = written.code;
    return out;
}

}  // namespace pomelu
