/*
 * Reads, writes, moves and deletes whole files through POSIX calls and turns errno values into
 * results with a readable message. Reads funnel into ReadFileSafe; content that must survive a
 * power cut goes through WriteAllTextAtomic, which Move and KeepCopy reuse when a rename or hard
 * link cannot do the job. Durability of names comes from SyncDirectory, called after an entry has
 * been added, replaced or removed. No state is kept between calls, but errno is shared by them
 * all, so it has to be saved before another system call can change it.
 */
#include "platform/io/Files.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pomelu {
namespace {

std::string Describe(std::string_view op, const std::string& path, int err) {
    std::string out(op);
    out += " '";
    out += path;
    out += "': ";
    out += std::error_code(err, std::generic_category()).message();
    return out;
}

// The default `err` is read from errno at the moment of the call, so use it directly after the
// failed system call. With a close or unlink in between, save the value first and pass it in.
IoStatus Fail(std::string_view op, const std::string& path, int err = errno) {
    return IoStatus::Failure(Describe(op, path, err), err);
}

// Runs `body`, turning any exception (out of memory, mostly) into a failure of type R.
template <class R, class F>
R Guarded(F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        return R::Failure(e.what());
    } catch (...) {
        return R::Failure("unexpected failure");
    }
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    // O_CLOEXEC keeps the descriptor out of programs started later by exec; an open interrupted by
    // a signal is simply tried again.
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte; returns 0 or the errno of the failure.
int WriteFully(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked. With 10 left and 4 taken, `p` moves on by 4 and
        // the loop goes round for the other 6.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// Closes and reports a late write error (some file systems report them only here).
int CloseChecked(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

// fsync of a folder: some file systems cannot sync one and say so (EINVAL); that is no failure.
int SyncFolderFd(int fd) {
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS) return 0;
    return errno;
}

FileStat StatOf(const struct stat& st) {
    FileStat out;
    out.device = static_cast<uint64_t>(st.st_dev);
    out.inode = static_cast<uint64_t>(st.st_ino);
    out.size = static_cast<int64_t>(st.st_size);
    // The seconds are widened to 64 bits before multiplying: 2 s and 5 ns become 2000000005.
    out.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return out;
}

}  // namespace

std::optional<FileStat> StatPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return StatOf(st);
}

IoStatus SyncDirectory(const std::string& folder) {
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A folder the game may write but not list cannot be opened to sync: the best there is was done.
    if (fd < 0 && errno == EACCES) return IoStatus::Success();
    if (fd < 0) return Fail("open folder", folder);
    // The error is held as a value before close runs, since close may set errno itself.
    const int err = SyncFolderFd(fd);
    ::close(fd);
    return err ? Fail("sync folder", folder, err) : IoStatus::Success();
}

