/*
 * Picks the data folder from the environment, creates it, and holds a lock file in it so that one
 * process at a time uses the folder. The folder has to exist before the lock is taken, because
 * open creates the file but not its parents.
 */
#include "app/lib/DataDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/io/Files.h"

namespace pomelu::app {

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (std::filesystem::path(xdg) / "Pomelu").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / ".local/share/Pomelu").string();
    return "PomeluData";
}

bool EnsureDataDir(const std::string& dir, std::string* error) {
    // A new folder is made durable too: a power cut must not take it with the save committed to it.
    IoStatus made = EnsureDirectory(dir);
    if (made) return true;
    if (error) *error = made.error;
    return false;
}

DataDirLock::DataDirLock(const std::string& dir) {
    const std::string path = (std::filesystem::path(dir) / "pomelu.lock").string();
    int fd;
    // O_CLOEXEC keeps a child program from inheriting the descriptor and holding the lock after
    // this run ends.
    do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error_ = path + ": " + std::strerror(errno);
        return;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Only EWOULDBLOCK means the lock is taken; errno is read before close can change it.
        elsewhere_ = errno == EWOULDBLOCK;
        error_ = path + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace pomelu::app
