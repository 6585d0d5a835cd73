#pragma once
// Engine service that draws the world once per frame (Render phase): gathers the active, enabled sprite
// renderers that have a sprite, sorts them (sorting layer, then sortingOrder, then higher y behind) and
// lets the overlays add their screen items (the UI) and hands the whole list to the backend. Starts with
// a HeadlessBackend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace pomelu {

class Engine;

class RenderService {
public:
    explicit RenderService(Engine& engine);
    ~RenderService();
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    // Sorting layers back to front; a layer not in the list sorts right after "Default".
    void SetSortingLayers(std::vector<std::string> layers) { layers_ = std::move(layers); }
    const std::vector<std::string>& sortingLayers() const { return layers_; }
    // Sort rank of a layer (larger is drawn later).
    int SortingLayerRank(const std::string& layer) const;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }

    // Overlays add screen items after the world; returns an id for RemoveOverlay.
    int AddOverlay(RenderOverlay overlay);
    void RemoveOverlay(int id);

    // The sorted draw list of the current scene state, seen by Camera::Main, with the overlays' items.
    DrawList BuildDrawList();
    // Sizes the main camera to the backend, builds the list and presents it (done every frame).
    void Render();
    // Writes the last presented frame as PNG; false when the backend cannot.
    bool SaveScreenshot(const std::string& path);
    // Turns the per-frame drawing off, for runs nobody watches. The main camera still takes the
    // backend's size every frame, so screen points map to the world as in a drawn frame.
    void SetAutoRender(bool on) { autoRender_ = on; }
    // A window: a frame whose picture is the one on screen already, to the pixel, is not drawn again
    // (once a second it is, whatever happened to the window meanwhile).
    void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    // Frames in a row not drawn because nothing on screen changed.
    int unchangedFrames() const { return unchangedFrames_; }
    // The window's picture may be gone (uncovered, resized): the next frame is drawn, and drawn whole.
    void RedrawNextFrame();

private:
    void SizeMainCamera();

    Engine& engine_;
    std::vector<std::string> layers_{"Background", "Default", "Floor", "Furniture", "Pet", "Effects", "Foreground"};
    std::unique_ptr<RenderBackend> backend_;
    std::vector<std::pair<int, RenderOverlay>> overlays_;
    int nextOverlayId_ = 1;
    int hookId_ = 0;
    bool autoRender_ = true;
    bool skipUnchanged_ = false;
    std::vector<int64_t> lastPicture_;
    std::vector<std::shared_ptr<const void>> lastHeld_;
    double lastDrawn_ = -1e9;
    int unchangedFrames_ = 0;
};

}  // namespace pomelu
