#pragma once
// A guide panel: a close button, an optional link button that opens a web page, and (when set) the
// title and text it shows in its "Title" and "Message" children. Hidden once it has started.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class Button;

class WidgetGuidePopupController : public Component {
public:
    POMELU_COMPONENT(WidgetGuidePopupController)
    static constexpr const char* DEFAULT_WEB_URL = "https://pomelu.game/help/widget";

    // Settings.
    Ref<GameObject> closeButton;  // none: the first button inside, else CloseButton / Close / BtnClose
    Ref<GameObject> linkButton;   // none: LinkButton / WebLinkButton / BtnLink / HelpButton
    std::string webUrl = DEFAULT_WEB_URL;
    bool showDebugInfo = false;
    std::string title;    // written into the "Title" child when set
    std::string message;  // written into the "Message" child when set
    std::string badge;    // written into the "Badge/Icon" child when set
    bool showLinkButton = true;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowPopup();
    void ClosePopup();
    void TogglePopup();
    bool IsPopupVisible() const;
    void OpenWebLink();
    void SetWebUrl(const std::string& url) { webUrl = url; }
    void SetCloseButton(Button* button);
    void SetLinkButton(Button* button);

    Button* closeButtonComponent() const { return close_.get(); }
    Button* linkButtonComponent() const { return link_.get(); }

private:
    Button* ButtonNamed(std::initializer_list<const char*> names) const;
    void Attach(Ref<Button>& slot, ScopedConnection& id, Button* button, void (WidgetGuidePopupController::*handler)());

    Ref<Button> close_, link_;
    ScopedConnection closeClick_, linkClick_;
    bool started_ = false, shownBeforeStart_ = false;
};

}  // namespace pomelu
