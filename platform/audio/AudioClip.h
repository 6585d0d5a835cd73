#pragma once
// A sound asset: a WAV file under resources/Audio, known by name and length.
#include <memory>
#include <string>

namespace pomelu {

struct AudioClip {
    std::string name;      // "Track_Meadow"
    std::string title;     // what a player sees ("草地漫步"), from the file's INFO list; "" when it has none
    std::string filePath;  // full path of the file
    double length = 0;     // seconds
};

// Reads the length of a PCM WAV file from its header, and its title (INFO/INAM, UTF-8) when one comes
// before the samples; false when it is no readable WAV.
bool ReadWavLength(const std::string& filePath, double& seconds, std::string* title = nullptr);

}  // namespace pomelu
