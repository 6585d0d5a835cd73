#include "platform/android/SharedPreferences.h"

#include <sys/stat.h>

#include <array>

#include "platform/io/Files.h"

namespace pomelu {

namespace {
constexpr int64_t PREFERENCES_MAX_BYTES = 4 << 20;

// Size, modification time and inode: an atomic replacement always shows as a new inode.
std::optional<std::array<int64_t, 3>> Stamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::array<int64_t, 3>{static_cast<int64_t>(st.st_size),
                                  static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                                  static_cast<int64_t>(st.st_ino)};
}
}  // namespace

FilePreferences::FilePreferences(std::string path, Log* log) : path_(std::move(path)), log_(log) {}

void FilePreferences::ReloadIfChanged() {
    auto now = Stamp(path_);
    if (now == seen_) return;
    seen_ = now;
    values_ = nlohmann::ordered_json::object();
    if (!now) return;
    // Through the safe read: a FIFO or a link to an endless device in its place costs a log line, no hang.
    auto text = ReadAllText(path_, PREFERENCES_MAX_BYTES);
    if (!text) {
        if (log_) log_->Warning("[SharedPreferences] 无法读取 " + path_ + ": " + text.error);
        return;
    }
    auto parsed = nlohmann::ordered_json::parse(text.value, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (log_) log_->Warning("[SharedPreferences] 偏好文件已损坏，按空文件读取: " + path_);
        return;
    }
    values_ = std::move(parsed);
}

const nlohmann::ordered_json& FilePreferences::Values() {
    ReloadIfChanged();
    return values_;
}

bool FilePreferences::Commit(nlohmann::ordered_json values, std::string* error) {
    IoStatus status = EnsureDirectory(ParentPath(path_));
    if (status) status = WriteAllTextAtomic(path_, values.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
    if (!status) {
        if (error) *error = status.error;
        return false;
    }
    values_ = std::move(values);
    seen_ = Stamp(path_);
    return true;
}

}  // namespace pomelu
