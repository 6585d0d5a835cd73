/*
 * Draws the engine's draw lists through an SDL renderer: world items mapped from camera units to
 * pixels, then screen items, then those beside the frame. Present drives a frame: it ages the
 * caches, works out the pixel box of what is drawn, compares the list with the last one, and
 * repaints either the whole picture or just the boxes that changed. Textures of sprites, outlines,
 * scaled copies and text lines are cached between frames; those made from sprites carry a weak
 * reference that tells a live sprite from another at the same address. The bounds methods must
 * follow the same geometry as the drawing methods, or a partial repaint leaves remains behind.
 */
#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ScreenFrame.h"
#include "platform/render/Material.h"
#include "platform/render/OutlineMask.h"
#include "platform/render/Shader.h"
#include "platform/sdl/SdlFonts.h"

namespace pomelu {

namespace {

// Counted in presents, not in time: at 60 presents a second, 300 is about five seconds.
constexpr int64_t kTextFrames = 300;  // a text texture unused this many frames goes
constexpr int64_t kScaledFrames = 60;  // and a scaled copy of a picture

// Clamps before rounding, so a colour out of range saturates instead of wrapping: 1.2 gives 255,
// 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

void LogError(const std::string& text) {
    // Without a current engine there is no log, and the message is dropped.
    if (Engine* e = Engine::Current()) e->log().Error(text);
}

// Expects tightly packed rows of w * 4 bytes. SDL copies them, so the caller may free the pixels
// afterwards; the texture is the caller's to destroy. A failed creation is logged and gives
// nullptr.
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

// The size is rounded before the test, so 0.4 means no outline and 0.5 means one pixel. Drawing
// and WorldBounds share this test, which keeps the box of an item in step with what is painted.
bool IsOutlineOn(const Material* m) {
    return m && m->shader() && m->shader()->name() == Shader::PIXEL_OUTLINE && m->GetFloat("_IsSelected") >= 0.5f &&
           std::lround(m->GetFloat("_OutlineSize")) > 0;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

// The renderer is not owned here and must still be alive at this point: SDL_DestroyRenderer frees
// the textures of its renderer itself, and they must not be destroyed a second time.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [k, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : outlines_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : scaled_) SDL_DestroyTexture(t.texture);
}

std::pair<int, int> SdlRenderBackend::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// The rule is asked again on each call with the current output size, so a resized window takes
// effect without being announced. Without a rule the frame is the whole output.
Rect SdlRenderBackend::FrameRect() const {
    auto [w, h] = outputSize();
    if (!frameRule_) return {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return frameRule_(w, h);
}

int SdlRenderBackend::width() const { return static_cast<int>(FrameRect().w); }

int SdlRenderBackend::height() const { return static_cast<int>(FrameRect().h); }

// A viewport moves SDL's origin to the frame's corner, so items and clip boxes count from (0, 0)
// of the frame. Without a rule both settings mean the whole output.
void SdlRenderBackend::UseFrame(bool on) {
    if (!on || !frameRule_) {
        SDL_RenderSetViewport(renderer_, nullptr);
        return;
    }
    const Rect f = FrameRect();
    const SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
    SDL_RenderSetViewport(renderer_, &r);
}

// The cache is keyed by the sprite's address, and the weak reference proves that the address still
// means the same sprite. Pixels are uploaded once, so a sprite must not change after its first
// drawing. A failed upload leaves a null texture in the entry, and the next call tries again.
SDL_Texture* SdlRenderBackend::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
    auto& entry = textures_[sprite.get()];
    if (entry.texture && entry.sprite.lock() == sprite) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);  // the address was reused by another sprite
    entry.sprite = sprite;
    entry.texture = MakeTexture(renderer_, sprite->width, sprite->height, sprite->pixels.data());
    entry.opaque = true;
    // Alpha is the fourth byte of a pixel, at 3, 7, 11 and so on; one value below 255 is enough to
    // need blending.
    for (size_t i = 3; i < sprite->pixels.size(); i += 4)
        if (sprite->pixels[i] != 255) {
            entry.opaque = false;
            break;
        }
    return entry.texture;
}

// Copying without blending gives the same pixels when the sprite and the item are both fully
// opaque, and spares the work. The alpha is judged as the byte SDL gets, so 0.999 still counts as
// opaque. A sprite not in the cache is blended.
void SdlRenderBackend::SetBlend(const std::shared_ptr<const Sprite>& sprite, SDL_Texture* tex, float alpha) {
    auto it = textures_.find(sprite.get());
    bool opaque = it != textures_.end() && it->second.opaque && Byte(alpha) == 255;
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

const SdlRenderBackend::CachedTexture* SdlRenderBackend::OutlineFor(const std::shared_ptr<const Sprite>& sprite,
                                                                    int size, float cutoff) {
    // The cutoff is keyed in thousandths, so 0.5001 and 0.5004 both become 500 and share one mask.
    OutlineKey key{sprite.get(), size, static_cast<int>(std::lround(cutoff * 1000))};
    auto& entry = outlines_[key];
    if (entry.texture && entry.sprite.lock() == sprite) return &entry;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    OutlineMask mask = ComputeOutlineMask(*sprite, static_cast<float>(size), cutoff);
    auto picture = std::make_shared<Sprite>();
    picture->width = mask.width;
    picture->height = mask.height;
    picture->pixels.assign(mask.cells.size() * 4, 0);
    std::vector<uint8_t>& rgba = picture->pixels;
    // White cells take on exactly the outline colour through the colour mod, so one mask serves
    // any colour.
    for (size_t i = 0; i < mask.cells.size(); ++i)
        if (mask.cells[i]) rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = 255;
    entry.sprite = sprite;
    entry.texture = MakeTexture(renderer_, mask.width, mask.height, rgba.data());
    // Copy needs a sprite, not just a texture, to make scaled copies from. Holding the mask here
    // keeps its address and its weak references valid as long as the outline is cached.
    entry.mask = std::move(picture);
    return entry.texture ? &entry : nullptr;
}

// Gives a copy of part of a sprite, already scaled and mirrored, owned by the cache. Position is
// not in the key, so a moving picture reuses its copy, while a new size makes another one. Returns
// nullptr when a step fails, and Copy then lets SDL scale the picture.
SDL_Texture* SdlRenderBackend::ScaledFor(const std::shared_ptr<const Sprite>& sprite, const SDL_Rect& src, int w,
                                         int h, int flip) {
    ScaledKey key{sprite.get(), src.x, src.y, src.w, src.h, w, h, flip};
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        if (it->second.sprite.lock() == sprite) {
            it->second.lastUsed = frame_;
            return it->second.texture;
        }
        SDL_DestroyTexture(it->second.texture);  // the address was reused by another sprite
        scaled_.erase(it);
    }
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite->pixels.data()), sprite->width,
                                                            sprite->height, 32, sprite->width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (whole && out) {
        // With blending on, SDL would mix the picture into the empty surface instead of copying
        // its colours and alpha as they are.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        SDL_Rect from = src;
        if (SDL_BlitScaled(whole, &from, out, nullptr) == 0) {
            auto* px = static_cast<uint32_t*>(out->pixels);
            // The pitch is in bytes and may include padding, so rows are stepped by this and not
            // by w.
            const int stride = out->pitch / 4;
            if (flip & SDL_FLIP_HORIZONTAL)
                for (int y = 0; y < h; ++y) std::reverse(px + y * stride, px + y * stride + w);
            // Rows are swapped in pairs from the outside in: with h = 5, 0 with 4 and 1 with 3,
            // and row 2 stays.
            if (flip & SDL_FLIP_VERTICAL)
                for (int y = 0; y < h / 2; ++y) std::swap_ranges(px + y * stride, px + y * stride + w, px + (h - 1 - y) * stride);
            texture = SDL_CreateTextureFromSurface(renderer_, out);
        }
    }
    if (whole) SDL_FreeSurface(whole);
    if (out) SDL_FreeSurface(out);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    scaled_.emplace(key, ScaledTexture{sprite, texture, frame_});
    return texture;
}

