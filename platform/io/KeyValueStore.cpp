/*
 * Holds one ordered JSON object in memory and saves it as a whole. The constructor loads the file
 * once; later reads and edits touch only data_, and edits set dirty_. Flush turns the object into
 * text and clears dirty_ only when the write succeeded, so a failed save can be tried again; the
 * destructor makes a last attempt. Keys go through SanitizeUtf8 both when stored and when looked
 * up, so an ill-formed key still finds its own entry. There is no lock here, so callers on several
 * threads must take turns.
 */
#include "platform/io/KeyValueStore.h"

#include <limits>

#include "platform/text/Utf.h"

namespace pomelu {
namespace {
constexpr const char* TAG = "[KeyValueStore] ";
constexpr int64_t STORE_MAX_BYTES = 4 << 20;
}

KeyValueStore::KeyValueStore(std::string path, Log* log) : path_(std::move(path)), log_(log) { Load(); }

KeyValueStore::~KeyValueStore() {
    if (dirty_) Flush();
}

void KeyValueStore::Warn(const std::string& text) const {
    if (log_) log_->Warning(TAG + text);
}

void KeyValueStore::Load() {
    if (!Exists(path_)) return;
    std::string problem;
    // Through the safe read: a FIFO, a device or a huge file is refused at once and kept aside below.
    auto text = ReadAllText(path_, STORE_MAX_BYTES);
    if (!text) {
        problem = text.error;
    } else {
        // With exceptions off, a syntax error gives a discarded value instead of a throw, which
        // would otherwise leave the constructor through Load.
        auto parsed = nlohmann::ordered_json::parse(text.value, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) problem = "不是有效的 JSON";
        else if (!parsed.is_object()) problem = "顶层不是 JSON 对象";
        else data_ = std::move(parsed);
    }
    if (problem.empty()) return;
    // Moving the bad file aside keeps the next Flush from replacing its only copy. An older
    // ".damaged" file is overwritten, and dirty_ stays false.
    const std::string damaged = path_ + ".damaged";
    auto moved = Move(path_, damaged, /*overwrite=*/true);
    if (moved) Warn("数据文件已损坏, 已另存为 " + damaged + ", 以空数据开始: " + problem);
    else Warn("数据文件已损坏, 以空数据开始: " + problem + "; 无法另存: " + moved.error);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    data_[SanitizeUtf8(key)] = SanitizeUtf8(value);
    dirty_ = true;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = data_.find(SanitizeUtf8(key));
    if (it == data_.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    data_[SanitizeUtf8(key)] = value;
    dirty_ = true;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto it = data_.find(SanitizeUtf8(key));
    if (it == data_.end()) return fallback;
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values: 18446744073709551615 read as int64_t would turn into -1 and pass the range check.
    // Here it exceeds 2147483647 and gives the fallback, while -5 takes the signed branch.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : fallback;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                          : fallback;
    }
    return fallback;
}

bool KeyValueStore::HasKey(std::string_view key) const { return data_.contains(SanitizeUtf8(key)); }

void KeyValueStore::DeleteKey(std::string_view key) {
    // erase returns the number of entries removed, so deleting a missing key causes no needless
    // write.
    if (data_.erase(SanitizeUtf8(key)) > 0) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    if (!data_.empty()) dirty_ = true;
    data_ = nlohmann::ordered_json::object();
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    for (auto it = data_.begin(); it != data_.end(); ++it) keys.push_back(it.key());
    return keys;
}

IoStatus KeyValueStore::Flush() {
    IoStatus status;
    // The destructor calls Flush, and an exception leaving a destructor ends the program, so
    // failures in here become a status.
    try {
        // Values loaded from the file may hold anything; never let a bad byte stop the write.
        const std::string text = data_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        status = EnsureDirectory(ParentPath(path_));
        if (status) status = WriteAllTextAtomic(path_, text);
    } catch (const std::exception& e) {
        status = IoStatus::Failure(e.what());
    }
    if (status) dirty_ = false;
    else if (log_) log_->Error(TAG + std::string("保存失败: ") + status.error);
    return status;
}

}  // namespace pomelu
