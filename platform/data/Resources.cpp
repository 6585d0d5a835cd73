/*
 * Turns resource paths into file contents under the engine's resources directory and keeps what it
 * has read in two maps, one of parsed JSON by path and one of text by path plus extension. Find
 * looks in the JSON map, then the text map, then on disk, and Load copies what Find returns. Disk
 * reads go through ReadText, which checks the path before opening a file. Misses and parse
 * failures are not remembered, so the next call tries the file again.
 */
#include "platform/data/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"

namespace pomelu {

namespace {

bool ReadWholeFile(const std::string& file, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(s).str();
    return true;
}

// Compares whole segments with "..", so "a/../b" is refused while "a..b" passes.
bool SafeSegments(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

bool Resources::IsSafePath(const std::string& path, const std::string& ext) {
    bool ok = SafeSegments(path) && ext.find('/') == std::string::npos;
    // The unsigned cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed,
    // from counting as control characters.
    for (char c : path + ext)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) ok = false;
    if (!ok) engine_.log().Warning("[Resources] 不安全的资源路径: " + path + ext);
    return ok;
}

std::string Resources::FullPath(const std::string& path, const std::string& ext) const {
    const std::string& dir = engine_.resourcesDir();
    if (dir.empty()) return path + ext;
    return dir + (dir.back() == '/' ? "" : "/") + path + ext;
}

std::optional<Json> Resources::Load(const std::string& path) {
    if (const Json* j = Find(path)) return *j;
    return std::nullopt;
}

const Json* Resources::Find(const std::string& path) {
    if (auto it = json_.find(path); it != json_.end()) return &it->second;
    std::optional<std::string> text;
    if (auto it = text_.find(path + ".json"); it != text_.end()) text = it->second;
    else text = ReadText(path, ".json");
    if (!text) return nullptr;
    std::string error;
    auto value = ParseJson(*text, &error);
    if (!value) {
        engine_.log().Error("[Resources] JSON 解析失败: " + path + ": " + error);
        return nullptr;
    }
    // Map nodes stay put on later inserts, so pointers handed out earlier remain valid while
    // nested templates load more files.
    return &json_.emplace(path, std::move(*value)).first->second;
}

std::optional<std::string> Resources::LoadText(const std::string& path, const std::string& ext) {
    std::string key = path + ext;
    if (auto it = text_.find(key); it != text_.end()) return it->second;
    auto text = ReadText(path, ext);
    if (!text) return std::nullopt;
    return text_.emplace(key, std::move(*text)).first->second;
}

std::optional<std::string> Resources::ReadText(const std::string& path, const std::string& ext) {
    if (!IsSafePath(path, ext)) return std::nullopt;
    std::string text;
    if (!ReadWholeFile(FullPath(path, ext), text)) return std::nullopt;
    return text;
}

bool Resources::Exists(const std::string& path, const std::string& ext) {
    if (text_.count(path + ext)) return true;
    if (!IsSafePath(path, ext)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(path, ext), ec);
}

// Ends the life of every pointer Find returned, so no TemplateBuilder may still hold unread
// settings from this cache.
void Resources::ClearCache() {
    json_.clear();
    text_.clear();
}

}  // namespace pomelu
