#include "app/lib/WidgetPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/io/Files.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Font.h"

namespace pomelu::app {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

void FillRounded(SDL_Renderer* r, SDL_FRect o, Color c, float rad) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    rad = std::min({rad, o.w / 2, o.h / 2});
    if (rad < 1) {
        SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRectF(r, &o);
        return;
    }
    constexpr int kSteps = 10;
    const SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back({{o.x + o.w / 2, o.y + o.h / 2}, col, {0, 0}});
    const float cx[4] = {o.x + o.w - rad, o.x + rad, o.x + rad, o.x + o.w - rad};
    const float cy[4] = {o.y + rad, o.y + rad, o.y + o.h - rad, o.y + o.h - rad};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            const float a = (corner * 90.0f + 90.0f * i / kSteps) * PI / 180.0f;
            v.push_back({{cx[corner] + rad * std::cos(a), cy[corner] - rad * std::sin(a)}, col, {0, 0}});
        }
    const int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) idx.insert(idx.end(), {0, i, i == n ? 1 : i + 1});
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void DrawSprite(Engine& engine, SDL_Renderer* r, const std::string& name, SDL_FRect box) {
    auto sprite = engine.Service<SpriteLibrary>().Get(name);
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, sprite->width, sprite->height);
    if (!t) return;
    SDL_UpdateTexture(t, nullptr, sprite->pixels.data(), sprite->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    // Whole-pixel steps keep the pixel art even.
    const float k = std::max(1.0f, std::floor(std::min(box.w / sprite->width, box.h / sprite->height)));
    const float w = sprite->width * k, h = sprite->height * k;
    SDL_FRect dst{std::round(box.x + (box.w - w) / 2), std::round(box.y + (box.h - h) / 2), w, h};
    SDL_RenderCopyF(r, t, nullptr, &dst);
    SDL_DestroyTexture(t);
}

void DrawText(Engine& engine, SDL_Renderer* r, const WidgetShape& s, SDL_FRect box, int pixelSize) {
    if (s.text.empty()) return;
    TTF_Font* font = engine.Service<FontLibrary>().Get(pixelSize);
    if (!font) return;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.text.c_str(), SDL_Color{Byte(s.color.r), Byte(s.color.g),
                                                                                Byte(s.color.b), Byte(s.color.a)});
    if (!surf) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
    const float w = static_cast<float>(surf->w), h = static_cast<float>(surf->h);
    SDL_FreeSurface(surf);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const float x = s.align == 0 ? box.x : s.align == 1 ? box.x + (box.w - w) / 2 : box.x + box.w - w;
    SDL_FRect dst{std::round(x), std::round(box.y + (box.h - h) / 2), w, h};
    SDL_RenderCopyF(r, t, nullptr, &dst);
    SDL_DestroyTexture(t);
}

}  // namespace

void DrawWidgetPicture(Engine& engine, SDL_Renderer* renderer, const WidgetPicture& picture, float ox, float oy,
                       float scale) {
    for (const auto& s : picture.shapes) {
        SDL_FRect box{ox + s.rect.x * scale, oy + s.rect.y * scale, s.rect.w * scale, s.rect.h * scale};
        switch (s.kind) {
            case WidgetShape::Kind::Rect: FillRounded(renderer, box, s.color, s.radius * scale); break;
            case WidgetShape::Kind::Sprite: DrawSprite(engine, renderer, s.sprite, box); break;
            case WidgetShape::Kind::Text:
                DrawText(engine, renderer, s, box, std::max(8, static_cast<int>(std::lround(s.pixelSize * scale))));
                break;
        }
    }
}

TextWrapper GameTextWrapper(Engine& engine) {
    Engine* e = &engine;
    return [e](const std::string& text, int size, float width) {
        return e->Service<FontLibrary>().WrapLines(text, size, width);
    };
}

std::string WidgetPetSprite(Engine& engine, const WidgetView& view) {
    return widget_picture::PetSprite(engine.resourcesDir(), view.prefabName, view.animation);
}

bool SdlWidgetPainter::Paint(const WidgetView& view, const std::string& pngPath, std::string* error) {
    const WidgetPicture picture =
        widget_picture::ComposeWidget(view, WidgetPetSprite(engine_, view), GameTextWrapper(engine_));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        if (error) *error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    DrawWidgetPicture(engine_, renderer, picture, 0, 0, 1);
    SDL_RenderPresent(renderer);
    // A reader (the preview, a file browser) never sees half a picture.
    const std::string temp = pngPath + ".tmp-" + std::to_string(::getpid());
    bool ok = EnsureDirectory(ParentPath(pngPath)) && IMG_SavePNG(surface, temp.c_str()) == 0;
    if (!ok && error) *error = SDL_GetError();
    if (ok) {
        IoStatus moved = Rename(temp, pngPath, /*overwrite=*/true);
        ok = moved.ok;
        if (!ok && error) *error = moved.error;
    }
    if (!ok) Delete(temp);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace pomelu::app
