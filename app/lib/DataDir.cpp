#include "app/lib/DataDir.h"

#include <cstdlib>
#include <filesystem>

namespace pomelu::app {

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (std::filesystem::path(xdg) / "Pomelu").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / ".local/share/Pomelu").string();
    return "PomeluData";
}

bool EnsureDataDir(const std::string& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    if (error) *error = ec ? ec.message() : "not a folder";
    return false;
}

}  // namespace pomelu::app
