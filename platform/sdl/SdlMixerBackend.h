#pragma once
// Sound through SDL_mixer: each voice plays on the mixer's music channel (the newest playing voice
// owns it). The device stays open while the backend or any of its voices lives.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace pomelu {

class SdlMixerBackend final : public AudioBackend {
public:
    struct Device;
    // Opens the audio device (shared by every backend of the process). Without a sound device it opens
    // SDL's silent dummy output instead, so music still keeps time, and `silentBecause` tells why;
    // nullptr when not even that opens. The sound library's own complaints stay off the terminal.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* silentBecause = nullptr);
    ~SdlMixerBackend() override;

    std::unique_ptr<AudioVoice> MakeVoice() override;
    bool simulated() const override { return false; }

private:
    explicit SdlMixerBackend(std::shared_ptr<Device> device) : device_(std::move(device)) {}
    std::shared_ptr<Device> device_;
};

}  // namespace pomelu
