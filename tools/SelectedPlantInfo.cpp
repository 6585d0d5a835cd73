/*
 * Other code opens and closes this panel through ShowPlantInfo and HidePlantInfo. While a plant is
 * held, its health signal triggers the redraws; Update only watches for the plant disappearing.
 * Watering is handed to the plant with two callbacks, one that hides the button and one that
 * redraws and punches the bar and picture. Closing keeps the plant until the slide's callback
 * runs, so the contents stay valid on the way out.
 */
#include "tools/SelectedPlantInfo.h"

#include "furniture/PlantController.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tools/UIRefs.h"

namespace pomelu {

void SelectedPlantInfo::Fields(FieldVisitor& v) {
    SlideFields(v);
    v("plantImage", plantImage);
    v("plantName", plantName);
    v("plantStatusText", plantStatusText);
    v("healthSlider", healthSlider);
    v("wateringButton", wateringButton);
    v("healthyText", healthyText);
    v("thirstyText", thirstyText);
    v("witheredText", witheredText);
}

void SelectedPlantInfo::Awake() {
    PrepareSlide();
    slide_.SetHidden(hiddenPosition);
    if (auto* button = ComponentOf<Button>(wateringButton)) {
        wateringClick_ = button->onClick.Connect([this] { OnWateringClicked(); });
    }
}

void SelectedPlantInfo::OnDestroy() {
    SlideInfoPanel::OnDestroy();
    // The punches act on the bar and picture objects, so they are stopped along with the panel
    // that started them.
    barPunch_.Kill();
    imagePunch_.Kill();
    wateringClick_.Disconnect();
}

void SelectedPlantInfo::ShowPlantInfo(PlantController* plant) {
    if (!plant) return;
    currentPlant_ = Ref<PlantController>(plant);
    showing_ = true;
    // Replaces the connection to the plant shown before, so that one's health no longer redraws
    // the panel.
    healthChanged_ = plant->OnHealthChanged.Connect([this] { RefreshUI(); });
    RefreshUI();
    // From wherever the panel is, over the full duration for both slide and fade.
    slide_.Show(true, animationDuration, animationEase, hiddenPosition, 1.0f, false);
}

void SelectedPlantInfo::HidePlantInfo() {
    // Cleared at once, not in the callback below, so Update doesn't start the closing again on
    // each frame of the slide.
    showing_ = false;
    slide_.Hide(true, animationDuration, animationEase, hiddenPosition, 1.0f, true, [this] {
        // Plant and signal are released only here. Until then a health change still updates the
        // panel as it leaves.
        currentPlant_ = {};
        healthChanged_.Disconnect();
    });
}

void SelectedPlantInfo::Update(float) {
    if (showing_ && !currentPlant_.get()) {
        HidePlantInfo();
        return;
    }
}

void SelectedPlantInfo::RefreshUI() {
    PlantController* plant = currentPlant_.get();
    if (!plant) return;
    if (auto* t = ComponentOf<Text>(plantName)) t->SetText(plant->PlantName());
    if (auto* image = ComponentOf<Image>(plantImage); image && !plant->plantIcon.empty()) {
        image->SetSprite(plant->plantIcon);
        image->preserveAspect = true;
    }
    // Health runs to 100 and the bar to 1, so 40 shows as 0.4.
    if (auto* s = ComponentOf<Slider>(healthSlider)) s->SetValueWithoutNotify(plant->HealthLevel() / 100.0f);
    if (auto* t = ComponentOf<Text>(plantStatusText)) {
        switch (plant->CurrentState()) {
            case PlantController::PlantState::Healthy: t->SetText(healthyText); break;
            case PlantController::PlantState::Thirsty: t->SetText(thirstyText); break;
            case PlantController::PlantState::Withered: t->SetText(witheredText); break;
            default: t->SetText("未知状态"); break;
        }
    }
    // Watering is offered only below full health: at 99 the button shows, at 100 it is hidden.
    SetActive(wateringButton, plant->HealthLevel() < 100);
}

void SelectedPlantInfo::OnWateringClicked() {
    PlantController* plant = currentPlant_.get();
    if (!plant) return;
    // The plant calls back later; the panel may be gone or showing another plant by then.
    Ref<PlantController> watered = currentPlant_;
    // Lets the callbacks find out whether the panel still exists, which a bare this pointer can't
    // tell them.
    Ref<SelectedPlantInfo> self(this);
    plant->TryWateringWithEffects([self] {
                                      if (auto* me = self.get()) SetActive(me->wateringButton, false);
                                  },
                                  [this, self, watered] {
                                      // self is tested first because currentPlant_ belongs to the
                                      // panel and may be read only if the panel is alive. If
                                      // another plant is shown by now, its display is left alone.
                                      if (!self.get() || watered.get() != currentPlant_.get()) return;
                                      // Also decides the button anew after the first callback hid
                                      // it: it returns if health is still below 100.
                                      RefreshUI();
                                      const Vec3 punch{0.1f, 0.1f, 0.1f};
                                      if (GameObject* bar = healthSlider.get()) {
                                          // Ends a punch still running from an earlier watering,
                                          // so that two tweens don't drive the same scale.
                                          barPunch_.Kill(true);
                                          barPunch_ = PunchScale(bar->transform(), punch, 0.5f, 5, 0.5f);
                                      }
                                      if (GameObject* image = plantImage.get()) {
                                          imagePunch_.Kill(true);
                                          imagePunch_ = PunchScale(image->transform(), punch, 0.5f, 5, 0.5f);
                                      }
                                  });
}

}  // namespace pomelu
