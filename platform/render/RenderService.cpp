/*
 * Turns the scene into a sorted DrawList once per frame and hands it to the backend. The Render
 * phase hook sizes the main camera, collects the sprites, lets overlays add their items, then
 * presents the list. With skipUnchanged_ set, the list is first reduced to a key of rounded
 * numbers and compared with the last one presented, so a still picture is redrawn only about once
 * a second. The key, the objects it names and the time of the last drawing are kept together and
 * must change together.
 */
#include "platform/render/RenderService.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

RenderService::RenderService(Engine& engine) : engine_(engine), backend_(std::make_unique<HeadlessBackend>()) {
    hookId_ = engine_.AddFrameHook(FramePhase::Render, [this](float) {
        // Frames that are not drawn still size the camera, so screen and world mappings follow the
        // backend's current size.
        if (autoRender_ && engine_.drawing()) Render();
        else SizeMainCamera();
    });
}

// The hook captures this, so it must not outlive the service.
RenderService::~RenderService() { engine_.RemoveFrameHook(hookId_); }

int RenderService::SortingLayerRank(const std::string& layer) const {
    auto at = [&](const std::string& name) {
        auto it = std::find(layers_.begin(), layers_.end(), name);
        return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
    };
    int i = at(layer);
    if (i >= 0) return 2 * i;
    int def = at("Default");
    // Known layers take even ranks, leaving odd ones free between them. With layers Background,
    // Default, Front the ranks are 0, 2, 4 and an unknown layer gets 3. If Default is not listed,
    // unknown layers get 1.
    return 2 * std::max(def, 0) + 1;  // unknown layers sit just above "Default"
}

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Null falls back to the headless backend, so Render and BuildDrawList can use backend_
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

int RenderService::AddOverlay(RenderOverlay overlay) {
    int id = nextOverlayId_++;
    overlays_.emplace_back(id, std::move(overlay));
    return id;
}

void RenderService::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

// Without a camera the list keeps its default view and hasCamera stays false, but sprites and
// overlays are still gathered.
DrawList RenderService::BuildDrawList() {
    DrawList list;
    list.pixelWidth = backend_->width();
    list.pixelHeight = backend_->height();
    std::tie(list.outputWidth, list.outputHeight) = backend_->outputSize();
    list.frame = backend_->frameInOutput();
    if (Camera* cam = Camera::Main(engine_)) {
        list.hasCamera = true;
        list.viewCenter = cam->transform().position().xy();
        list.orthographicSize = cam->orthographicSize();
        list.background = cam->backgroundColor();
        list.letterbox = cam->letterboxColor();
    }

    struct Keyed {
        int rank, order;
        float y;
        DrawItem item;
    };
    std::vector<Keyed> keyed;
    for (auto* r : engine_.scenes().ObjectsOfType<SpriteRenderer>()) {
        const auto& sprite = r->sprite();
        if (!r->enabled() || !sprite || sprite->width == 0 || sprite->height == 0) continue;
        const Transform& t = r->transform();
        Vec3 pos = t.position(), scale = t.lossyScale();
        Vec2 size = r->DrawnSize();
        float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
        // A negative scale mirrors too, so it cancels a flip set on the renderer.
        bool flipX = r->flipX() != (scale.x < 0), flipY = r->flipY() != (scale.y < 0);
        // A mirrored sprite has its pivot on the other side. Pivot 0.25 becomes 0.75, so a sprite
        // 2 wide at x = 10 starts at 8.5.
        float px = flipX ? 1 - sprite->pivot.x : sprite->pivot.x;
        float py = flipY ? 1 - sprite->pivot.y : sprite->pivot.y;

        DrawItem item;
        item.sprite = sprite;
        item.worldRect = {pos.x - px * w, pos.y - py * h, w, h};
        item.pivot = pos.xy();
        item.rotation = t.rotation();
        item.color = r->color();
        item.color.a *= CanvasGroup::EffectiveAlpha(*r->gameObject());
        item.material = r->material();
        item.flipX = flipX;
        item.flipY = flipY;
        if (r->drawMode() == SpriteDrawMode::Tiled) {
            Vec2 tile = sprite->WorldSize();
            item.tiled = true;
            item.tileSize = {tile.x * std::fabs(scale.x), tile.y * std::fabs(scale.y)};
        }
        item.sortingLayer = r->sortingLayerName();
        item.sortingOrder = r->sortingOrder();
        item.renderer = r;
        keyed.push_back({SortingLayerRank(item.sortingLayer), item.sortingOrder, pos.y, std::move(item)});
    }
    // Stable, so sprites equal in layer, order and y keep the order in which they were found and
    // do not swap between frames.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        return a.y > b.y;  // further up the screen is further back
    });
    list.items.reserve(keyed.size());
    for (auto& k : keyed) list.items.push_back(std::move(k.item));
    // Copy: an overlay may add or remove overlays.
    auto overlays = overlays_;
    for (auto& [id, fn] : overlays)
        if (fn) fn(list);
    return list;
}

