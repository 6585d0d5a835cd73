#pragma once
// A headless world with a UI service on a 1080 x 1920 screen and helpers to build elements.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

struct UIWorld {
    TestWorld w;
    UIService& ui = w.engine().Service<UIService>();
    Input& in = w.engine().Service<Input>();

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto* c = w.Create(name)->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    // A fixed-size element centred on its anchor point unless told otherwise.
    RectTransform* Element(const std::string& name, Component* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f},
                           Vec2 pivot = {0.5f, 0.5f}) {
        auto* rt = w.Create(name, &parent->transform())->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    void Tap(Vec2 p) {
        in.Tap(p.x, p.y);
        w.Step(0.016f, 2);
    }
};

}  // namespace pomelu::test
