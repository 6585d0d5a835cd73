#include "platform/sdl/SdlPngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <unistd.h>

#include "platform/io/Files.h"

namespace pomelu {

RgbaImage CopyPixels(const SdlSurfaceTarget& target) {
    RgbaImage image;
    image.width = target.width();
    image.height = target.height();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = target.Pixel(x, y);
            std::copy(p.begin(), p.end(), image.pixels.begin() + (static_cast<size_t>(y) * image.width + x) * 4);
        }
    return image;
}

bool WritePngAtomically(const RgbaImage& image, const std::string& path, std::string* error) {
    static std::atomic<int> counter{0};
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (image.width <= 0 || image.height <= 0) return fail("空图片");
    if (IoStatus dir = EnsureDirectory(ParentPath(path)); !dir) return fail(dir.error);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(SDL_GetError());
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const bool saved = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Delete(temp);
        return fail(std::string("PNG 写入失败: ") + IMG_GetError());
    }
    if (IoStatus moved = Rename(temp, path, /*overwrite=*/true); !moved) {
        Delete(temp);
        return fail(moved.error);
    }
    return true;
}

}  // namespace pomelu
