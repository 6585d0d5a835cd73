#pragma once
// Authored data by resource path ("Data/PetDatabase" -> <resources>/Data/PetDatabase.json), cached.
#include <map>
#include <optional>
#include <string>

#include "platform/data/Json.h"

namespace pomelu {

class Engine;

class Resources {
public:
    explicit Resources(Engine& engine) : engine_(engine) {}

    // The parsed JSON at `path`. Missing: nullopt, nothing logged. Unparsable: nullopt and an error.
    std::optional<Json> Load(const std::string& path);
    // The same, without a copy: points into the cache (valid until ClearCache), nullptr when none.
    const Json* Find(const std::string& path);
    // The text of `<path><ext>` (ext like ".txt"); nullopt when missing.
    std::optional<std::string> LoadText(const std::string& path, const std::string& ext);
    // Whether `<path><ext>` exists.
    bool Exists(const std::string& path, const std::string& ext = ".json");
    // Forgets every cached file (after files on disk changed).
    void ClearCache();

    // Relative, forward slashes, no "..", no empty or control characters. Unsafe paths are logged.
    bool IsSafePath(const std::string& path, const std::string& ext);

private:
    std::string FullPath(const std::string& path, const std::string& ext) const;
    std::optional<std::string> ReadText(const std::string& path, const std::string& ext);  // uncached

    Engine& engine_;
    std::map<std::string, Json> json_;
    std::map<std::string, std::string> text_;
};

}  // namespace pomelu
