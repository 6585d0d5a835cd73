#include "platform/ui/UIDraw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"

namespace pomelu {

namespace {

// Textures made for the UI, per engine. The SDL renderer must outlive the engine (as for the render
// backend), since the textures are released with this cache.
class UITextureCache {
public:
    ~UITextureCache() { Clear(); }
    void Clear() {
        for (auto& [k, v] : sprites_) SDL_DestroyTexture(v.texture);
        for (auto& [k, v] : texts_) SDL_DestroyTexture(v.texture);
        sprites_.clear();
        texts_.clear();
    }
    void BeginFrame(SDL_Renderer* r) {
        if (r != renderer_) Clear();
        renderer_ = r;
        ++frame_;
        // Text not drawn for a while goes; sprites go with their picture.
        for (auto it = texts_.begin(); it != texts_.end();)
            if (frame_ - it->second.lastUsed > 300) SDL_DestroyTexture(it->second.texture), it = texts_.erase(it);
            else ++it;
        for (auto it = sprites_.begin(); it != sprites_.end();)
            if (it->second.sprite.expired()) SDL_DestroyTexture(it->second.texture), it = sprites_.erase(it);
            else ++it;
    }
    SDL_Texture* SpriteTexture(const std::shared_ptr<const Sprite>& sp) {
        const Sprite& s = *sp;
        auto it = sprites_.find(&s);
        if (it != sprites_.end()) return it->second.texture;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, s.pixels.data(), s.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // pixel art stays sharp
        sprites_[&s] = {sp, t};  // weak: the entry goes when the picture does
        return t;
    }
    // White text (tinted when drawn), keyed by string and pixel size.
    SDL_Texture* TextTexture(TTF_Font* font, const std::string& line, int size, int* w, int* h) {
        std::string key = std::to_string(size) + '\x1f' + line;
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            SDL_Surface* surf = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surf) return nullptr;
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
            int sw = surf->w, sh = surf->h;
            SDL_FreeSurface(surf);
            if (!t) return nullptr;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            it = texts_.emplace(key, TextEntry{t, sw, sh, frame_}).first;
        }
        it->second.lastUsed = frame_;
        *w = it->second.w;
        *h = it->second.h;
        return it->second.texture;
    }

private:
    struct SpriteEntry { std::weak_ptr<const Sprite> sprite; SDL_Texture* texture; };
    struct TextEntry { SDL_Texture* texture; int w, h; int64_t lastUsed; };
    SDL_Renderer* renderer_ = nullptr;
    int64_t frame_ = 0;
    std::map<const Sprite*, SpriteEntry> sprites_;
    std::map<std::string, TextEntry> texts_;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

UIDrawContext::UIDrawContext(Engine& engine, SDL_Renderer* renderer, float scaleX, float scaleY)
    : engine_(engine), renderer_(renderer), sx_(scaleX), sy_(scaleY) {}

void UIDrawContext::FillRect(Rect r, Color c, float radius) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    Rect o = ToOutput(r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    float rad = std::min({radius * sy_, o.w / 2, o.h / 2});
    if (rad < 1) {
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_FRect fr{o.x, o.y, o.w, o.h};
        SDL_RenderFillRectF(renderer_, &fr);
        return;
    }
    // A fan around the centre through the four corner arcs.
    constexpr int kSteps = 8;
    SDL_Color col = ToSdl(c);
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

void UIDrawContext::DrawSprite(const std::shared_ptr<const Sprite>& sprite, Rect r, Color c) {
    auto& cache = engine_.Service<UITextureCache>();
    SDL_Texture* t = cache.SpriteTexture(sprite);
    if (!t) return;
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
    Rect o = ToOutput(r);
    SDL_FRect dst{o.x, o.y, o.w, o.h};
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

void UIDrawContext::DrawTextLines(const std::vector<std::string>& lines, int pixelSize, float lineHeight, Rect r,
                                  TextAnchor a, Color c) {
    TTF_Font* font = engine_.Service<FontLibrary>().Get(pixelSize);
    if (!font || c.a <= 0) return;
    auto& cache = engine_.Service<UITextureCache>();
    Rect o = ToOutput(r);
    float lh = lineHeight * sy_;
    float total = lh * static_cast<float>(lines.size());
    int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    float y = row == 0 ? o.y : row == 1 ? o.y + (o.h - total) / 2 : o.y + o.h - total;
    for (const auto& line : lines) {
        if (!line.empty()) {
            int w = 0, h = 0;
            if (SDL_Texture* t = cache.TextTexture(font, line, pixelSize, &w, &h)) {
                float x = col == 0 ? o.x : col == 1 ? o.x + (o.w - static_cast<float>(w)) / 2 : o.x + o.w - static_cast<float>(w);
                SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
                SDL_SetTextureAlphaMod(t, Byte(c.a));
                // Whole pixels keep the glyphs crisp.
                SDL_FRect dst{std::round(x), std::round(y + (lh - static_cast<float>(h)) / 2), static_cast<float>(w),
                              static_cast<float>(h)};
                SDL_RenderCopyF(renderer_, t, nullptr, &dst);
            }
        }
        y += lh;
    }
}

void UIDrawContext::SetClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    Rect o = ToOutput(*r);
    SDL_Rect clip{static_cast<int>(std::floor(o.x)), static_cast<int>(std::floor(o.y)), static_cast<int>(std::ceil(o.w)),
                  static_cast<int>(std::ceil(o.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void DrawUI(Engine& engine, SDL_Renderer* renderer, int width, int height) {
    if (!renderer) return;
    UIService& ui = engine.Service<UIService>();
    Vec2 screen = ui.screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    engine.Service<UITextureCache>().BeginFrame(renderer);
    ui.RefreshLayout();
    UIDrawContext ctx(engine, renderer, static_cast<float>(width) / screen.x, static_cast<float>(height) / screen.y);
    bool clipped = false;
    ui.Traverse([&](GameObject& obj, const UIFrame& frame, const std::optional<Rect>& clip) {
        auto graphics = obj.GetComponents<Graphic>();
        if (graphics.empty()) return;
        float alpha = CanvasGroup::EffectiveAlpha(obj);
        if (alpha <= 0) return;
        if (clip) ctx.SetClip(&*clip), clipped = true;
        else if (clipped) ctx.SetClip(nullptr), clipped = false;
        Rect r = frame.ScreenRect(screen.y);
        for (auto* g : graphics)
            if (g->enabled()) g->Draw(ctx, frame, r, alpha);
    });
    if (clipped) ctx.SetClip(nullptr);
}

}  // namespace pomelu
