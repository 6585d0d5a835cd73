#pragma once
// Reading the small settings and state files of the account service through the safe read: only regular
// files (a FIFO would block the start, a folder cannot be read) of a sane size; links to such files are
// followed.
#include <cstdint>
#include <string>

#include "platform/io/Files.h"

namespace pomelu {

constexpr int64_t SMALL_FILE_MAX_BYTES = 1 << 20;

// The file's text; a failure (missing, not a regular file, too large, unreadable) gives the reason.
IoResult<std::string> ReadSmallFile(const std::string& path, int64_t maxBytes = SMALL_FILE_MAX_BYTES);

}  // namespace pomelu
