#pragma once
// A backend without pixels: keeps the last draw list (world and UI) for tests and headless runs.
#include "platform/render/RenderBackend.h"

namespace pomelu {

class HeadlessBackend final : public RenderBackend {
public:
    explicit HeadlessBackend(int width = 450, int height = 800) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void SetSize(int width, int height) { width_ = width; height_ = height; }
    void Present(const DrawList& list) override { last_ = list; ++frames_; }
    bool SaveScreenshot(const std::string& path) override;

    const DrawList& lastDrawList() const { return last_; }
    int framesPresented() const { return frames_; }

private:
    int width_, height_;
    DrawList last_;
    int frames_ = 0;
};

}  // namespace pomelu
