#pragma once
// The heart counter: shows the wallet's hearts, follows every change, and opens the shop when tapped.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class PlayerManager;

class HeartShopButtonController : public Component {
public:
    POMELU_COMPONENT(HeartShopButtonController)

    Ref<GameObject> shopButton;      // none: the button on this object
    Ref<GameObject> heartCountText;  // none: the first text among the children

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateHeartCount(int count);
    int GetCurrentHeartCount() const { return currentDisplayedCount_; }
    // Reads the wallet again (0 without one).
    void RefreshHeartCount();
    void SetInteractable(bool interactable);
    void OnClick();

private:
    int currentDisplayedCount_ = 0;
    ScopedConnection walletListener_;
    ScopedConnection click_;
};

}  // namespace pomelu