FileRead ReadFileSafe(const std::string& path, int64_t maxBytes) {
    FileRead out;
    // Resets the text but leaves `opened` and `stat` alone, so a failure after the fstat still
    // tells the caller which file was found.
    auto fail = [&](ReadStatus status, std::string error, int code = 0) {
        out.status = status;
        out.error = std::move(error);
        out.code = code;
        out.text.clear();
        return std::move(out);
    };
    try {
        // O_NOCTTY stops a terminal opened by mistake from becoming the controlling terminal of
        // the process.
        const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            const int err = errno;
            switch (err) {
                // ENOENT also comes from a link whose target is gone, so Missing does not prove
                // that the name itself is free.
                case ENOENT: return fail(ReadStatus::Missing, Describe("open", path, err), err);
                case ENXIO:    // a socket
                case ELOOP:    // a loop of links
                case ENOTDIR:  // a parent is a file
                case EISDIR: return fail(ReadStatus::NotRegular, Describe("open", path, err), err);
                default: return fail(ReadStatus::Failed, Describe("open", path, err), err);
            }
        }
        // Closes the descriptor on each way out below, including an exception thrown while the
        // text grows.
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        struct stat st{};
        if (::fstat(fd, &st) != 0) {
            const int err = errno;
            return fail(ReadStatus::Failed, Describe("stat", path, err), err);
        }
        out.opened = true;
        out.stat = StatOf(st);
        if (!S_ISREG(st.st_mode)) {
            const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return fail(ReadStatus::NotRegular, "'" + path + "' 不是普通文件", err);
        }
        auto tooLarge = [&](int64_t size) {
            return fail(ReadStatus::TooLarge,
                        "'" + path + "' 文件过大 (" + std::to_string(size) + " 字节，上限 " + std::to_string(maxBytes) +
                            " 字节)",
                        EFBIG);
        };
        // A negative cap counts as 0, so only an empty file passes and the cast to size_t below
        // cannot wrap.
        if (maxBytes < 0) maxBytes = 0;
        if (st.st_size > maxBytes) return tooLarge(st.st_size);
        // One byte above the cap is enough to notice growth. With a cap of 10 the limit is 11: a
        // file that grows to 20 bytes after the fstat is read up to 11, and the error then names
        // 11 as its size.
        const size_t limit = static_cast<size_t>(maxBytes) + 1;
        std::string text;
        text.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        while (text.size() < limit) {
            // Never asks for more than the limit leaves: with a cap of 100000 the first turn wants
            // 65536 bytes and, if it gets them, the next wants 34465.
            const size_t want = std::min(sizeof buf, limit - text.size());
            const ssize_t n = ::read(fd, buf, want);
            // The end of the file decides, not st_size, so a file that shrank meanwhile gives a
            // shorter text and still counts as read.
            if (n == 0) break;
            if (n < 0) {
                const int err = errno;
                if (err == EINTR) continue;
                return fail(ReadStatus::Failed, Describe("read", path, err), err);
            }
            text.append(buf, static_cast<size_t>(n));
        }
        if (static_cast<int64_t>(text.size()) > maxBytes) return tooLarge(static_cast<int64_t>(text.size()));  // grew
        out.status = ReadStatus::Read;
        out.text = std::move(text);
        return out;
    } catch (const std::exception& e) {  // out of memory, mostly
        return fail(ReadStatus::Failed, "read '" + path + "': " + e.what());
    }
}

IoResult<std::string> ReadAllText(const std::string& path, int64_t maxBytes) {
    FileRead read = ReadFileSafe(path, maxBytes);
    // Only the message is passed on. A caller that must tell a missing file from an unreadable one
    // needs ReadFileSafe and its status.
    if (!read) return IoResult<std::string>::Failure(std::move(read.error));
    return IoResult<std::string>::Success(std::move(read.text));
}

IoStatus WriteAllText(const std::string& path, std::string_view text) {
    // O_TRUNC empties an existing file before the first byte is written, so a failed write leaves
    // it cut short.
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return Fail("open", path);
    int err = WriteFully(fd, text);
    const int closeErr = CloseChecked(fd);
    // The descriptor is closed in either case, but the write error wins because it came first.
    if (err == 0) err = closeErr;
    return err ? Fail("write", path, err) : IoStatus::Success();
}