// Draws a picture whose tint, alpha and blend mode the caller has already set on tex. In partial
// mode an unturned picture comes from a copy scaled in advance; a turned, empty or very large one,
// or one whose copy failed, goes through SDL's own scaling.
void SdlRenderBackend::Copy(const std::shared_ptr<const Sprite>& sprite, SDL_Texture* tex, const SDL_Rect* src,
                            SDL_FRect dst, double angle, const SDL_FPoint* center, int flip) {
    // Where SDL's software renderer puts a float box: the corner and size cut to whole pixels.
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    // Bounds the memory of one copy: 4096 by 4096 pixels at four bytes are 64 MiB.
    constexpr int kLargest = 4096;
    if (!partial_ || angle != 0 || w <= 0 || h <= 0 || w > kLargest || h > kLargest) {
        SDL_RenderCopyExF(renderer_, tex, src, &dst, angle, center, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, sprite->width, sprite->height};
    SDL_Texture* scaled = ScaledFor(sprite, from, w, h, flip);
    if (!scaled) {
        SDL_RenderCopyExF(renderer_, tex, src, &dst, angle, center, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // The scaled copy is a texture of its own, possibly shared by several items, so the caller's
    // tint, alpha and blend mode are carried over for each drawing.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_GetTextureBlendMode(tex, &blend);
    SDL_SetTextureColorMod(scaled, r, g, b);
    SDL_SetTextureAlphaMod(scaled, a);
    SDL_SetTextureBlendMode(scaled, blend);
    SDL_Rect to{x, y, w, h};
    SDL_RenderCopy(renderer_, scaled, nullptr, &to);
}

// Runs at the start of Present, before any cached entry is looked up for the frame, because the
// pointers handed out by the lookups do not survive an erase.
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
    // Text and scaled copies not drawn for a while go.
    ++frame_;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // A copy last used in frame 10 goes in frame 71, the first where the difference exceeds
        // 60. In partial mode a still picture that needs no repaint is not touched, so its copy
        // may go and is made again when needed.
        if (it->second.sprite.expired() || frame_ - it->second.lastUsed > kScaledFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        // In partial mode ScreenBounds looks up the text of the screen items each frame, so a line
        // on screen stays cached even while it is not repainted.
        if (frame_ - it->second.lastUsed > kTextFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Turns a rendered line into a cached texture (the surface is freed); end() when either step fails.
std::map<std::string, SdlRenderBackend::CachedText>::iterator SdlRenderBackend::CacheText(const std::string& key,
                                                                                        SDL_Surface* surf) {
    // A failed rendering may be passed straight in; callers need just one test, for end().
    if (!surf) return texts_.end();
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
    // The size is read here because the surface is gone before the entry is made.
    int sw = surf->w, sh = surf->h;
    SDL_FreeSurface(surf);
    if (!t) return texts_.end();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return texts_.emplace(key, CachedText{t, sw, sh, frame_}).first;
}

// Lines are rendered in white and tinted when drawn, so the key needs no colour. The pointer
// refers to a map entry and stays valid until DropStale removes it.
const SdlRenderBackend::CachedText* SdlRenderBackend::TextFor(const std::string& line, int pixelSize) {
    TTF_Font* font = fonts_ ? fonts_->Get(pixelSize) : nullptr;
    if (!font) return nullptr;
    // The separator keeps size 1 with "2x" apart from size 12 with "x".
    std::string key = std::to_string(pixelSize) + '\x1f' + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        it = CacheText(key, surf);
        if (it == texts_.end()) return nullptr;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

// Returns nullptr both for a line without emoji and for a failed rendering; callers then fall back
// to TextFor.
const SdlRenderBackend::CachedText* SdlRenderBackend::ColouredTextFor(const std::string& line, int pixelSize,
                                                                      Color colour) {
    if (!fonts_ || !fonts_->HasEmoji(line, pixelSize)) return nullptr;
    // The colour is baked into the picture and so belongs in the key. Alpha is fixed at 255 and
    // applied when drawing, so a fading line does not make a new texture for each step. Pure red
    // packs to 0xFF0000FF.
    const uint32_t rgba = (uint32_t(Byte(colour.r)) << 24) | (uint32_t(Byte(colour.g)) << 16) |
                          (uint32_t(Byte(colour.b)) << 8) | 255u;
    // A different separator after the size keeps these entries apart from the white lines in the
    // same map.
    std::string key = std::to_string(pixelSize) + '\x1e' + std::to_string(rgba) + '\x1f' + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* surf = fonts_->RenderLineWithEmoji(line, pixelSize, rgba);
        it = CacheText(key, surf);
        if (it == texts_.end()) return nullptr;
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
    // Arc centres in the order top right, top left, bottom left, bottom right, which matches
    // angles running counter-clockwise from 0 degrees.
    const float cx[4] = {o.x + o.w - rad, o.x + rad, o.x + rad, o.x + o.w - rad};
    const float cy[4] = {o.y + rad, o.y + rad, o.y + o.h - rad, o.y + o.h - rad};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            // Nine points a corner, both ends included, make 36 points on the rim. The sine is
            // subtracted below because y grows downwards.
            float a = (corner * 90.0f + 90.0f * i / kSteps) * PI / 180.0f;
            v.push_back({{cx[corner] + rad * std::cos(a), cy[corner] - rad * std::sin(a)}, col, {0, 0}});
        }
    int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        // The last triangle returns to the first rim point, (0, 36, 1); without it a wedge would
        // stay open.
        idx.push_back(i == n ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Draws one item in pixels of the current viewport. Textures are shared between items, so tint,
// alpha and blend mode are set anew before each use. Clip and Unclip draw nothing but change the
// state for the items after them, so the order of the list matters.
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
        // A world item drawn with the same texture may have switched blending off in SetBlend.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        Copy(item.sprite, t, nullptr, SDL_FRect{o.x, o.y, o.w, o.h}, 0, nullptr, 0);
        return;
    }
    case ScreenItem::Kind::TextRun: {
        if (c.a <= 0 || item.text.empty()) return;
        // Lines with colour emoji come in their own colours; the others are white, tinted here.
        const CachedText* coloured = ColouredTextFor(item.text, item.pixelSize, c);
        const CachedText* text = coloured ? coloured : TextFor(item.text, item.pixelSize);
        if (!text) return;
        const float w = static_cast<float>(text->w), h = static_cast<float>(text->h);
        // Left, centred or right: a text 40 wide in a box 100 wide at x = 10 starts at 10, 40 or
        // 70.
        float x = item.align == 0 ? o.x : item.align == 1 ? o.x + (o.w - w) / 2 : o.x + o.w - w;
        // The colour is already in the pixels; a second tint would darken the letters and stain
        // the emoji. The text's alpha still applies.
        if (coloured) SDL_SetTextureColorMod(text->texture, 255, 255, 255);
        else SDL_SetTextureColorMod(text->texture, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(text->texture, Byte(c.a));
        // Whole pixels keep the glyphs crisp.
        SDL_FRect dst{std::round(x), std::round(o.y + (o.h - h) / 2), w, h};
        SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
        return;
    }
    case ScreenItem::Kind::Clip: {
        const int x = static_cast<int>(std::floor(o.x)), y = static_cast<int>(std::floor(o.y));
        Box clip{x, y, x + static_cast<int>(std::ceil(o.w)), y + static_cast<int>(std::ceil(o.h))};
        // During a partial repaint a clip may narrow the box being redrawn but not reach beyond
        // it, or items would be painted again over pixels that were not wiped.
        if (frameClip_) {
            clip = {std::max(clip.x0, frameClip_->x0), std::max(clip.y0, frameClip_->y0),
                    std::min(clip.x1, frameClip_->x1), std::min(clip.y1, frameClip_->y1)};
            if (clip.empty()) clip = {0, 0, 0, 0};  // nothing of the clip is being redrawn
        }
        SetClip(&clip);
        return;
    }
    case ScreenItem::Kind::Unclip:
        // Clips do not nest: one Unclip lifts the clip whatever came before, back to the box being
        // redrawn or to no clip.
        SetClip(frameClip_ ? &*frameClip_ : nullptr);
        return;
    }
}

void SdlRenderBackend::SetClip(const Box* box) {
    if (!box) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Boxes exclude their right and bottom edges, so the width is x1 - x0; a reversed box becomes
    // an empty one.
    SDL_Rect r{box->x0, box->y0, std::max(0, box->x1 - box->x0), std::max(0, box->y1 - box->y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Repeats the sprite over the world rectangle, cutting the last column and row to fit. Rotation is
// not applied to tiled items.
void SdlRenderBackend::DrawTiled(const DrawList& list, const DrawItem& item, SDL_Texture* tex) {
    const Sprite& s = *item.sprite;
    const Rect& r = item.worldRect;
    if (r.w <= 0 || r.h <= 0 || item.tileSize.x <= 0 || item.tileSize.y <= 0) return;
    // Pixels per world unit; the orthographic size is half the view's height, so 180 pixels at
    // size 5 give 18.
    const float ppu = list.pixelHeight / (2 * list.orthographicSize);
    const float halfW = list.pixelWidth * 0.5f, halfH = list.pixelHeight * 0.5f;
    // Edges are rounded, not sizes, so two neighbouring tiles land their common edge on the same
    // pixel.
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
        // The share of the picture that fits: with 16 rows and a quarter of a tile left, 4 rows.
        // At least one row is kept, since an empty source would draw nothing.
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
            Copy(item.sprite, tex, &src, dst, 0, nullptr, flip);
        }
    }
}

// Maps a world item to pixels and paints its outline first, so the sprite covers the middle of it.
// A missing outline does not stop the sprite.
void SdlRenderBackend::DrawItemAt(const DrawList& list, const DrawItem& item) {
    const Sprite& s = *item.sprite;
    if (item.tiled) {
        if (SDL_Texture* tex = TextureFor(item.sprite)) DrawTiled(list, item, tex);
        return;
    }
    const float ppu = list.pixelHeight / (2 * list.orthographicSize);
    const float halfW = list.pixelWidth * 0.5f, halfH = list.pixelHeight * 0.5f;
    const Rect& r = item.worldRect;
    // The world's y points up and the screen's down, so the top edge comes from r.y + r.h. With
    // the centre at (0, 0), 320 by 180 pixels and size 5, the rectangle {1, 2, 2, 1} lands at x =
    // 178, y = 36, 36 wide and 18 high.
    SDL_FRect dst{(r.x - list.viewCenter.x) * ppu + halfW, halfH - (r.y + r.h - list.viewCenter.y) * ppu, r.w * ppu,
                  r.h * ppu};
    if (item.rotation == 0) {
        // Snap both edges to whole pixels, so neighbouring tiles meet without seams.
        float x0 = std::round(dst.x), y0 = std::round(dst.y);
        // Rounding the far edge and not the width is what closes the seam: a box from 10.4 to 20.8
        // becomes 10 to 21, and a neighbour starting at 20.8 also starts at 21.
        float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
        dst = {x0, y0, x1 - x0, y1 - y0};
    }
    // SDL wants the turning point relative to the top-left corner of the target box, not to the
    // screen.
    SDL_FPoint center{(item.pivot.x - r.x) * ppu, (r.y + r.h - item.pivot.y) * ppu};
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    const double angle = -item.rotation;  // SDL turns clockwise

    if (IsOutlineOn(item.material.get())) {
        const Material& m = *item.material;
        int size = static_cast<int>(std::lround(m.GetFloat("_OutlineSize")));
        if (const CachedTexture* outline = OutlineFor(item.sprite, size, m.GetFloat("_AlphaCutoff"))) {
            SDL_Texture* tex = outline->texture;
            float px = dst.w / s.width, py = dst.h / s.height;  // screen size of one sprite pixel
            // The box grows by the outline's size on each side, in screen pixels: a sprite 16 wide
            // drawn 48 wide has px = 3, so size 2 adds 6 on the left and 6 on the right. The
            // turning point below moves by the same amount, which keeps outline and sprite
            // together when turned.
            SDL_FRect odst{dst.x - size * px, dst.y - size * py, dst.w + 2 * size * px, dst.h + 2 * size * py};
            SDL_FPoint ocenter{center.x + size * px, center.y + size * py};
            Color c = m.GetColor("_OutlineColor");
            SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
            SDL_SetTextureAlphaMod(tex, Byte(c.a * item.color.a));
            // Copy cuts boxes to whole pixels in this mode, so an edge at 9.8 would fall on 9;
            // rounded first, it falls on 10.
            if (partial_ && angle == 0) {
                // Whole pixels, as the picture's own box.
                const float x0 = std::round(odst.x), y0 = std::round(odst.y);
                odst = {x0, y0, std::round(odst.x + odst.w) - x0, std::round(odst.y + odst.h) - y0};
            }
            Copy(outline->mask, tex, nullptr, odst, angle, &ocenter, flip);
        }
    }
    if (SDL_Texture* tex = TextureFor(item.sprite)) {
        SDL_SetTextureColorMod(tex, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
        SDL_SetTextureAlphaMod(tex, Byte(item.color.a));
        SetBlend(item.sprite, tex, item.color.a);
        Copy(item.sprite, tex, nullptr, dst, angle, &center, flip);
    }
}

// Paints a whole frame without presenting it, so SaveScreenshot can read it back first. Items are
// painted in list order, later ones on top.
void SdlRenderBackend::Draw(const DrawList& list) {
    const Color bg = list.background;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A clear fills the whole output whatever the viewport: the letterbox, then the frame's background.
    UseFrame(false);
    const Color box = frameRule_ ? list.letterbox : bg;
    SDL_SetRenderDrawColor(renderer_, Byte(box.r), Byte(box.g), Byte(box.b), 255);
    SDL_RenderClear(renderer_);
    UseFrame(true);
    if (frameRule_) {
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        // A null rectangle fills the viewport, here the frame, and leaves the letterbox around it
        // alone.
        SDL_RenderFillRect(renderer_, nullptr);
    }
    if (list.hasCamera && list.pixelHeight > 0)
        for (const DrawItem& item : list.items)
            if (item.sprite && item.sprite->width > 0 && item.sprite->height > 0) DrawItemAt(list, item);
    for (const ScreenItem& item : list.screen) DrawScreenItem(item);
    // A clip left open by the last screen item must not cut the items beside the frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!list.beside.empty()) {
        // Items beside the frame are placed in pixels of the whole output, not of the frame.
        UseFrame(false);
        for (const ScreenItem& item : list.beside) DrawScreenItem(item);
        SDL_RenderSetClipRect(renderer_, nullptr);
        UseFrame(true);
    }
}

namespace {

// Sprites and materials are compared by identity, not by content. A material changed in place
// still compares equal here; ChangedBoxes catches that by its version.
bool SameItem(const DrawItem& a, const DrawItem& b) {
    return a.sprite == b.sprite && a.worldRect == b.worldRect && a.pivot == b.pivot && a.rotation == b.rotation &&
           a.color == b.color && a.material == b.material && a.flipX == b.flipX && a.flipY == b.flipY &&
           a.tiled == b.tiled && (!a.tiled || a.tileSize == b.tileSize);
}

bool SameScreenItem(const ScreenItem& a, const ScreenItem& b) {
    return a.kind == b.kind && a.rect == b.rect && a.color == b.color && a.radius == b.radius && a.sprite == b.sprite &&
           a.pixelSize == b.pixelSize && a.align == b.align && a.text == b.text;
}

// The items of two lists that differ, by index into each: position by position when the lists are as
// long, else everything between their common beginning and their common end. Outside the boxes of
// these, both lists put the same items in the same order.
template <class Same>
void Differing(size_t oldCount, size_t newCount, Same same, std::vector<size_t>& oldOut, std::vector<size_t>& newOut) {
    // With equal counts an item that changed in place costs one pair, and two items that swapped
    // places are reported as two differing positions.
    if (oldCount == newCount) {
        for (size_t i = 0; i < oldCount; ++i)
            if (!same(i, i)) {
                oldOut.push_back(i);
                newOut.push_back(i);
            }
        return;
    }
    // From A B C D to A X B C D the beginning matches 1 and the end 3, which leaves nothing of the
    // old list and index 1 of the new.
    size_t head = 0;
    while (head < oldCount && head < newCount && same(head, head)) ++head;
    // Counting just what the beginning left over keeps an item from being matched twice: from A A
    // to A, old index 1 is reported as gone.
    size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head && same(oldCount - 1 - tail, newCount - 1 - tail)) ++tail;
    for (size_t i = head; i < oldCount - tail; ++i) oldOut.push_back(i);
    for (size_t i = head; i < newCount - tail; ++i) newOut.push_back(i);
}

// The pixel edges of a box around a drawing, with two pixels of margin for rounding and SDL's own
// edge rules (coordinates far off screen are held to a range an int keeps).
constexpr float kFarOff = 1e7f;
// An edge at 10.3 gives 8 here, and one at 20.6 gives 23 below.
int Low(float v) { return static_cast<int>(std::floor(std::clamp(v, -kFarOff, kFarOff))) - 2; }
int High(float v) { return static_cast<int>(std::ceil(std::clamp(v, -kFarOff, kFarOff))) + 2; }

}  // namespace

// The pixel box an item can touch, by the same mapping as DrawItemAt; a change to one needs the
// same change in the other. An item that would not be drawn keeps the default box.
SdlRenderBackend::Drawn SdlRenderBackend::WorldBounds(const DrawList& list, const DrawItem& item) const {
    Drawn d;
    // The last list shares the material itself, so its old values are gone once it changes; the
    // version kept here is what shows the change.
    d.materialVersion = item.material ? item.material->version() : 0;
    if (!item.sprite || item.sprite->width <= 0 || item.sprite->height <= 0 || !list.hasCamera ||
        list.pixelHeight <= 0)
        return d;
    const float ppu = list.pixelHeight / (2 * list.orthographicSize);
    const float halfW = list.pixelWidth * 0.5f, halfH = list.pixelHeight * 0.5f;
    const Rect& r = item.worldRect;
    float x0 = (r.x - list.viewCenter.x) * ppu + halfW, y0 = halfH - (r.y + r.h - list.viewCenter.y) * ppu;
    float x1 = x0 + r.w * ppu, y1 = y0 + r.h * ppu;
    // A rectangle of negative size has its edges the wrong way round.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (IsOutlineOn(item.material.get())) {
        const float size = std::round(item.material->GetFloat("_OutlineSize"));
        const float px = (x1 - x0) / item.sprite->width, py = (y1 - y0) / item.sprite->height;
        x0 -= size * px, x1 += size * px, y0 -= size * py, y1 += size * py;
    }
    if (item.rotation != 0 && !item.tiled) {
        // Turned about the pivot: the circle through the farthest corner holds it.
        const float cx = (item.pivot.x - list.viewCenter.x) * ppu + halfW;
        const float cy = halfH - (item.pivot.y - list.viewCenter.y) * ppu;
        const float dx = std::max(std::abs(x0 - cx), std::abs(x1 - cx));
        const float dy = std::max(std::abs(y0 - cy), std::abs(y1 - cy));
        // With the farthest corner 3 across and 4 down from the pivot the radius is 5, and the box
        // holds the item at any angle.
        const float radius = std::sqrt(dx * dx + dy * dy);
        x0 = cx - radius, x1 = cx + radius, y0 = cy - radius, y1 = cy + radius;
    }
    d.box = {Low(x0), Low(y0), High(x1), High(y1)};
    return d;
}

// Not const, because measuring a text may render and cache it. A text is measured by its rendered
// size, since it may be wider or higher than its rectangle. Clips give an empty box, and the
// callers treat them separately.
SdlRenderBackend::Box SdlRenderBackend::ScreenBounds(const ScreenItem& item) {
    const Rect& o = item.rect;
    Rect r = o;
    switch (item.kind) {
    case ScreenItem::Kind::Clip:
    case ScreenItem::Kind::Unclip: return {};
    case ScreenItem::Kind::Rect:
    case ScreenItem::Kind::Sprite: break;
    case ScreenItem::Kind::TextRun: {
        if (item.color.a <= 0 || item.text.empty()) return {};
        const CachedText* coloured = ColouredTextFor(item.text, item.pixelSize, item.color);
        const CachedText* text = coloured ? coloured : TextFor(item.text, item.pixelSize);
        if (!text) return {};
        const float w = static_cast<float>(text->w), h = static_cast<float>(text->h);
        const float x = item.align == 0 ? o.x : item.align == 1 ? o.x + (o.w - w) / 2 : o.x + o.w - w;
        r = {x, o.y + (o.h - h) / 2, w, h};
        break;
    }
    }
    return {Low(std::min(r.x, r.x + r.w)), Low(std::min(r.y, r.y + r.h)), High(std::max(r.x, r.x + r.w)),
            High(std::max(r.y, r.y + r.h))};
}

// Finds the parts of the picture to repaint. An empty result asks for a whole frame, and that is
// also the answer when nothing differs. The boxes given must belong to the items of the list by
// index, as lastWorld_ and lastScreen_ belong to the last list.
std::vector<SdlRenderBackend::Box> SdlRenderBackend::ChangedBoxes(const DrawList& list, const std::vector<Drawn>& world,
                                                                  const std::vector<Box>& screen) {
    const DrawList& old = last_;
    // A moved or resized camera shifts the whole world, and a new background shows wherever
    // nothing covers it.
    if (old.hasCamera != list.hasCamera || old.viewCenter != list.viewCenter ||
        old.orthographicSize != list.orthographicSize || old.pixelWidth != list.pixelWidth ||
        old.pixelHeight != list.pixelHeight || old.background != list.background)
        return {};
    std::vector<Box> boxes;
    std::vector<size_t> before, after;
    Differing(
        old.items.size(), list.items.size(),
        [&](size_t i, size_t j) {
            return SameItem(old.items[i], list.items[j]) && lastWorld_[i].materialVersion == world[j].materialVersion;
        },
        before, after);
    // Both places count: the old box wipes the item from where it was, the new one paints it where
    // it is now.
    for (size_t i : before) boxes.push_back(lastWorld_[i].box);
    for (size_t j : after) boxes.push_back(world[j].box);
    before.clear();
    after.clear();
    Differing(
        old.screen.size(), list.screen.size(), [&](size_t i, size_t j) { return SameScreenItem(old.screen[i], list.screen[j]); },
        before, after);
    // A changed clip changes what every later item shows: all of it is drawn again.
    auto isClip = [](const ScreenItem& s) { return s.kind == ScreenItem::Kind::Clip || s.kind == ScreenItem::Kind::Unclip; };
    for (size_t i : before) {
        if (isClip(old.screen[i])) return {};
        boxes.push_back(lastScreen_[i]);
    }
    for (size_t j : after) {
        if (isClip(list.screen[j])) return {};
        boxes.push_back(screen[j]);
    }

    // Inside the picture; overlapping boxes become one.
    const Box whole{0, 0, list.pixelWidth, list.pixelHeight};
    std::vector<Box> merged;
    for (Box b : boxes) {
        b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, whole.x1), std::min(b.y1, whole.y1)};
        if (b.empty()) continue;
        // A box that grew may now meet one it passed before, so the search starts over until
        // nothing meets it. Boxes at 0 to 10 and 20 to 30 stay apart until one at 8 to 22 joins
        // them into 0 to 30. Each round removes a box, so it ends.
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < merged.size(); ++k) {
                if (!merged[k].Meets(b)) continue;
                b = {std::min(b.x0, merged[k].x0), std::min(b.y0, merged[k].y0), std::max(b.x1, merged[k].x1),
                     std::max(b.y1, merged[k].y1)};
                merged.erase(merged.begin() + static_cast<long>(k));
                grew = true;
                break;
            }
        }
        merged.push_back(b);
    }
    // Many boxes, or most of the picture: drawing it whole costs no more.
    int64_t area = 0;
    // Merged boxes do not overlap, so no pixel is counted twice. At 320 by 180 the limit is half
    // of 57600: up to 28800 pixels are repainted by boxes, more as a whole.
    for (const Box& b : merged) area += int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
    constexpr size_t kMostBoxes = 16;
    if (merged.empty() || merged.size() > kMostBoxes || area * 2 > int64_t(whole.x1) * whole.y1) return {};
    return merged;
}

