#pragma once
// Linux calls the browser's C library lacks, each answering as an older kernel does, so the callers
// take the fallback they already have (no call here renames anything). Given to the modules that
// need it by app/web/CMakeLists.txt.
#include <cerrno>
#include <fcntl.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
inline int renameat2(int, const char*, int, const char*, unsigned int) {
    errno = ENOSYS;  // "the file system cannot refuse by itself"
    return -1;
}
#endif
