#pragma once
// The house-building button: the feature is not open yet, so a click says so in a toast.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class HouseBuildButtonController : public Component {
public:
    POMELU_COMPONENT(HouseBuildButtonController)

    // Settings.
    Ref<GameObject> buildButton;  // a Button; none: the one on this object
    std::string toastMessage = "房屋建造功能正在施工中，即将开放！";

    void SetInteractable(bool interactable);
    // Replaces the message; an empty one is ignored.
    void SetToastMessage(const std::string& message);
    // What a click does.
    void OnBuildButtonClick();

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    ScopedConnection click_;
};

}  // namespace pomelu
