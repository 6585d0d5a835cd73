#pragma once
// A sound asset: a WAV file under resources/Audio, known by name and length.
#include <memory>
#include <string>

namespace pomelu {

struct AudioClip {
    std::string name;      // "Track_Meadow"
    std::string filePath;  // full path of the file
    double length = 0;     // seconds
};

// Reads the length of a PCM WAV file from its header; false when it is no readable WAV.
bool ReadWavLength(const std::string& filePath, double& seconds);

}  // namespace pomelu
