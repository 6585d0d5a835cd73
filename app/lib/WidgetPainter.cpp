/*
 * Composes the widget picture, draws it into an offscreen surface and leaves the PNG writing to
 * the worker. The surface, backend and fonts are kept from one picture to the next, and the first
 * two are rebuilt when the picture size changes.
 */
#include "app/lib/WidgetPainter.h"

#include "platform/async/Worker.h"
#include "platform/core/Engine.h"
#include "platform/io/Files.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlPngWriter.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "platform/ui/Font.h"

namespace pomelu::app {

TextWrapper GameTextWrapper(Engine& engine) {
    // The wrapper keeps a pointer to the engine, which must outlive it; the font library is looked
    // up at each call.
    Engine* e = &engine;
    return [e](const std::string& text, int size, float width) {
        return e->Service<FontLibrary>().WrapLines(text, size, width);
    };
}

std::string WidgetPetSprite(Engine& engine, const WidgetView& view) {
    return widget_picture::PetSprite(engine.resourcesDir(), view.prefabName, view.animation);
}

SdlWidgetPainter::SdlWidgetPainter(Engine& engine) : engine_(engine) {}
SdlWidgetPainter::~SdlWidgetPainter() {
    // The backend was made by the target, so it is released first; Paint keeps the same order when
    // it replaces them.
    backend_.reset();
    target_.reset();
}

// True means the picture was drawn and queued, not that the file exists: a failed write shows up
// later, as a warning in the log.
bool SdlWidgetPainter::Paint(const WidgetView& view, const std::string& pngPath, std::string* error) {
    const WidgetPicture picture =
        widget_picture::ComposeWidget(view, WidgetPetSprite(engine_, view), GameTextWrapper(engine_));
    if (!fonts_) fonts_ = std::make_shared<SdlFonts>();
    if (!target_ || target_->width() != picture.width || target_->height() != picture.height) {
        backend_.reset();
        target_ = std::make_unique<SdlSurfaceTarget>(picture.width, picture.height);
        backend_ = target_->MakeBackend(fonts_);
    }
    if (!backend_) {
        if (error) *error = "无法创建离屏画面";
        return false;
    }
    DrawList list;
    list.background = Color::Bytes(214, 222, 240);  // the home screen behind the widget's round corners
    list.pixelWidth = picture.width;
    list.pixelHeight = picture.height;
    widget_picture::AppendTo(list, picture, engine_.Service<SpriteLibrary>(), 0, 0, 1);
    backend_->Draw(list);
    // Encoding and writing the file is file work: the worker does it, in order, off the frame.
    auto image = std::make_shared<RgbaImage>(CopyPixels(*target_));
    Engine* e = &engine_;
    // The job holds its own copy of the pixels, so the next Paint may draw over the target while
    // this picture is still being encoded. On failure it returns the logging step to the worker
    // service instead of logging from inside the job.
    engine_.Service<Worker>().Enqueue([image, pngPath, e]() -> std::function<void()> {
        std::string why;
        if (WritePngAtomically(*image, pngPath, &why)) return {};
        return [e, why, pngPath] { e->log().Warning("[模拟设备] 无法写入小组件图片 " + pngPath + ": " + why); };
    });
    return true;
}

}  // namespace pomelu::app
