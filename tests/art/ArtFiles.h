#pragma once
// Paths and loaders for the authored art and controllers under resources/.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pomelu::test {

inline std::filesystem::path ResourcesRoot() {
    if (const char* env = std::getenv("POMELU_RESOURCES")) return env;
    return std::filesystem::path(POMELU_SOURCE_DIR) / "resources";
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names (file stems) of the JSON files in resources/<folder>, sorted.
inline std::vector<std::string> JsonNames(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(ResourcesRoot() / folder))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

inline nlohmann::ordered_json ReadJson(const std::filesystem::path& p) {
    return nlohmann::ordered_json::parse(ReadText(p), nullptr, false);
}

}  // namespace pomelu::test
