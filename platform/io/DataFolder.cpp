/*
 * Picks the per-user data folder from two environment values, falling back to the password
 * database and then to a folder under the working directory, and creates it when asked for the
 * default.
 */
#include "platform/io/DataFolder.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/io/Files.h"

namespace pomelu {
namespace {

constexpr const char* APP_FOLDER = "Pomelu";

bool IsAbsolute(const char* p) { return p && p[0] == '/'; }

std::string HomeFromPasswordDatabase() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 and still leave `found` null when the user has no entry. pw_dir
    // points into `buf`, so it is copied out here.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

}  // namespace

std::string ResolveDataFolder(const char* xdgDataHome, const char* home) {
    // Relative XDG paths are invalid by the base-directory rules and must be ignored.
    if (IsAbsolute(xdgDataHome)) return JoinPath(xdgDataHome, APP_FOLDER);
    std::string h = IsAbsolute(home) ? std::string(home) : HomeFromPasswordDatabase();
    if (h.empty()) return JoinPath(".", "PomeluData");
    return JoinPath(h, ".local/share/Pomelu");
}

std::string DefaultDataFolder(std::string* error) {
    std::string folder = ResolveDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    auto made = EnsureDirectory(folder);
    if (!made && error) *error = made.error;
    return folder;
}

}  // namespace pomelu
