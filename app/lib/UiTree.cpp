#include "app/lib/UiTree.h"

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
    ui->Traverse([&](GameObject& obj, const UIFrame&, const std::optional<Rect>&) {
        if (obj.GetComponent<Canvas>()) {
            out += "# " + obj.name() + "\n";
            return;
        }
        if (CanvasGroup::EffectiveAlpha(obj) <= 0.001f) return;
        std::string path = obj.name();
        for (Transform* t = obj.transform().parent(); t && !t->gameObject()->GetComponent<Canvas>(); t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        out += path;
        if (auto* text = obj.GetComponent<Text>(); text && text->enabled() && !text->text.empty())
            out += "  " + nlohmann::json(text->text).dump();
        out += "\n";
    });
    return out;
}

}  // namespace pomelu::app
