#pragma once
// Android preference files ("SharedPreferences"): typed values by key, kept in memory or in a JSON file.
// A file-backed store rereads its file when another writer changed it and writes atomically, so two
// copies of the game (or a tool) see each other's values.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/Log.h"

namespace pomelu {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // The current values (a JSON object: booleans, integers, floats, strings).
    virtual const nlohmann::ordered_json& Values() = 0;
    // Replaces the values; false (with the reason in `error`) when they could not be kept.
    virtual bool Commit(nlohmann::ordered_json values, std::string* error) = 0;
};

class MemoryPreferences final : public PreferenceStore {
public:
    const nlohmann::ordered_json& Values() override { return values_; }
    bool Commit(nlohmann::ordered_json values, std::string*) override {
        values_ = std::move(values);
        return true;
    }

private:
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

class FilePreferences final : public PreferenceStore {
public:
    // A missing file is empty; a damaged one is logged and read as empty (and left in place until the
    // next commit replaces it).
    FilePreferences(std::string path, Log* log);
    const std::string& path() const { return path_; }
    const nlohmann::ordered_json& Values() override;
    bool Commit(nlohmann::ordered_json values, std::string* error) override;

private:
    void ReloadIfChanged();

    std::string path_;
    Log* log_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    std::optional<std::array<int64_t, 3>> seen_;  // the file as last read
};

}  // namespace pomelu
