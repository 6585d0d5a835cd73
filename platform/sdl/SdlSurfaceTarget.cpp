/*
 * Gives SDL's software renderer a surface in main memory to draw into, so frames can be made and
 * read back pixel by pixel with no window. The constructor makes the surface and then a renderer
 * bound to it, and backends handed out afterwards draw through that renderer. Pixel reads look
 * straight into the surface's memory. PNG loading brings a file to the same four-byte layout, so a
 * drawn frame and a stored picture can be compared byte for byte.
 */
#include "platform/sdl/SdlSurfaceTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace pomelu {

SdlSurfaceTarget::SdlSurfaceTarget(int width, int height) {
    // RGBA32 names the byte order in memory (r, g, b, a) on either endianness, which is what lets
    // Pixel copy four raw bytes.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

SdlSurfaceTarget::~SdlSurfaceTarget() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlSurfaceTarget::width() const { return surface_ ? surface_->w : 0; }
int SdlSurfaceTarget::height() const { return surface_ ? surface_->h : 0; }

std::unique_ptr<SdlRenderBackend> SdlSurfaceTarget::MakeBackend(std::shared_ptr<SdlFonts> fonts) const {
    return renderer_ ? std::make_unique<SdlRenderBackend>(renderer_, std::move(fonts)) : nullptr;
}

std::array<uint8_t, 4> SdlSurfaceTarget::Pixel(int x, int y) const {
    std::array<uint8_t, 4> c{};
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
    // Rows are `pitch` bytes apart, which may be more than w * 4, so the row offset can't be
    // computed from the width.
    std::memcpy(c.data(), static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    return c;
}

uint32_t SdlSurfaceTarget::At(int x, int y) const {
    auto p = Pixel(x, y);
    // {255, 128, 0, 255} gives 0xFF8000FF. A point outside the picture gives 0, the same as a
    // fully transparent black pixel.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::array<uint8_t, 4> RgbaImage::Pixel(int x, int y) const {
    std::array<uint8_t, 4> c{};
    if (x < 0 || y < 0 || x >= width || y >= height) return c;
    std::memcpy(c.data(), pixels.data() + (static_cast<size_t>(y) * width + x) * 4, 4);
    return c;
}

std::optional<RgbaImage> LoadPng(const std::string& path, std::string* error) {
    SDL_Surface* png = IMG_Load(path.c_str());
    if (!png) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // The file may decode to a palette or to 24 bits; after this every pixel is four bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    RgbaImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because the surface may pad its rows, while RgbaImage::Pixel expects them
    // packed at width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace pomelu
