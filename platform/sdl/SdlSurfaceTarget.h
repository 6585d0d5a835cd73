#pragma once
// An RGBA picture in memory with SDL's software renderer drawing into it: frames without a display
// (headless screenshots, pixel tests, benchmarks). Also reads PNG files back as RGBA.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace pomelu {

class SdlFonts;
class SdlRenderBackend;

class SdlSurfaceTarget {
public:
    SdlSurfaceTarget(int width, int height);
    ~SdlSurfaceTarget();
    SdlSurfaceTarget(const SdlSurfaceTarget&) = delete;
    SdlSurfaceTarget& operator=(const SdlSurfaceTarget&) = delete;

    // False when SDL could not make the surface or the renderer.
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const;
    int height() const;
    // A backend drawing here; the target must outlive it.
    std::unique_ptr<SdlRenderBackend> MakeBackend(std::shared_ptr<SdlFonts> fonts = nullptr) const;

    // One pixel as drawn: {r, g, b, a}, and the same packed as 0xRRGGBBAA.
    std::array<uint8_t, 4> Pixel(int x, int y) const;
    uint32_t At(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A PNG file's pixels, row by row from the top, four bytes (r, g, b, a) each.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 4> Pixel(int x, int y) const;
};
// nullopt (with SDL's reason in *error) when the file cannot be read as an image.
std::optional<RgbaImage> LoadPng(const std::string& path, std::string* error = nullptr);

}  // namespace pomelu
