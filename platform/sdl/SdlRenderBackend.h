#pragma once
// Draws the frame with an SDL_Renderer: the world (one texture per sprite, nearest-neighbour scaling,
// the pixel outline material from a cached outline mask texture), then the screen items of the UI
// (rectangles, rounded ones as a triangle fan, sprites, text runs through SDL_ttf, clip rectangles).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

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
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    using OutlineKey = std::tuple<const Sprite*, int, int>;  // sprite, size, cutoff (1/1000)

    SDL_Texture* TextureFor(const std::shared_ptr<const Sprite>& sprite);
    // Blending only where it shows: opaque pictures drawn at full alpha are copied (much faster in software).
    void SetBlend(const std::shared_ptr<const Sprite>& sprite, SDL_Texture* tex, float alpha);
    SDL_Texture* OutlineFor(const std::shared_ptr<const Sprite>& sprite, int size, float cutoff);
    // White text (tinted when drawn), keyed by line and pixel size; nullptr without a font.
    const CachedText* TextFor(const std::string& line, int pixelSize);
    // A line holding colour emoji, drawn in its final colours (keyed by colour too); nullptr without.
    const CachedText* ColouredTextFor(const std::string& line, int pixelSize, Color colour);
    void DrawItemAt(const DrawList& list, const DrawItem& item);
    // Repeats the sprite over the item's box (unrotated), skipping tiles outside the screen.
    void DrawTiled(const DrawList& list, const DrawItem& item, SDL_Texture* tex);
    void DrawScreenItem(const ScreenItem& item);
    void FillRounded(const ScreenItem& item);
    void DropStale();

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFonts> fonts_;
    std::map<const Sprite*, CachedTexture> textures_;
    std::map<OutlineKey, CachedTexture> outlines_;
    std::map<std::string, CachedText> texts_;
    int64_t frame_ = 0;
    DrawList last_;
};

}  // namespace pomelu
