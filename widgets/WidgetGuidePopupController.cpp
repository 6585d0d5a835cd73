/*
 * Runs a guide panel that is shown and hidden by switching its own object on and off. Awake writes
 * the configured texts and may hide the link button; Start then chooses the buttons, connects them
 * through Attach and hides the panel unless it was asked for earlier. Clicks lead to ClosePopup
 * and OpenWebLink, which other code can also call directly.
 */
#include "widgets/WidgetGuidePopupController.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/web/WebBrowser.h"

namespace pomelu {

namespace {
constexpr const char* TAG = "[WidgetGuidePopupController] ";

// Searches depth first: a child's whole subtree is searched before its next sibling, so a deep
// match under the first child wins over a direct second child. The root's own name is not tested.
GameObject* ChildNamed(GameObject& root, std::string_view name) {
    for (auto* t : root.transform().children()) {
        if (t->gameObject()->name() == name) return t->gameObject();
        if (auto* deeper = ChildNamed(*t->gameObject(), name)) return deeper;
    }
    return nullptr;
}
}  // namespace

void WidgetGuidePopupController::Fields(FieldVisitor& v) {
    v("closeButton", closeButton);
    v("linkButton", linkButton);
    v("webUrl", webUrl);
    v("showDebugInfo", showDebugInfo);
    v("title", title);
    v("message", message);
    v("badge", badge);
    v("showLinkButton", showLinkButton);
}

void WidgetGuidePopupController::Awake() {
    auto write = [&](const char* child, const std::string& value) {
        // An empty setting keeps the text the panel already has.
        if (value.empty()) return;
        if (GameObject* g = ChildNamed(*gameObject(), child))
            if (auto* text = g->GetComponent<Text>()) text->SetText(value);
    };
    write("Title", title);
    write("Message", message);
    write("Icon", badge);
    if (!showLinkButton)
        if (Button* link = ButtonNamed({"LinkButton", "WebLinkButton", "BtnLink", "HelpButton"}))
            link->gameObject()->SetActive(false);
}

// The order of the names decides, not the position in the panel. A name whose first match has no
// Button is passed over for the next name.
Button* WidgetGuidePopupController::ButtonNamed(std::initializer_list<const char*> names) const {
    for (const char* n : names)
        if (GameObject* g = ChildNamed(*gameObject(), n))
            if (auto* b = g->GetComponent<Button>()) return b;
    return nullptr;
}

void WidgetGuidePopupController::Start() {
    // 1. the close button
    Button* close = closeButton ? closeButton->GetComponent<Button>() : nullptr;
    if (!close) {
        // The panel's own object is skipped, so a Button on the panel itself is not taken as the
        // close button here.
        for (auto* b : gameObject()->GetComponentsInChildren<Button>(true))
            if (b->gameObject() != gameObject()) {
                close = b;
                break;
            }
    }
    if (!close) close = ButtonNamed({"CloseButton", "Close", "BtnClose"});
    if (close) SetCloseButton(close);
    else GameLog().Warning(std::string(TAG) + "未找到关闭按钮，请手动设置或确保按钮命名为 CloseButton/Close/BtnClose");

    // 2. the link button; the close button keeps closing even when it is also named like a link
    Button* link = linkButton ? linkButton->GetComponent<Button>() : nullptr;
    if (!link) link = ButtonNamed({"LinkButton", "WebLinkButton", "BtnLink", "HelpButton"});
    // Attach removes every handler from the button it gets, so attaching the link to the close
    // button would replace closing with opening the page.
    if (link && link != close && showLinkButton) SetLinkButton(link);

    // 3. hidden until asked for; a panel shown before it first started (it was hidden from the start,
    // so it starts only when shown) stays up
    started_ = true;
    if (!shownBeforeStart_) gameObject()->SetActive(false);
}

// The buttons may outlive this component, so both click handlers are dropped here.
void WidgetGuidePopupController::OnDestroy() {
    closeClick_.Disconnect();
    linkClick_.Disconnect();
}

void WidgetGuidePopupController::Attach(Ref<Button>& slot, ScopedConnection& id, Button* button,
                                        void (WidgetGuidePopupController::*handler)()) {
    // The old connection goes first, so a replaced button no longer acts on this panel. A null
    // button just leaves the slot empty.
    id.Disconnect();
    slot.Reset(button);
    if (!button) return;
    // The handler holds a Ref and checks it on each click instead of keeping a bare `this`.
    Ref<WidgetGuidePopupController> self(this);
    // This also removes handlers that other code connected to the button.
    button->onClick.DisconnectAll();
    id = button->onClick.Connect([self, handler] {
        if (auto* s = self.get()) (s->*handler)();
    });
}

void WidgetGuidePopupController::SetCloseButton(Button* button) {
    Attach(close_, closeClick_, button, &WidgetGuidePopupController::ClosePopup);
}

void WidgetGuidePopupController::SetLinkButton(Button* button) {
    Attach(link_, linkClick_, button, &WidgetGuidePopupController::OpenWebLink);
}

void WidgetGuidePopupController::ShowPopup() {
    // Set before the object is activated, so Start finds it whenever it runs and leaves the panel
    // up.
    if (!started_) shownBeforeStart_ = true;
    gameObject()->SetActive(true);
    if (showDebugInfo) GameLog().Info(std::string(TAG) + "显示引导面板: " + gameObject()->name());
}

// The click connections stay in place, so showing the panel again needs no new wiring.
void WidgetGuidePopupController::ClosePopup() {
    gameObject()->SetActive(false);
    if (showDebugInfo) GameLog().Info(std::string(TAG) + "关闭引导面板: " + gameObject()->name());
}

void WidgetGuidePopupController::TogglePopup() {
    if (IsPopupVisible()) ClosePopup();
    else ShowPopup();
}

bool WidgetGuidePopupController::IsPopupVisible() const { return gameObject()->activeSelf(); }

// Reads webUrl at the time of the click, so a later SetWebUrl takes effect without attaching the
// button again.
void WidgetGuidePopupController::OpenWebLink() {
    if (webUrl.empty()) {
        GameLog().Warning(std::string(TAG) + "网页URL为空，无法打开链接");
        return;
    }
    engine().Service<WebBrowser>().OpenURL(webUrl);
}

}  // namespace pomelu
