#include "platform/io/Files.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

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
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte; returns 0 or the errno of the failure.
int WriteFully(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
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

void SyncFolder(const std::string& folder) {
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

IoResult<std::string> ReadAllText(const std::string& path) {
    using R = IoResult<std::string>;
    return Guarded<R>([&]() -> R {
        const int fd = OpenRetrying(path.c_str(), O_RDONLY);
        if (fd < 0) return R::Failure(Describe("open", path, errno));
        std::string text;
        struct stat st{};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        while (true) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                const int err = errno;
                ::close(fd);
                return R::Failure(Describe("read", path, err));
            }
            text.append(buf, static_cast<size_t>(n));
        }
        ::close(fd);
        return R::Success(std::move(text));
    });
}

IoStatus WriteAllText(const std::string& path, std::string_view text) {
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return Fail("open", path);
    int err = WriteFully(fd, text);
    const int closeErr = CloseChecked(fd);
    if (err == 0) err = closeErr;
    return err ? Fail("write", path, err) : IoStatus::Success();
}

IoStatus WriteAllTextAtomic(const std::string& path, std::string_view text, FolderSync folderSync) {
    return Guarded<IoStatus>([&]() -> IoStatus {
        const std::string folder = ParentPath(path);
        const std::string base = JoinPath(folder, "." + FileName(path) + ".tmp-" + std::to_string(::getpid()) + "-");
        std::string temp;
        int fd = -1;
        for (int n = 0; n < 100 && fd < 0; ++n) {
            temp = base + std::to_string(n);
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
        if (int err = CloseChecked(fd)) return abandon("close", temp, err);
        if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("replace", path, errno);
        // The rename is the commit point; syncing the folder only makes it durable sooner.
        if (folderSync == FolderSync::Yes) SyncFolder(folder);
        return IoStatus::Success();
    });
}

bool Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

IoStatus Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return IoStatus::Success();
    return Fail("delete", path);
}

IoResult<int64_t> Length(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return IoResult<int64_t>::Failure(Describe("stat", path, errno));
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
    auto t = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec);
    if (!t) return R::Failure(Describe("localtime", path, EOVERFLOW));
    return R::Success(t->AddSeconds(st.st_mtim.tv_nsec / 1e9));
}

IoStatus Move(const std::string& from, const std::string& to, bool overwrite) {
    auto fail = [&](int err) { return IoStatus::Failure(Describe("move", from, err) + " (to '" + to + "')"); };
    return Guarded<IoStatus>([&]() -> IoStatus {
        int rc;
        if (overwrite) {
            rc = ::rename(from.c_str(), to.c_str());
        } else {
            rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
            if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // The file system cannot refuse by itself: check, then rename.
                if (Exists(to)) return fail(EEXIST);
                rc = ::rename(from.c_str(), to.c_str());
            }
        }
        if (rc == 0) return IoStatus::Success();
        if (errno != EXDEV) return fail(errno);
        // Another file system: copy, then remove the source.
        if (IsDirectory(from)) return fail(EXDEV);
        if (!overwrite && Exists(to)) return fail(EEXIST);
        auto text = ReadAllText(from);
        if (!text) return IoStatus::Failure(text.error);
        if (auto written = WriteAllTextAtomic(to, text.value); !written) return written;
        return Delete(from);
    });
}

IoStatus EnsureDirectory(const std::string& path) {
    if (path.empty()) return IoStatus::Failure("create folder '': empty path");
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path), ec);
    if (ec) return IoStatus::Failure("create folder '" + path + "': " + ec.message());
    if (!IsDirectory(path)) return Fail("create folder", path, ENOTDIR);
    return IoStatus::Success();
}

std::string JoinPath(std::string_view base, std::string_view part) {
    if (part.empty()) return std::string(base);
    if (base.empty() || part.front() == '/') return std::string(part);
    std::string out(base);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    if (out.back() != '/') out += '/';
    out += part;
    return out;
}

std::string ParentPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string FileName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace pomelu