IoStatus WriteAllTextAtomic(const std::string& path, std::string_view text, FolderSync folderSync) {
    return Guarded<IoStatus>([&]() -> IoStatus {
        const std::string folder = ParentPath(path);
        // The temporary file sits in the target's folder because rename works only within one file
        // system. For "a/b.json" and process 42 the first name tried is "a/.b.json.tmp-42-0".
        const std::string base = JoinPath(folder, "." + FileName(path) + ".tmp-" + std::to_string(::getpid()) + "-");
        std::string temp;
        int fd = -1;
        for (int n = 0; n < 100 && fd < 0; ++n) {
            temp = base + std::to_string(n);
            // O_EXCL refuses a name that exists, so a leftover or another thread's temporary file
            // is not overwritten; the next number is tried, up to 99. Any other error would
            // repeat, so it ends the loop at once.
            fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno != EEXIST) return Fail("create", temp);
        }
        if (fd < 0) return Fail("create", temp, EEXIST);

        auto abandon = [&](std::string_view op, const std::string& what, int err) {
            ::unlink(temp.c_str());
            return Fail(op, what, err);
        };
        if (int err = WriteFully(fd, text)) {
            ::close(fd);
            return abandon("write", temp, err);
        }
        if (::fsync(fd) != 0) {
            const int err = errno;
            ::close(fd);
            return abandon("sync", temp, err);
        }
        // Closing comes before the rename so that a write error reported this late still leaves
        // the old file in place.
        if (int err = CloseChecked(fd)) return abandon("close", temp, err);
        // The one place a game file is renamed into place: the content is on disk before its name is.
        if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("replace", path, errno);
        if (folderSync == FolderSync::No) return IoStatus::Success();
        // The new name is on disk only once the folder is: until then a power cut may bring back the
        // old file, so a write is reported done only after it.
        return SyncDirectory(folder);
    });
}

bool Exists(const std::string& path) {
    struct stat st{};
    // stat follows links, so a link whose target is gone counts as absent.
    return ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

IoStatus Delete(const std::string& path, FolderSync folderSync) {
    // unlink removes the name itself: for a link the target stays, and a folder is refused with an
    // error.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail("delete", path);
    if (folderSync == FolderSync::No) return IoStatus::Success();
    // A missing file may still be an unsynced deletion: sync the folder either way (unless it is gone too).
    IoStatus synced = SyncDirectory(ParentPath(path));
    return synced || synced.code == ENOENT ? IoStatus::Success() : synced;
}

IoResult<int64_t> Length(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return IoResult<int64_t>::Failure(Describe("stat", path, errno));
    // The st_size of a folder is not a length of content, so it is reported as an error.
    if (S_ISDIR(st.st_mode)) return IoResult<int64_t>::Failure(Describe("stat", path, EISDIR));
    return IoResult<int64_t>::Success(static_cast<int64_t>(st.st_size));
}

IoResult<DateTime> LastWriteTime(const std::string& path) {
    using R = IoResult<DateTime>;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return R::Failure(Describe("stat", path, errno));
    std::tm local{};
    const std::time_t seconds = st.st_mtim.tv_sec;
    if (!::localtime_r(&seconds, &local)) return R::Failure(Describe("localtime", path, EOVERFLOW));
    // tm_year counts from 1900 and tm_mon from 0: March 2024 arrives as 124 and 2. A leap second
    // of 60 is lowered to 59.
    auto t = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec);
    if (!t) return R::Failure(Describe("localtime", path, EOVERFLOW));
    // The parts hold whole seconds only, so the fraction is added here: 500000000 ns adds 0.5 s.
    return R::Success(t->AddSeconds(st.st_mtim.tv_nsec / 1e9));
}

