#pragma once
// Draws the frame with an SDL_Renderer: one texture per sprite, nearest-neighbour scaling, and the
// pixel outline material drawn from a cached outline mask texture.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/OutlineMask.h"
#include "platform/render/RenderBackend.h"

struct SDL_Texture;

namespace pomelu {

class SdlBackend final : public RenderBackend {
public:
    // Does not own the renderer; it must outlive the backend.
    explicit SdlBackend(SDL_Renderer* renderer);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int width() const override;
    int height() const override;
    void Present(const DrawList& list, const std::vector<RenderOverlay>& overlays) override;
    bool SaveScreenshot(const std::string& path) override;
    SDL_Renderer* sdlRenderer() const override { return renderer_; }

    // Draws without presenting (Present = Draw + show).
    void Draw(const DrawList& list, const std::vector<RenderOverlay>& overlays);
    size_t CachedTextures() const { return textures_.size() + outlines_.size(); }

private:
    struct CachedTexture {
        std::weak_ptr<const Sprite> sprite;  // the cache entry is dropped once the sprite is gone
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // no transparent pixel: drawn without blending when fully opaque
    };
    using OutlineKey = std::tuple<const Sprite*, int, int>;  // sprite, size, cutoff (1/1000)

    SDL_Texture* TextureFor(const std::shared_ptr<const Sprite>& sprite);
    // Blending only where it shows: opaque pictures drawn at full alpha are copied (much faster in software).
    void SetBlend(const std::shared_ptr<const Sprite>& sprite, SDL_Texture* tex, float alpha);
    SDL_Texture* OutlineFor(const std::shared_ptr<const Sprite>& sprite, int size, float cutoff);
    void DrawItemAt(const DrawList& list, const DrawItem& item);
    // Repeats the sprite over the item's box (unrotated), skipping tiles outside the screen.
    void DrawTiled(const DrawList& list, const DrawItem& item, SDL_Texture* tex);
    void DropStale();

    SDL_Renderer* renderer_;
    std::map<const Sprite*, CachedTexture> textures_;
    std::map<OutlineKey, CachedTexture> outlines_;
    DrawList last_;
    std::vector<RenderOverlay> lastOverlays_;
};

}  // namespace pomelu
