#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/OutlineMask.h"
#include "platform/render/Shader.h"
#include "platform/sdl/SdlFonts.h"

namespace pomelu {

namespace {

constexpr int64_t kTextFrames = 300;  // a text texture unused this many frames goes

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

void LogError(const std::string& text) {
    if (Engine* e = Engine::Current()) e->log().Error(text);
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, const uint8_t* rgba) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        LogError(std::string("[Render] 无法创建纹理: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);  // pixel art stays crisp
    return tex;
}

bool IsOutlineOn(const Material* m) {
    return m && m->shader() && m->shader()->name() == Shader::PIXEL_OUTLINE && m->GetFloat("_IsSelected") >= 0.5f &&
           std::lround(m->GetFloat("_OutlineSize")) > 0;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [k, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : outlines_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
}

int SdlRenderBackend::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Texture* SdlRenderBackend::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
    auto& entry = textures_[sprite.get()];
    if (entry.texture && entry.sprite.lock() == sprite) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);  // the address was reused by another sprite
    entry.sprite = sprite;
    entry.texture = MakeTexture(renderer_, sprite->width, sprite->height, sprite->pixels.data());
    entry.opaque = true;
    for (size_t i = 3; i < sprite->pixels.size(); i += 4)
        if (sprite->pixels[i] != 255) {
            entry.opaque = false;
            break;
        }
    return entry.texture;
}

void SdlRenderBackend::SetBlend(const std::shared_ptr<const Sprite>& sprite, SDL_Texture* tex, float alpha) {
    auto it = textures_.find(sprite.get());
    bool opaque = it != textures_.end() && it->second.opaque && Byte(alpha) == 255;
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderBackend::OutlineFor(const std::shared_ptr<const Sprite>& sprite, int size, float cutoff) {
    OutlineKey key{sprite.get(), size, static_cast<int>(std::lround(cutoff * 1000))};
    auto& entry = outlines_[key];
    if (entry.texture && entry.sprite.lock() == sprite) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    OutlineMask mask = ComputeOutlineMask(*sprite, static_cast<float>(size), cutoff);
    std::vector<uint8_t> rgba(mask.cells.size() * 4, 0);
    for (size_t i = 0; i < mask.cells.size(); ++i)
        if (mask.cells[i]) rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = 255;
    entry.sprite = sprite;
    entry.texture = MakeTexture(renderer_, mask.width, mask.height, rgba.data());
    return entry.texture;
}

void SdlRenderBackend::DropStale() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.sprite.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = outlines_.begin(); it != outlines_.end();) {
        if (it->second.sprite.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = outlines_.erase(it);
        } else {
            ++it;
        }
    }
    // Text not drawn for a while goes.
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

const SdlRenderBackend::CachedText* SdlRenderBackend::TextFor(const std::string& line, int pixelSize) {
    TTF_Font* font = fonts_ ? fonts_->Get(pixelSize) : nullptr;
    if (!font) return nullptr;
    std::string key = std::to_string(pixelSize) + '\x1f' + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
        int sw = surf->w, sh = surf->h;
        SDL_FreeSurface(surf);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(key, CachedText{t, sw, sh, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

const SdlRenderBackend::CachedText* SdlRenderBackend::ColouredTextFor(const std::string& line, int pixelSize,
                                                                      Color colour) {
    if (!fonts_ || !fonts_->HasEmoji(line, pixelSize)) return nullptr;
    const uint32_t rgba = (uint32_t(Byte(colour.r)) << 24) | (uint32_t(Byte(colour.g)) << 16) |
                          (uint32_t(Byte(colour.b)) << 8) | 255u;
    std::string key = std::to_string(pixelSize) + '\x1e' + std::to_string(rgba) + '\x1f' + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* surf = fonts_->RenderLineWithEmoji(line, pixelSize, rgba);
        if (!surf) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
        int sw = surf->w, sh = surf->h;
        SDL_FreeSurface(surf);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(key, CachedText{t, sw, sh, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void SdlRenderBackend::FillRounded(const ScreenItem& item) {
    // A fan around the centre through the four corner arcs.
    constexpr int kSteps = 8;
    const Rect& o = item.rect;
    const float rad = item.radius;
    const SDL_Color col{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back({{o.x + o.w / 2, o.y + o.h / 2}, col, {0, 0}});
    const float cx[4] = {o.x + o.w - rad, o.x + rad, o.x + rad, o.x + o.w - rad};
    const float cy[4] = {o.y + rad, o.y + rad, o.y + o.h - rad, o.y + o.h - rad};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            float a = (corner * 90.0f + 90.0f * i / kSteps) * PI / 180.0f;
            v.push_back({{cx[corner] + rad * std::cos(a), cy[corner] - rad * std::sin(a)}, col, {0, 0}});
        }
    int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i == n ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderBackend::DrawScreenItem(const ScreenItem& item) {
    const Rect& o = item.rect;
    const Color& c = item.color;
    switch (item.kind) {
    case ScreenItem::Kind::Rect:
        if (c.a <= 0 || o.w <= 0 || o.h <= 0) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (item.radius < 1) {
            SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
            SDL_FRect fr{o.x, o.y, o.w, o.h};
            SDL_RenderFillRectF(renderer_, &fr);
        } else {
            FillRounded(item);
        }
        return;
    case ScreenItem::Kind::Sprite: {
        if (!item.sprite || item.sprite->width <= 0 || item.sprite->height <= 0) return;
        SDL_Texture* t = TextureFor(item.sprite);
        if (!t) return;
        SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(t, Byte(c.a));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FRect dst{o.x, o.y, o.w, o.h};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        return;
    }
    case ScreenItem::Kind::TextRun: {
        if (c.a <= 0 || item.text.empty()) return;
        // Lines with colour emoji come in their own colours; the others are white, tinted here.
        const CachedText* coloured = ColouredTextFor(item.text, item.pixelSize, c);
        const CachedText* text = coloured ? coloured : TextFor(item.text, item.pixelSize);
        if (!text) return;
        const float w = static_cast<float>(text->w), h = static_cast<float>(text->h);
        float x = item.align == 0 ? o.x : item.align == 1 ? o.x + (o.w - w) / 2 : o.x + o.w - w;
        if (coloured) SDL_SetTextureColorMod(text->texture, 255, 255, 255);
        else SDL_SetTextureColorMod(text->texture, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(text->texture, Byte(c.a));
        // Whole pixels keep the glyphs crisp.
        SDL_FRect dst{std::round(x), std::round(o.y + (o.h - h) / 2), w, h};
        SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
        return;
    }
    case ScreenItem::Kind::Clip: {
        SDL_Rect clip{static_cast<int>(std::floor(o.x)), static_cast<int>(std::floor(o.y)),
                      static_cast<int>(std::ceil(o.w)), static_cast<int>(std::ceil(o.h))};
        SDL_RenderSetClipRect(renderer_, &clip);
        return;
    }
    case ScreenItem::Kind::Unclip:
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
}

void SdlRenderBackend::DrawTiled(const DrawList& list, const DrawItem& item, SDL_Texture* tex) {
    const Sprite& s = *item.sprite;
    const Rect& r = item.worldRect;
    if (r.w <= 0 || r.h <= 0 || item.tileSize.x <= 0 || item.tileSize.y <= 0) return;
    const float ppu = list.pixelHeight / (2 * list.orthographicSize);
    const float halfW = list.pixelWidth * 0.5f, halfH = list.pixelHeight * 0.5f;
    auto sx = [&](float wx) { return std::round((wx - list.viewCenter.x) * ppu + halfW); };
    auto sy = [&](float wy) { return std::round(halfH - (wy - list.viewCenter.y) * ppu); };
    // Whole tiles from the bottom-left corner; the last column and row show part of the picture.
    const int cols = std::min(4096, static_cast<int>(std::ceil(r.w / item.tileSize.x - 1e-4f)));
    const int rows = std::min(4096, static_cast<int>(std::ceil(r.h / item.tileSize.y - 1e-4f)));
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(tex, Byte(item.color.a));
    SetBlend(item.sprite, tex, item.color.a);
    for (int row = 0; row < rows; ++row) {
        float y0 = r.y + row * item.tileSize.y, y1 = std::min(y0 + item.tileSize.y, r.y + r.h);
        int srcH = std::max(1, static_cast<int>(std::lround(s.height * (y1 - y0) / item.tileSize.y)));
        float top = sy(y1), bottom = sy(y0);
        if (bottom <= 0 || top >= list.pixelHeight) continue;
        for (int col = 0; col < cols; ++col) {
            float x0 = r.x + col * item.tileSize.x, x1 = std::min(x0 + item.tileSize.x, r.x + r.w);
            float left = sx(x0), right = sx(x1);
            if (right <= 0 || left >= list.pixelWidth) continue;
            int srcW = std::max(1, static_cast<int>(std::lround(s.width * (x1 - x0) / item.tileSize.x)));
            // A cut tile keeps its bottom-left part (mirrored when flipped).
            SDL_Rect src{item.flipX ? s.width - srcW : 0, item.flipY ? 0 : s.height - srcH, srcW, srcH};
            SDL_FRect dst{left, top, right - left, bottom - top};
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
    }
}

void SdlRenderBackend::DrawItemAt(const DrawList& list, const DrawItem& item) {
    const Sprite& s = *item.sprite;
    if (item.tiled) {
        if (SDL_Texture* tex = TextureFor(item.sprite)) DrawTiled(list, item, tex);
        return;
    }
    const float ppu = list.pixelHeight / (2 * list.orthographicSize);
    const float halfW = list.pixelWidth * 0.5f, halfH = list.pixelHeight * 0.5f;
    const Rect& r = item.worldRect;
    SDL_FRect dst{(r.x - list.viewCenter.x) * ppu + halfW, halfH - (r.y + r.h - list.viewCenter.y) * ppu, r.w * ppu,
                  r.h * ppu};
    if (item.rotation == 0) {
        // Snap both edges to whole pixels, so neighbouring tiles meet without seams.
        float x0 = std::round(dst.x), y0 = std::round(dst.y);
        float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
        dst = {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_FPoint center{(item.pivot.x - r.x) * ppu, (r.y + r.h - item.pivot.y) * ppu};
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    const double angle = -item.rotation;  // SDL turns clockwise

    if (IsOutlineOn(item.material.get())) {
        const Material& m = *item.material;
        int size = static_cast<int>(std::lround(m.GetFloat("_OutlineSize")));
        if (SDL_Texture* tex = OutlineFor(item.sprite, size, m.GetFloat("_AlphaCutoff"))) {
            float px = dst.w / s.width, py = dst.h / s.height;  // screen size of one sprite pixel
            SDL_FRect odst{dst.x - size * px, dst.y - size * py, dst.w + 2 * size * px, dst.h + 2 * size * py};
            SDL_FPoint ocenter{center.x + size * px, center.y + size * py};
            Color c = m.GetColor("_OutlineColor");
            SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
            SDL_SetTextureAlphaMod(tex, Byte(c.a * item.color.a));
            SDL_RenderCopyExF(renderer_, tex, nullptr, &odst, angle, &ocenter, static_cast<SDL_RendererFlip>(flip));
        }
    }
    if (SDL_Texture* tex = TextureFor(item.sprite)) {
        SDL_SetTextureColorMod(tex, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
        SDL_SetTextureAlphaMod(tex, Byte(item.color.a));
        SetBlend(item.sprite, tex, item.color.a);
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, &center, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderBackend::Draw(const DrawList& list) {
    const Color bg = list.background;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
    if (list.hasCamera && list.pixelHeight > 0)
        for (const DrawItem& item : list.items)
            if (item.sprite && item.sprite->width > 0 && item.sprite->height > 0) DrawItemAt(list, item);
    for (const ScreenItem& item : list.screen) DrawScreenItem(item);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::Present(const DrawList& list) {
    DropStale();
    Draw(list);
    SDL_RenderPresent(renderer_);
    last_ = list;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
    // Reading back after a present is not reliable on every renderer: draw the last frame again first.
    Draw(last_);
    const int w = width(), h = height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogError(std::string("[Render] 截图失败: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (ok) ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) LogError("[Render] 截图失败: " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    SDL_RenderPresent(renderer_);
    return ok;
}

}  // namespace pomelu
