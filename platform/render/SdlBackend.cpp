/*
 * Keeps the renderer pointer it is given and nothing more: the size reads 0 by 0, drawing calls
 * return at once and SaveScreenshot reports false.
 */
#include "platform/render/SdlBackend.h"

#include <SDL.h>

namespace pomelu {

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {}
SdlBackend::~SdlBackend() {}
int SdlBackend::width() const { return 0; }
int SdlBackend::height() const { return 0; }
void SdlBackend::Present(const DrawList&, const std::vector<RenderOverlay>&) {}
void SdlBackend::Draw(const DrawList&, const std::vector<RenderOverlay>&) {}
bool SdlBackend::SaveScreenshot(const std::string&) { return false; }

}  // namespace pomelu
