#pragma once
// Writing RGBA pictures as PNG files from any thread (libpng through SDL_image; no renderer involved).
#include <string>

#include "platform/sdl/SdlSurfaceTarget.h"

namespace pomelu {

// The pixels drawn into a target so far.
RgbaImage CopyPixels(const SdlSurfaceTarget& target);
// Encodes the picture and writes it through the atomic file write, so a reader (or a power cut) never
// leaves half a picture. False with the reason in `error`.
bool WritePngAtomically(const RgbaImage& image, const std::string& path, std::string* error);

}  // namespace pomelu
