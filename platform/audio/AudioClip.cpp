#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace pomelu {

namespace {
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
}  // namespace

bool ReadWavLength(const std::string& filePath, double& seconds) {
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
