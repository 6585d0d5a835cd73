#pragma once
// Whole-file operations on UTF-8 paths. Nothing throws: each call returns its outcome with an error text
// ("open '/a/b.json': No such file or directory") that callers append to their own log lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/time/DateTime.h"

namespace pomelu {

// Outcome of an operation without a value.
struct IoStatus {
    bool ok = true;
    std::string error;  // empty when ok
    int code = 0;       // the errno of the failure, when the system gave one

    explicit operator bool() const { return ok; }
    static IoStatus Success() { return {}; }
    static IoStatus Failure(std::string message, int code = 0) { return {false, std::move(message), code}; }
};

// Outcome of an operation with a value (`value` is default-constructed on failure).
template <class T>
struct IoResult {
    T value{};
    bool ok = false;
    std::string error;

    explicit operator bool() const { return ok; }
    static IoResult Success(T v) { return {std::move(v), true, {}}; }
    static IoResult Failure(std::string message) { return {T{}, false, std::move(message)}; }
};

// Whether a write also syncs the folder that holds the file. Without it the new content is safe once
// the file exists, but a power cut may still bring back the old file under the name; frequent writes of
// state that is written again soon may skip it.
enum class FolderSync { Yes, No };

IoResult<std::string> ReadAllText(const std::string& path);                  // the bytes as they are
IoStatus WriteAllText(const std::string& path, std::string_view text);        // creates or truncates
// Writes a temporary file next to `path`, syncs it, renames it over `path` and syncs the folder (unless
// told not to). On any failure the old file is left as it was and the temporary file is removed.
IoStatus WriteAllTextAtomic(const std::string& path, std::string_view text, FolderSync folderSync = FolderSync::Yes);

bool Exists(const std::string& path);           // file or folder
bool IsDirectory(const std::string& path);
IoStatus Delete(const std::string& path);       // a file; deleting a missing file succeeds
IoResult<int64_t> Length(const std::string& path);        // bytes of a file
IoResult<DateTime> LastWriteTime(const std::string& path);  // local time of the last change
// Moves or renames a file (across file systems too); an existing target is replaced only if `overwrite`.
IoStatus Move(const std::string& from, const std::string& to, bool overwrite = false);
inline IoStatus Rename(const std::string& from, const std::string& to, bool overwrite = false) {
    return Move(from, to, overwrite);
}
IoStatus EnsureDirectory(const std::string& path);  // creates missing parents; an existing folder is fine

// "a" + "b.json" -> "a/b.json"; an absolute `part` replaces `base`; empty sides are skipped.
std::string JoinPath(std::string_view base, std::string_view part);
template <class... More>
std::string JoinPath(std::string_view base, std::string_view part, const More&... more) {
    return JoinPath(JoinPath(base, part), more...);
}
std::string ParentPath(std::string_view path);  // "a/b/c.json" -> "a/b"; "c.json" -> "."
std::string FileName(std::string_view path);    // "a/b/c.json" -> "c.json"

}  // namespace pomelu
