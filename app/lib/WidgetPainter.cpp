#include "app/lib/WidgetPainter.h"

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/io/Files.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "platform/ui/Font.h"

namespace pomelu::app {

TextWrapper GameTextWrapper(Engine& engine) {
    Engine* e = &engine;
    return [e](const std::string& text, int size, float width) {
        return e->Service<FontLibrary>().WrapLines(text, size, width);
    };
}

std::string WidgetPetSprite(Engine& engine, const WidgetView& view) {
    return widget_picture::PetSprite(engine.resourcesDir(), view.prefabName, view.animation);
}

SdlWidgetPainter::SdlWidgetPainter(Engine& engine) : engine_(engine) {}
SdlWidgetPainter::~SdlWidgetPainter() = default;

bool SdlWidgetPainter::Paint(const WidgetView& view, const std::string& pngPath, std::string* error) {
    const WidgetPicture picture =
        widget_picture::ComposeWidget(view, WidgetPetSprite(engine_, view), GameTextWrapper(engine_));
    if (!fonts_) fonts_ = std::make_shared<SdlFonts>();
    SdlSurfaceTarget target(picture.width, picture.height);
    auto backend = target.MakeBackend(fonts_);
    if (!backend) {
        if (error) *error = "无法创建离屏画面";
        return false;
    }
    DrawList list;
    list.background = Color::Bytes(214, 222, 240);  // the home screen behind the widget's round corners
    list.pixelWidth = picture.width;
    list.pixelHeight = picture.height;
    widget_picture::AppendTo(list, picture, engine_.Service<SpriteLibrary>(), 0, 0, 1);
    backend->Present(list);
    // A reader (the preview, a file browser) never sees half a picture.
    const std::string temp = pngPath + ".tmp-" + std::to_string(::getpid());
    IoStatus status = EnsureDirectory(ParentPath(pngPath));
    if (status && !backend->SaveScreenshot(temp)) status = IoStatus::Failure("PNG 写入失败: " + temp);
    if (status) status = Rename(temp, pngPath, /*overwrite=*/true);
    if (!status) {
        Delete(temp);
        if (error) *error = status.error;
        return false;
    }
    return true;
}

}  // namespace pomelu::app
