/*
 * Settles on one resources folder by trying the sources in order of how explicit they are. A flag
 * or variable that is set decides the result alone, even when its folder is missing; only without
 * them does the search climb from the program's folder.
 */
#include "app/lib/ResourcesDir.h"

namespace pomelu::app {

namespace {
// Counts the steps above the program's own folder, so up to five folders are tried.
constexpr int kLevelsUp = 4;  // build/app/pomelu -> the checkout holding resources/, with room to spare

bool IsDir(const std::filesystem::path& p) {
    // The error_code overload does not throw; a path that cannot be examined counts as no folder.
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}
}  // namespace

std::string FindResourcesDir(const std::string& fromFlag, const char* fromEnv, const std::filesystem::path& program,
                             std::string* error) {
    auto given = [&](const std::string& dir, const char* how) -> std::string {
        if (IsDir(dir)) return dir;
        if (error) *error = std::string(how) + " 指定的资源目录不存在: " + dir;
        return {};
    };
    if (!fromFlag.empty()) return given(fromFlag, "--resources");
    if (fromEnv && *fromEnv) return given(fromEnv, "POMELU_RESOURCES");
    std::error_code ec;
    std::filesystem::path dir = program.empty() ? std::filesystem::path() : program.parent_path();
    if (!dir.empty() && dir.is_relative()) dir = std::filesystem::absolute(dir, ec);
    for (int i = 0; i <= kLevelsUp && !dir.empty(); ++i) {
        auto candidate = dir / "resources";
        if (IsDir(candidate / "Scenes")) return candidate.lexically_normal().string();
        // A root folder is its own parent, so the climb ends there.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    if (error)
        *error = "找不到资源目录 resources/（在程序旁或其上层目录）；用 --resources DIR 或环境变量 POMELU_RESOURCES 指定";
    return {};
}

std::filesystem::path ProgramPath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

}  // namespace pomelu::app