// Shows one frame and remembers it for the next comparison. Repainting by boxes needs an output
// that keeps the last frame's pixels across a present, since whatever lies outside the boxes is
// not drawn again.
void SdlRenderBackend::Present(const DrawList& list) {
    DropStale();
    std::vector<Box> boxes;
    std::vector<Drawn> world;
    std::vector<Box> screen;
    if (partial_) {
        world.reserve(list.items.size());
        for (const DrawItem& item : list.items) world.push_back(WorldBounds(list, item));
        screen.reserve(list.screen.size());
        for (const ScreenItem& item : list.screen) screen.push_back(ScreenBounds(item));
        // What is beside the frame is drawn with whole frames only.
        const bool sameBeside = std::equal(list.beside.begin(), list.beside.end(), last_.beside.begin(),
                                           last_.beside.end(), SameScreenItem);
        // A whole frame is forced after one drawn without partial mode, when the frame's rectangle
        // moved, or when something beside it changed.
        if (!whole_ && FrameRect() == lastFrame_ && sameBeside) boxes = ChangedBoxes(list, world, screen);
    }
    lastBoxes_ = boxes.size();
    lastPixels_ = 0;
    lastFrame_ = FrameRect();
    UseFrame(true);
    if (boxes.empty()) {
        Draw(list);
        lastPixels_ = int64_t(list.pixelWidth) * list.pixelHeight;
    }
    const Color bg = list.background;
    for (const Box& box : boxes) {
        lastPixels_ += int64_t(box.x1 - box.x0) * (box.y1 - box.y0);
        // DrawScreenItem holds the list's own clips within this box and returns to it on Unclip.
        frameClip_ = box;
        SetClip(&box);
        // The background must replace the old pixels, not mix with them.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_Rect fill{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_RenderFillRect(renderer_, &fill);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (list.hasCamera && list.pixelHeight > 0)
            for (size_t i = 0; i < list.items.size(); ++i)
                if (world[i].box.Meets(box)) DrawItemAt(list, list.items[i]);
        for (size_t i = 0; i < list.screen.size(); ++i) {
            const ScreenItem& item = list.screen[i];
            const bool clip = item.kind == ScreenItem::Kind::Clip || item.kind == ScreenItem::Kind::Unclip;
            // Clip items have an empty box but set the state for those after them, so they run for
            // each repainted box.
            if (clip || screen[i].Meets(box)) DrawScreenItem(item);
        }
    }
    // Left set, it would cut the clips of a later whole drawing, such as the one for a screenshot.
    frameClip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    // The copy also keeps the last frame's sprites alive, so an equal address in the next
    // comparison really means the same sprite.
    last_ = list;
    lastWorld_ = std::move(world);
    lastScreen_ = std::move(screen);
    // Without partial mode no boxes were recorded, so the first frame after switching it on must
    // be whole: ChangedBoxes would index empty lists.
    whole_ = !partial_;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
    // Reading back after a present is not reliable on every renderer: draw the last frame again first.
    // The picture is the whole output, letterbox included.
    Draw(last_);
    // Reading with a null rectangle takes the current viewport, so it must be the whole output to
    // include the letterbox.
    UseFrame(false);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogError(std::string("[Render] 截图失败: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    // The file is written only after a successful read, so a failed one leaves no picture of blank
    // pixels.
    if (ok) ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) LogError("[Render] 截图失败: " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    // The redrawn frame is shown as well, so the screen ends with a complete picture.
    SDL_RenderPresent(renderer_);
    return ok;
}

}  // namespace pomelu
