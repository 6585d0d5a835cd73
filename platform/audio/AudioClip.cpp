#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace pomelu {

namespace {
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
}  // namespace

namespace {
// The INAM entry of an INFO list of `size` bytes at the stream's position (the stream ends past it).
void ReadInfoTitle(std::ifstream& in, uint32_t size, std::string& title) {
    constexpr uint32_t kMaxList = 4096;  // a title list is small; anything larger is skipped
    if (size < 4 || size > kMaxList) return;
    std::string list(size, '\0');
    if (!in.read(list.data(), size) || list.compare(0, 4, "INFO") != 0) return;
    for (size_t at = 4; at + 8 <= list.size();) {
        const uint32_t len = U32(reinterpret_cast<const unsigned char*>(list.data() + at + 4));
        if (len > list.size() - at - 8) return;
        if (list.compare(at, 4, "INAM") == 0) {
            title.assign(list, at + 8, len);
            title.erase(title.find_last_not_of('\0') + 1);
            return;
        }
        at += 8 + len + (len & 1);
    }
}
}  // namespace

bool ReadWavLength(const std::string& filePath, double& seconds, std::string* title) {
    std::ifstream in(filePath, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return false;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
    uint32_t byteRate = 0;
    // Walk the chunks; a bounded number keeps a damaged file from looping for long.
    for (int i = 0; i < 64; ++i) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) return false;
        uint32_t size = U32(ch + 4);
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            unsigned char fmtData[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmtData), 16)) return false;
            byteRate = U32(fmtData + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(ch, "LIST", 4) == 0 && title) {
            const auto at = in.tellg();
            ReadInfoTitle(in, size, *title);
            in.clear();
            in.seekg(at + std::streamoff(size + (size & 1)));
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (byteRate == 0) return false;
            seconds = static_cast<double>(size) / byteRate;
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

}  // namespace pomelu
