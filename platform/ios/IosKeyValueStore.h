#pragma once
// The engine's persistent key-value store as the iOS side sees it (the widget reads its record from it):
//   - FileKeyValueStore: one JSON file in the data folder, replaced atomically on every flush
//     (--platform ios-sim: <data>/ios/UserDefaults.json);
//   - MemoryKeyValueStore: keeps values for the run and writes nothing (every other platform, tests).
// IosServices (an engine service) holds the store in use and whether the run stands for an iOS device.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io/Files.h"
#include "platform/io/KeyValueStore.h"

namespace pomelu {

class Engine;

class PersistentKeyValueStore {
public:
    virtual ~PersistentKeyValueStore() = default;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Writes pending changes; a failure keeps them pending.
    virtual IoStatus Flush() = 0;
};

class MemoryKeyValueStore final : public PersistentKeyValueStore {
public:
    void SetString(std::string_view key, std::string_view value) override { values_[std::string(key)] = value; ++sets; }
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
    void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }
    IoStatus Flush() override;

    int sets = 0, flushes = 0;
    std::string failFlush;  // non-empty: every flush fails with this reason (tests)

private:
    std::map<std::string, std::string, std::less<>> values_;
};

class FileKeyValueStore final : public PersistentKeyValueStore {
public:
    FileKeyValueStore(std::string path, Log* log) : store_(std::move(path), log) {}
    void SetString(std::string_view key, std::string_view value) override { store_.SetString(key, value); }
    std::string GetString(std::string_view key, std::string_view fallback = "") const override {
        return store_.GetString(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
    IoStatus Flush() override { return store_.Flush(); }
    const std::string& path() const { return store_.path(); }

private:
    KeyValueStore store_;
};

class IosServices {
public:
    IosServices() : store_(std::make_unique<MemoryKeyValueStore>()) {}
    static IosServices& Of(Engine& engine);

    PersistentKeyValueStore& store() { return *store_; }
    void SetStore(std::unique_ptr<PersistentKeyValueStore> store);
    template <class T> T* StoreAs() { return dynamic_cast<T*>(store_.get()); }

    // Whether the run stands for an iOS device (ios-sim).
    bool isIOS = false;
    // <data>/ios/UserDefaults.json
    static std::string DefaultStorePath(const std::string& dataDir);

private:
    std::unique_ptr<PersistentKeyValueStore> store_;
};

}  // namespace pomelu
