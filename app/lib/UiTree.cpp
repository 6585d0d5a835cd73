/*
 * Walks the laid-out interface and writes a line for each canvas and each element that passes the
 * visibility checks. The layout is refreshed first, so the frames tested are current. Without a UI
 * service the text is empty.
 */
#include "app/lib/UiTree.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"

namespace pomelu::app {

std::string UiTreeText(Engine& engine) {
    auto* ui = engine.FindService<UIService>();
    if (!ui) return {};
    ui->RefreshLayout();
    std::string out;
    const Vec2 screen = ui->screenSize();
    ui->Traverse([&](GameObject& obj, const UIFrame& frame, const std::optional<Rect>&) {
        if (obj.GetComponent<Canvas>()) {
            out += "# " + obj.name() + "\n";
            return;
        }
        if (CanvasGroup::EffectiveAlpha(obj) <= 0.001f) return;
        // A panel shrunk to nothing or slid out of the window is not on screen.
        if (std::abs(frame.scale.x) < 1e-3f || std::abs(frame.scale.y) < 1e-3f) return;
        const Rect r = frame.ScreenRect(screen.y);
        // An element that only touches the window's edge counts as outside. One with neither width
        // nor height skips this test and is listed wherever it stands.
        if ((r.w > 0 || r.h > 0) && (r.x >= screen.x || r.y >= screen.y || r.x + r.w <= 0 || r.y + r.h <= 0)) return;
        std::string path = obj.name();
        // The climb stops below the nearest canvas, whose name is left out of the path.
        for (Transform* t = obj.transform().parent(); t && !t->gameObject()->GetComponent<Canvas>(); t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        out += path;
        // Dumping the text as JSON quotes it and escapes line breaks, so each element keeps to one
        // line.
        if (auto* text = obj.GetComponent<Text>(); text && text->enabled() && !text->text.empty())
            out += "  " + nlohmann::json(text->text).dump();
        out += "\n";
    });
    return out;
}

}  // namespace pomelu::app
