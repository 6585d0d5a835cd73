// A tool panel whose layout rectangle or opacity group is destroyed alone, mid-slide, keeps working.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "tools/ToolUsePanelController.h"
#include "tools/ToolkitPanelController.h"

namespace pomelu::test {
namespace {

// Runs each table row through one scenario: build a panel beside its two siblings, start showing
// it, destroy one sibling, then hide it, show it again and tear it down. The rows pair two
// controller types with either sibling, and type-erased functions let a single loop drive both.
// The loop has no expectations of its own, so a row passes by getting through every step.
struct PanelCase {
    const char* label;
    std::function<Component*(GameObject*)> add;
    std::function<void(Component*, bool)> show;  // ShowPanel / HidePanel by `visible`
    bool groupNotRect;                           // which sibling goes
};

template <class P>
std::function<void(Component*, bool)> ShowHide() {
    return [](Component* c, bool visible) {
        // The cast is unchecked, so P must be the type that the same row's `add` creates.
        auto* p = static_cast<P*>(c);
        if (visible) p->ShowPanel(true);
        else p->HidePanel(true);
    };
}

const PanelCase kPanels[] = {
    {"toolkit rect", [](GameObject* g) -> Component* { return g->AddComponent<ToolkitPanelController>(); },
     ShowHide<ToolkitPanelController>(), false},
    {"toolkit group", [](GameObject* g) -> Component* { return g->AddComponent<ToolkitPanelController>(); },
     ShowHide<ToolkitPanelController>(), true},
    {"tool use rect", [](GameObject* g) -> Component* { return g->AddComponent<ToolUsePanelController>(); },
     ShowHide<ToolUsePanelController>(), false},
    {"tool use group", [](GameObject* g) -> Component* { return g->AddComponent<ToolUsePanelController>(); },
     ShowHide<ToolUsePanelController>(), true},
};

TEST(PanelSiblings, DestroyingTheRectOrGroupMidSlideLeavesThePanelWorking) {
    for (const auto& c : kPanels) {
        SCOPED_TRACE(c.label);
        TestWorld w;
        GameObject* g = w.Create("Panel");
        // Kept inactive until all three components are attached, so the panel first becomes active
        // with both siblings present.
        g->SetActive(false);
        g->AddComponent<RectTransform>();
        g->AddComponent<CanvasGroup>();
        Component* panel = c.add(g);
        g->SetActive(true);
        w.Step(1.0f / 60, 2);
        c.show(panel, true);
        w.Step(1.0f / 60, 3);  // the slide is running
        if (c.groupNotRect) Destroy(g->GetComponent<CanvasGroup>());
        else Destroy(g->GetComponent<RectTransform>());
        // Sixty steps of 1/60 s give the interrupted slide one simulated second before the hide.
        w.Step(1.0f / 60, 60);
        c.show(panel, false);
        w.Step(1.0f / 60, 60);
        c.show(panel, true);
        // Only about 0.08 s passes before the whole object is destroyed, soon after this show
        // began.
        w.Step(1.0f / 60, 5);
        Destroy(g);
        w.Step(1.0f / 60, 2);
    }
}

}  // namespace
}  // namespace pomelu::test