namespace {

// How far the sprite's farthest corner has turned, in pixels.
int64_t Turn(const DrawItem& d, float ppu) {
    const float dx = std::max(std::abs(d.worldRect.x - d.pivot.x), std::abs(d.worldRect.x + d.worldRect.w - d.pivot.x));
    const float dy = std::max(std::abs(d.worldRect.y - d.pivot.y), std::abs(d.worldRect.y + d.worldRect.h - d.pivot.y));
    const float radius = std::sqrt(dx * dx + dy * dy) * ppu;
    // Angle in radians times radius is the arc length. With a 100-pixel radius, 1 degree is about
    // 1.75 and counts as 2, while 0.2 degrees is about 0.35 and counts as 0.
    return static_cast<int64_t>(std::lround(d.rotation * 3.14159265f / 180 * radius));
}

// What a list puts on screen, at pixel precision: two lists with one key draw the same picture.
std::vector<int64_t> PictureKey(const DrawList& list) {
    std::vector<int64_t> key;
    key.reserve(8 + list.items.size() * 12 + list.screen.size() * 10);
    auto bytes = [](Color c) {
        auto b = [](float v) { return static_cast<int64_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        // Each channel is clamped to 0..255 first, so none spills into its neighbour's eight bits.
        return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
    };
    // Changes that round to the same pixel are ignored: 10.1 and 10.4 both give 10.
    auto px = [](float v) { return static_cast<int64_t>(std::lround(v)); };
    // The same scale as Camera::pixelsPerUnit, or 1 when the size cannot be divided by.
    const float ppu = list.orthographicSize > 0 ? list.pixelHeight / (2 * list.orthographicSize) : 1;
    key.insert(key.end(), {list.hasCamera, px(list.viewCenter.x * ppu), px(list.viewCenter.y * ppu),
                           px(list.orthographicSize * 1000), list.pixelWidth, list.pixelHeight, bytes(list.background)});
    for (const DrawItem& d : list.items) {
        // Sprites and materials are compared by address, not content; a changed material value
        // shows through its version.
        key.insert(key.end(), {reinterpret_cast<intptr_t>(d.sprite.get()), px(d.worldRect.x * ppu),
                               px(d.worldRect.y * ppu), px(d.worldRect.w * ppu), px(d.worldRect.h * ppu),
                               px(d.pivot.x * ppu), px(d.pivot.y * ppu), Turn(d, ppu), bytes(d.color),
                               reinterpret_cast<intptr_t>(d.material.get()),
                               d.material ? static_cast<int64_t>(d.material->version()) : 0,
                               d.flipX | d.flipY << 1 | d.tiled << 2});
        // Tile sizes are kept to a sixteenth of a pixel because small differences add up over the
        // repeats: 0.1 pixel over 20 tiles moves the last one by 2.
        if (d.tiled) key.insert(key.end(), {px(d.tileSize.x * ppu * 16), px(d.tileSize.y * ppu * 16)});
    }
    key.insert(key.end(), {list.outputWidth, list.outputHeight, px(list.frame.x), px(list.frame.y)});
    for (const ScreenItem& s : list.beside)
        key.insert(key.end(), {static_cast<int64_t>(s.kind), px(s.rect.x), px(s.rect.y), px(s.rect.w), px(s.rect.h),
                               bytes(s.color), reinterpret_cast<intptr_t>(s.sprite.get()),
                               static_cast<int64_t>(std::hash<std::string>{}(s.text))});
    for (const ScreenItem& s : list.screen) {
        // The alignment, 0 to 2, fits in the two low bits under the pixel size.
        key.insert(key.end(), {static_cast<int64_t>(s.kind), px(s.rect.x), px(s.rect.y), px(s.rect.w), px(s.rect.h),
                               bytes(s.color), px(s.radius * 4), reinterpret_cast<intptr_t>(s.sprite.get()),
                               static_cast<int64_t>(s.pixelSize) << 2 | s.align});
        if (s.kind == ScreenItem::Kind::TextRun)
            key.push_back(static_cast<int64_t>(std::hash<std::string>{}(s.text)));
    }
    return key;
}

constexpr double kRedrawEvery = 1.0;  // seconds: an unchanged picture is still drawn this often

}  // namespace

void RenderService::SizeMainCamera() {
    if (Camera* cam = Camera::Main(engine_)) cam->SetViewportSize(backend_->width(), backend_->height());
}

void RenderService::Render() {
    // Comes before the list is built, so an overlay that maps points through the main camera sees
    // this frame's size.
    SizeMainCamera();
    DrawList list = BuildDrawList();
    if (skipUnchanged_) {
        std::vector<int64_t> key = PictureKey(list);
        const double now = engine_.time().unscaledTime();
        // Returning here leaves lastDrawn_ alone, so the interval runs from the last picture
        // presented, not the last one checked.
        if (key == lastPicture_ && now - lastDrawn_ < kRedrawEvery) {
            ++unchangedFrames_;
            return;
        }
        lastPicture_ = std::move(key);
        // The key names sprites and materials by address: they stay alive while it is compared.
        lastHeld_.clear();
        // If a sprite were freed, a new one could take its address and match the old key while
        // looking different. The references are replaced only along with the key.
        for (const DrawItem& d : list.items) {
            lastHeld_.push_back(d.sprite);
            if (d.material) lastHeld_.push_back(d.material);
        }
        for (const auto* items : {&list.screen, &list.beside})
            for (const ScreenItem& s : *items)
                if (s.sprite) lastHeld_.push_back(s.sprite);
        lastDrawn_ = now;
        unchangedFrames_ = 0;
    }
    backend_->Present(list);
}

void RenderService::RedrawNextFrame() {
    // A built key is never empty, so clearing the stored one makes the next comparison fail and
    // the frame is presented.
    lastPicture_.clear();
    if (backend_) backend_->Invalidate();
}

bool RenderService::SaveScreenshot(const std::string& path) { return backend_->SaveScreenshot(path); }

}  // namespace pomelu