IoStatus Move(const std::string& from, const std::string& to, bool overwrite, FolderSync folderSync) {
    auto fail = [&](int err) { return IoStatus::Failure(Describe("move", from, err) + " (to '" + to + "')", err); };
    auto durable = [&]() -> IoStatus {
        if (folderSync == FolderSync::No) return IoStatus::Success();
        const std::string target = ParentPath(to), source = ParentPath(from);
        // The target folder goes first, so the new name is on disk before the loss of the old one
        // is. The other way round, a power cut could leave the file under neither name.
        if (IoStatus st = SyncDirectory(target); !st) return st;
        return source == target ? IoStatus::Success() : SyncDirectory(source);
    };
    return Guarded<IoStatus>([&]() -> IoStatus {
        int rc;
        if (overwrite) {
            rc = ::rename(from.c_str(), to.c_str());
        } else {
            // RENAME_NOREPLACE makes the check for an existing target and the rename a single step
            // in the kernel.
            rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
            // EINVAL can mean that the file system lacks the flag, ENOSYS that the kernel lacks
            // the call.
            if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // The file system cannot refuse by itself: check, then rename.
                if (Exists(to)) return fail(EEXIST);
                rc = ::rename(from.c_str(), to.c_str());
            }
        }
        if (rc == 0) return durable();
        if (errno != EXDEV) return fail(errno);
        // Another file system: copy, then remove the source.
        if (IsDirectory(from)) return fail(EXDEV);
        if (!overwrite && Exists(to)) return fail(EEXIST);
        // The cap here is 1 GiB (1073741824 bytes), held in memory at once; a larger file fails
        // and stays where it was.
        auto text = ReadAllText(from, int64_t{1} << 30);
        if (!text) return IoStatus::Failure(text.error);
        // The copy is complete and synced before the source is deleted, so a failure here still
        // leaves the source. If the deletion fails, both files remain.
        if (auto written = WriteAllTextAtomic(to, text.value); !written) return written;
        if (auto gone = Delete(from); !gone) return gone;
        return durable();
    });
}

IoStatus KeepCopy(const std::string& from, const std::string& to) {
    return Guarded<IoStatus>([&]() -> IoStatus {
        auto fail = [&](int err) { return IoStatus::Failure(Describe("keep", from, err) + " (as '" + to + "')", err); };
        if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) return SyncDirectory(ParentPath(to));
        const int err = errno;
        // These errors mean that a hard link cannot be made here, so a copy is tried. Others, such
        // as EEXIST for a taken name or ENOENT for a missing source, are final.
        if (err != EPERM && err != EXDEV && err != ENOTSUP && err != EMLINK && err != ENOSYS) return fail(err);
        if (Exists(to)) return fail(EEXIST);
        struct stat st{};
        if (::lstat(from.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Move(from, to);  // nothing to copy
        auto text = ReadAllText(from, int64_t{1} << 30);
        if (!text) return IoStatus::Failure(text.error);
        return WriteAllTextAtomic(to, text.value);
    });
}

IoStatus EnsureDirectory(const std::string& path) {
    if (path.empty()) return IoStatus::Failure("create folder '': empty path");
    return Guarded<IoStatus>([&]() -> IoStatus {
        if (IsDirectory(path)) return IoStatus::Success();
        // The missing folders, outermost first; each new one is made durable by syncing its parent.
        std::vector<std::string> missing;
        // Walks up until something exists. For "a/b/c" with only "a" present the list is "a/b/c",
        // "a/b", and the loop below reads it backwards to make "a/b" first.
        for (std::string p = path; !Exists(p); p = ParentPath(p)) {
            missing.push_back(p);
            // "/" and "." are their own parents, so without this stop the walk could go on
            // forever.
            if (p == "/" || p == "." || ParentPath(p) == p) break;
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (::mkdir(it->c_str(), 0777) != 0) {
                if (errno == EEXIST && IsDirectory(*it)) continue;  // made by someone else meanwhile
                return Fail("create folder", *it);
            }
            if (IoStatus st = SyncDirectory(ParentPath(*it)); !st) return st;
        }
        // Reached with an empty list when `path` exists but is a file, which becomes ENOTDIR.
        if (!IsDirectory(path)) return Fail("create folder", path, ENOTDIR);
        return IoStatus::Success();
    });
}

std::string JoinPath(std::string_view base, std::string_view part) {
    if (part.empty()) return std::string(base);
    if (base.empty() || part.front() == '/') return std::string(part);
    std::string out(base);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    // The loop above keeps a lone "/", so "/" and "x" give "/x", while "a//" and "b" give "a/b".
    if (out.back() != '/') out += '/';
    out += part;
    return out;
}

std::string ParentPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // Trailing slashes are gone by now, so "a/b/" gives "a"; both "/x" and "/" give "/".
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string FileName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    // "a/b/" gives "b", but "/" gives an empty name because nothing follows its slash.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace pomelu
