#include <gtest/gtest.h>

#include "platform/sdl/SdlDisplay.h"

namespace pomelu {
namespace {

// OpenGL renderer strings as drivers report them: the software rasterisers make the window fall back
// to SDL's own software renderer; real GPUs (and virtual GPUs that are not software) keep OpenGL.
TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirRendererString) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"Mesa DRI SWRAST", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"virgl (Mesa 22.3)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareGlRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace pomelu
