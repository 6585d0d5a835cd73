#pragma once
// The selected food bowl's panel: picture, name, taste stars, full or empty, and the paid refill of an
// empty bowl. Follows FoodSelected / FoodUnselected, redraws on FoodStatusChanged for its bowl, and
// closes by itself when its bowl is gone.
#include <string>

#include "core/EventManager.h"
#include "platform/core/Object.h"
#include "tools/SlideInfoPanel.h"
#include "ui/PanelContracts.h"

namespace pomelu {

class FoodController;

class SelectedFoodInfo : public SlideInfoPanel, public ISelectedFoodInfoPanel {
public:
    POMELU_COMPONENT(SelectedFoodInfo)

    // Settings.
    Ref<GameObject> foodImage, foodName;
    Ref<GameObject> starImages;  // its children are the stars, in order
    Ref<GameObject> foodStatusText, refillButton, refillCostText;
    std::string emptyText = "被吃光啦";
    std::string availableText = "满满一碗";
    std::string refillSuccessText = "食物添加成功！";
    std::string refillFailedText = "爱心不足，无法添加食物！";

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Show(FoodController* food);
    void Hide();
    void RefreshUI();
    void OnRefillClicked();
    FoodController* currentFood() const { return currentFood_.get(); }

private:
    void Toast(const std::string& message);
    Ref<FoodController> currentFood_;
    bool showing_ = false;
    ScopedConnection onSelected_, onUnselected_, onStatus_;
    ScopedConnection refillClick_;
};

}  // namespace pomelu
