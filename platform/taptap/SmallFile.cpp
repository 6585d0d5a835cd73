#include "platform/taptap/SmallFile.h"

#include <filesystem>
#include <system_error>

namespace pomelu {

IoResult<std::string> ReadSmallFile(const std::string& path, int64_t maxBytes) {
    using R = IoResult<std::string>;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return R::Failure("'" + path + "': 文件不存在");
    if (!std::filesystem::is_regular_file(status)) return R::Failure("'" + path + "': 不是普通文件");
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && static_cast<int64_t>(size) > maxBytes) return R::Failure("'" + path + "': 文件过大");
    return ReadAllText(path);
}

}  // namespace pomelu
