/*
 * Copies the pixels of a drawn target into a plain RGBA picture, and turns such a picture into a
 * PNG on disk. The encoder writes through a small SDL stream into a string in memory, and the
 * finished string goes to the atomic file write. An encoding failure therefore leaves the file at
 * the target path as it was.
 */
#include "platform/sdl/SdlPngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/io/Files.h"

namespace pomelu {

RgbaImage CopyPixels(const SdlSurfaceTarget& target) {
    RgbaImage image;
    image.width = target.width();
    image.height = target.height();
    // Four bytes a pixel, rows packed without padding: in a picture 10 wide, pixel (3, 2) starts
    // at byte (2 * 10 + 3) * 4 = 92.
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = target.Pixel(x, y);
            std::copy(p.begin(), p.end(), image.pixels.begin() + (static_cast<size_t>(y) * image.width + x) * 4);
        }
    return image;
}

namespace {

// An SDL stream that appends everything written to it to a string.
SDL_RWops* StringWriter(std::string* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream borrows the string, which must outlive it; closing frees just the stream.
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only asking where the end is (libpng never seeks back).
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        // Writes append, so the current position and the end are the same place.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return static_cast<Sint64>(text->size());
        return SDL_SetError("seek not supported");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* ptr, size_t size, size_t num) -> size_t {
        try {
            static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(ptr), size * num);
        } catch (...) {
            // An exception must not cross the C library's frames; a count of 0 reports a failed
            // write instead.
            return 0;
        }
        return num;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool WritePngAtomically(const RgbaImage& image, const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (image.width <= 0 || image.height <= 0) return fail("空图片");
    if (IoStatus dir = EnsureDirectory(ParentPath(path)); !dir) return fail(dir.error);
    // The surface borrows the picture's pixels without copying them, so it is freed while the
    // picture still lives.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(SDL_GetError());
    // Encoded in memory, then written like every other file of the game: synced before it is renamed in.
    std::string png;
    SDL_RWops* out = StringWriter(&png);
    const bool encoded = out && IMG_SavePNG_RW(surface, out, /*freedst=*/1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) return fail(std::string("PNG 编码失败: ") + IMG_GetError());
    if (IoStatus written = WriteAllTextAtomic(path, png); !written) return fail(written.error);
    return true;
}

}  // namespace pomelu
