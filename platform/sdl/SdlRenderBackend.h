#pragma once
// Draws the frame with an SDL_Renderer: the world (one texture per sprite, nearest-neighbour scaling,
// the pixel outline material from a cached outline mask texture), then the screen items of the UI
// (rectangles, rounded ones as a triangle fan, sprites, text runs through SDL_ttf, clip rectangles).
// With partial redraw (software drawing into a picture that stays between frames), a frame redraws
// only the boxes where it differs from the frame before.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;
struct SDL_Surface;

namespace pomelu {

class SdlFonts;

class SdlRenderBackend final : public RenderBackend {
public:
    // Does not own the renderer; it must outlive the backend. Without fonts, text runs are skipped.
    explicit SdlRenderBackend(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts = nullptr);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int width() const override;
    int height() const override;
    void Present(const DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;
    void Invalidate() override { whole_ = true; }

    // Redraw only what changed; for a renderer whose picture stays from one present to the next
    // (software drawing into a window or a surface). Off by default.
    void SetPartialRedraw(bool on) {
        partial_ = on;
        whole_ = true;
    }
    // Where in the output the game is drawn (output size -> rectangle); the rest is filled with the draw
    // list's letterbox colour and holds its `beside` items. None: the whole output.
    void SetFrameRule(std::function<Rect(int w, int h)> rule) {
        frameRule_ = std::move(rule);
        whole_ = true;
    }
    // The frame inside the output, in output pixels.
    Rect FrameRect() const;
    std::pair<int, int> outputSize() const override;
    Rect frameInOutput() const override { return FrameRect(); }

    // The last frame's redrawn boxes (none when it was drawn whole) and the pixels they cover.
    size_t lastRedrawnBoxes() const { return lastBoxes_; }
    int64_t lastRedrawnPixels() const { return lastPixels_; }

    // Draws without presenting (Present = Draw + show).
    void Draw(const DrawList& list);
    // Sprite and outline textures held (text textures not counted).
    size_t CachedTextures() const { return textures_.size() + outlines_.size(); }
    size_t CachedTexts() const { return texts_.size(); }

private:
    struct CachedTexture {
        std::weak_ptr<const Sprite> sprite;  // the cache entry is dropped once the sprite is gone
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // no transparent pixel: drawn without blending when fully opaque
        std::shared_ptr<const Sprite> mask;  // an outline's own picture
    };
    // A sprite (or part of it) scaled and flipped to its size on screen, for software drawing.
    using ScaledKey = std::tuple<const Sprite*, int, int, int, int, int, int, int>;  // sprite, src, w, h, flip
    struct ScaledTexture {
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    using OutlineKey = std::tuple<const Sprite*, int, int>;  // sprite, size, cutoff (1/1000)
    // A box of whole output pixels, [x0, x1) x [y0, y1); empty when x1 <= x0 or y1 <= y0.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    // Where an item may leave pixels, and the material state it was drawn with.
    struct Drawn {
        Box box;
        uint64_t materialVersion = 0;
    };

    SDL_Texture* TextureFor(const std::shared_ptr<const Sprite>& sprite);
    // Blending only where it shows: opaque pictures drawn at full alpha are copied (much faster in software).
    void SetBlend(const std::shared_ptr<const Sprite>& sprite, SDL_Texture* tex, float alpha);
    const CachedTexture* OutlineFor(const std::shared_ptr<const Sprite>& sprite, int size, float cutoff);
    // Copies `tex` (the texture of `sprite`, with its colour, alpha and blend) to dst. Software drawing
    // copies unturned pictures at their own size from a scaled copy: faster, and cut exactly where a
    // partial redraw clips them (SDL's clipped stretch shifts the picture).
    void Copy(const std::shared_ptr<const Sprite>& sprite, SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst,
              double angle, const SDL_FPoint* center, int flip);
    SDL_Texture* ScaledFor(const std::shared_ptr<const Sprite>& sprite, const SDL_Rect& src, int w, int h, int flip);
    // White text (tinted when drawn), keyed by line and pixel size; nullptr without a font.
    const CachedText* TextFor(const std::string& line, int pixelSize);
    std::map<std::string, CachedText>::iterator CacheText(const std::string& key, SDL_Surface* surf);
    // A line holding colour emoji, drawn in its final colours (keyed by colour too); nullptr without.
    const CachedText* ColouredTextFor(const std::string& line, int pixelSize, Color colour);
    void DrawItemAt(const DrawList& list, const DrawItem& item);
    // Repeats the sprite over the item's box (unrotated), skipping tiles outside the screen.
    void DrawTiled(const DrawList& list, const DrawItem& item, SDL_Texture* tex);
    void DrawScreenItem(const ScreenItem& item);
    Drawn WorldBounds(const DrawList& list, const DrawItem& item) const;
    // Clip and Unclip have no box of their own.
    Box ScreenBounds(const ScreenItem& item);
    // The boxes to redraw, or none when the frame must be drawn whole.
    std::vector<Box> ChangedBoxes(const DrawList& list, const std::vector<Drawn>& world, const std::vector<Box>& screen);
    void SetClip(const Box* box);
    void FillRounded(const ScreenItem& item);
    void DropStale();

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFonts> fonts_;
    std::map<const Sprite*, CachedTexture> textures_;
    std::map<OutlineKey, CachedTexture> outlines_;
    std::map<std::string, CachedText> texts_;
    std::map<ScaledKey, ScaledTexture> scaled_;
    int64_t frame_ = 0;
    DrawList last_;
    bool partial_ = false;
    std::function<Rect(int, int)> frameRule_;
    Rect lastFrame_;                    // where the last frame was drawn
    void UseFrame(bool on);             // drawing goes into the frame (on) or the whole output
    bool whole_ = true;                 // the next frame is drawn whole
    std::vector<Drawn> lastWorld_;      // per item of last_
    std::vector<Box> lastScreen_;       // per screen item of last_
    std::optional<Box> frameClip_;      // the box being redrawn; UI clips stay inside it
    size_t lastBoxes_ = 0;
    int64_t lastPixels_ = 0;
};

}  // namespace pomelu
