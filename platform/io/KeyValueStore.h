#pragma once
// A persistent string/integer store in one JSON file (the desktop "PlayerPrefs").
// Keys keep the order they were first set in. Changes live in memory until Flush, which replaces the
// file atomically; a store that goes away with unsaved changes flushes them.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/Files.h"
#include "platform/io/Log.h"

namespace pomelu {

class KeyValueStore {
public:
    // Loads `path` now. A missing file is an empty store; a file that cannot be read or is not a JSON
    // object is logged as a warning, kept as "<path>.damaged" and the store starts empty.
    explicit KeyValueStore(std::string path, Log* log = nullptr);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Texts are stored as valid UTF-8 (ill-formed bytes become U+FFFD), keys too.
    void SetString(std::string_view key, std::string_view value);
    // The text under `key`, or `fallback` when the key is missing or holds a number.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetInt(std::string_view key, int value);
    // The integer under `key`, or `fallback` when the key is missing or holds anything else.
    int GetInt(std::string_view key, int fallback = 0) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // in stored order

    // Writes the store (creating its folder); on failure logs an error and keeps the changes pending.
    IoStatus Flush();
    bool HasUnsavedChanges() const { return dirty_; }
    const std::string& path() const { return path_; }

private:
    void Load();
    void Warn(const std::string& text) const;

    std::string path_;
    Log* log_;
    nlohmann::ordered_json data_ = nlohmann::ordered_json::object();
    bool dirty_ = false;
};

}  // namespace pomelu
