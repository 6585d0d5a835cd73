/*
 * Turns the outcome of a size-limited safe read into either the text or a failure reason.
 */
#include "platform/taptap/SmallFile.h"

namespace pomelu {

IoResult<std::string> ReadSmallFile(const std::string& path, int64_t maxBytes) {
    using R = IoResult<std::string>;
    FileRead read = ReadFileSafe(path, maxBytes);
    // Tested first because this message is built here.
    if (read.status == ReadStatus::Missing) return R::Failure("'" + path + "': 文件不存在");
    if (!read) return R::Failure(std::move(read.error));
    return R::Success(std::move(read.text));
}

}  // namespace pomelu
