/*
 * Shows one pet at a time, held in currentPet_, and drops it on deselection or when the pet
 * disappears. The pet's change signal only moves the bar targets; Update glides the bars toward
 * them, retakes the picture after a change of activity and renews the forecasts on a timer.
 * Editing goes through a dialog that is created on first use and kept. Its confirmation changes
 * the live pet first, then a coroutine copies the pet into its save record and waits for the
 * write.
 */
#include "tools/SelectedPetInfo.h"

#include <algorithm>

#include "core/SharedInstance.h"
#include "furniture/SelectionEvents.h"
#include "persistence/GameDataManager.h"
#include "persistence/SaveManager.h"
#include "pets/PetController2D.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tools/NeedForecast.h"
#include "tools/UIRefs.h"
#include "ui/PetInfoEditDialog.h"
#include "ui/ToastManager.h"
#include "ui/UIManager.h"
#include "ui/UIRoots.h"

namespace pomelu {

void SelectedPetInfo::Fields(FieldVisitor& v) {
    SlideFields(v);
    v("petAvatar", petAvatar);
    v("petName", petName);
    v("petAge", petAge);
    v("energySlider", energySlider);
    v("satietySlider", satietySlider);
    v("introductionText", introductionText);
    v("editInfoButton", editInfoButton);
    v("hungerForecastText", hungerForecastText);
    v("tirednessForecastText", tirednessForecastText);
    v("editDialogPrefab", editDialogPrefab);
}

void SelectedPetInfo::Awake() {
    PrepareSlide();
    HidePanel(false);
    onSelected_ = EventManager::Instance().Listen<CustomEventType::PetSelected>(this, [this](PetController2D* pet) {
        // While a tool is in use the panel would cover the pets and the tool's messages.
        UIManager* ui = UIManager::Instance();
        if (pet && !(ui && ui->IsInToolUseMode())) Show(pet);
    });
    onUnselected_ = EventManager::Instance().Listen<CustomEventType::PetUnselected>(this, [this] { Hide(); });
    if (auto* button = ComponentOf<Button>(editInfoButton)) {
        editClick_ = button->onClick.Connect([this] { OnEditInfoClicked(); });
    }
}

void SelectedPetInfo::OnDestroy() {
    SlideInfoPanel::OnDestroy();
    editClick_.Disconnect();
}

void SelectedPetInfo::Show(PetController2D* pet) {
    currentPet_ = Ref<PetController2D>(pet);
    showing_ = true;
    // The new connection takes the place of the one to the previously shown pet, so the panel
    // follows the needs of one pet only.
    needsChanged_ = pet ? pet->OnNeedsChanged.Connect([this] { TakeNeeds(); }) : Connection();
    TakeNeeds();
    // Sets the bars directly to the new pet's values. With TakeNeeds alone they would glide over
    // from the previous pet's levels.
    RefreshUI();
    ShowPanel(true);
}

void SelectedPetInfo::Hide() {
    // Disconnected before the pet is let go, so later changes of its needs no longer reach the
    // panel.
    needsChanged_.Disconnect();
    currentPet_ = {};
    showing_ = false;
    HidePanel(true);
}

namespace {
// What the pet is doing, as far as its picture shows it.
int Activity(const PetController2D& pet) {
    // Packs the states into one number, one bit each, so that a single comparison notices any
    // change. Sleeping alone gives 1, eating 2, and eating while being patted 2 | 4 = 6.
    return pet.IsSleeping() | pet.IsEating() << 1 | pet.IsPatting() << 2 | pet.IsCatTeasering() << 3 |
           pet.IsPlayingMouse() << 4;
}
constexpr float kPoseSettles = 0.3f;  // seconds for the animator to show the new pose
}  // namespace

void SelectedPetInfo::RefreshAvatar() {
    PetController2D* pet = currentPet_.get();
    if (!pet) return;
    // Recorded even if there is no avatar image, otherwise Update would see a difference and call
    // this again on every frame after the delay.
    shownActivity_ = Activity(*pet);
    activityChangedFor_ = 0;
    if (auto* avatar = ComponentOf<Image>(petAvatar)) {
        auto sprite = pet->PetProfileImage();
        avatar->SetSprite(sprite ? sprite->name : std::string());
        avatar->preserveAspect = true;
    }
}

void SelectedPetInfo::RefreshUI() {
    PetController2D* pet = currentPet_.get();
    if (!pet) return;
    RefreshAvatar();
    if (auto* t = ComponentOf<Text>(petName)) t->SetText(pet->PetDisplayName());
    if (auto* t = ComponentOf<Text>(petAge)) t->SetText(pet->FormattedAge());
    // Needs run on a scale of 100 and the slider on 0..1, so an energy of 75 becomes 0.75. Setting
    // it without notifying keeps the slider's change listeners out of a mere display update.
    if (auto* s = ComponentOf<Slider>(energySlider)) s->SetValueWithoutNotify(pet->Energy() / 100.0f);
    if (auto* s = ComponentOf<Slider>(satietySlider)) s->SetValueWithoutNotify(pet->Satiety() / 100.0f);
    if (auto* t = ComponentOf<Text>(introductionText))
        t->SetText(pet->PetIntroduction().empty() ? "暂无简介" : pet->PetIntroduction());
    RefreshForecasts();
}

// Stores only the targets and leaves the bars to Update. The name is compared first, so the
// frequent need changes don't set the same text again.
void SelectedPetInfo::TakeNeeds() {
    PetController2D* pet = currentPet_.get();
    if (!pet) return;
    energyTarget_ = pet->Energy() / 100.0f;
    satietyTarget_ = pet->Satiety() / 100.0f;
    if (auto* t = ComponentOf<Text>(petName); t && t->text != pet->PetDisplayName()) t->SetText(pet->PetDisplayName());
}

void SelectedPetInfo::RefreshForecasts() {
    PetController2D* pet = currentPet_.get();
    if (!pet) return;
    if (auto* t = ComponentOf<Text>(hungerForecastText)) t->SetText(HungerForecastText(*pet));
    if (auto* t = ComponentOf<Text>(tirednessForecastText)) t->SetText(TirednessForecastText(*pet));
}

void SelectedPetInfo::Update(float dt) {
    PetController2D* pet = currentPet_.get();
    if (!pet) {
        // The pet went away while shown (removed, or the room was rebuilt): close as a deselection would.
        if (showing_) Hide();
        return;
    }
    // The share of the remaining distance covered in this frame. At dt = 0.02 it is 0.1, so a bar
    // at 0.5 with target 1.0 moves to 0.55. From dt = 0.2 on the clamp gives 1 and the bar lands
    // on its target; without it, a long frame would overshoot.
    float k = std::clamp(dt * 5.0f, 0.0f, 1.0f);
    auto glide = [k](Slider* s, float target) {
        if (s) s->SetValueWithoutNotify(s->value() + (target - s->value()) * k);
    };
    glide(ComponentOf<Slider>(energySlider), energyTarget_);
    glide(ComponentOf<Slider>(satietySlider), satietyTarget_);
    if (Activity(*pet) != shownActivity_) {
        // Counts the time for which the activity has differed from the pictured one. Returning to
        // the pictured activity resets it, while switching to a third one does not. RefreshAvatar
        // then takes the picture and clears the count.
        activityChangedFor_ += dt;
        if (activityChangedFor_ >= kPoseSettles) RefreshAvatar();
    } else {
        activityChangedFor_ = 0;
    }
    forecastTimer_ += dt;
    // The forecast texts are rebuilt about twice a second instead of on each frame.
    if (forecastTimer_ >= 0.5f) {
        forecastTimer_ = 0;
        RefreshForecasts();
    }
}

// Null before the first edit and again if the dialog object was destroyed; OnEditInfoClicked then
// builds a new one.
PetInfoEditDialog* SelectedPetInfo::editDialog() const {
    GameObject* g = dialogObject_.get();
    return g ? g->GetComponent<PetInfoEditDialog>() : nullptr;
}

void SelectedPetInfo::OnEditInfoClicked() {
    PetController2D* pet = currentPet_.get();
    if (!pet) {
        engine().log().Error("当前没有选中的宠物");
        return;
    }
    // One dialog serves every edit: closing only hides it.
    PetInfoEditDialog* dialog = editDialog();
    if (!dialog) {
        if (editDialogPrefab.empty()) {
            engine().log().Error("[SelectedPetInfo] 编辑对话框模板未设置");
            return;
        }
        GameObject* root = FirstUIRoot(engine());
        GameObject* created = Instantiate(engine(), editDialogPrefab, root ? &root->transform() : nullptr);
        if (!created) return;
        dialog = created->GetComponent<PetInfoEditDialog>();
        if (!dialog) {
            engine().log().Error("[SelectedPetInfo] 编辑对话框模板上没有PetInfoEditDialog组件");
            // Without the component the object can't serve as the dialog, so it is removed rather
            // than left in the UI. dialogObject_ is set only past this check, and the next click
            // tries again.
            Destroy(created);
            return;
        }
        created->SetName(LastPathSegment(editDialogPrefab));
        dialogObject_ = Ref<GameObject>(created);
    }
    dialog->OpenDialog(pet, [this](const std::string& name, const std::string& intro) { OnPetInfoUpdated(name, intro); });
}

void SelectedPetInfo::OnPetInfoUpdated(const std::string& newName, const std::string& newIntroduction) {
    PetController2D* pet = currentPet_.get();
    // The dialog can outlast the pet; if the pet is gone at confirmation, nothing is stored.
    if (!pet) return;
    pet->SetPetDisplayName(newName);
    pet->SetPetIntroduction(newIntroduction);
    RefreshUI();
    // The pet must already carry the new values here, because SavePetInfo takes them from the pet
    // and not from the dialog.
    StartCoroutine(SavePetInfo(currentPet_));
    if (auto* registry = GameDataManager::FindExisting()) registry->OnPetDataChanged();
    if (auto* toasts = ToastManager::Instance()) toasts->ShowToast("宠物信息修改成功！", toasts->toastDuration);
}

// The Ref is taken by value so that it lives in the coroutine's own frame. The raw pet and record
// pointers are used only before the wait, as either may be invalid after it.
Coroutine SelectedPetInfo::SavePetInfo(Ref<PetController2D> ref) {
    PetController2D* pet = ref.get();
    SaveManager* saves = ExistingService<SaveManager>();
    SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr;
    if (!pet || !save) co_return;
    PetSaveData* record = nullptr;
    for (auto& p : save->petsData)
        if (p.petId == pet->petId) {
            record = &p;
            break;
        }
    // A pet without a record is logged and skipped; no record is created for it here.
    if (!record) {
        engine().log().Error("未找到宠物ID为 " + pet->petId + " 的存档数据");
        co_return;
    }
    pet->WritePetSaveData(*record);  // the pet owns its record's values: its own snapshot
    // Copied for the log message after the wait, when the record may have moved or gone.
    std::string name = record->displayName;
    Task<bool> write = saves->SaveAsync();
    co_await Until([write] { return write.IsDone(); });
    // A faulted write is handled first, so Result is read only from a write that finished without
    // an error.
    if (write.IsFaulted()) engine().log().Error("保存宠物信息时出错: " + write.Error());
    else if (write.Result()) engine().log().Info("宠物信息已保存到存档: " + name);
    else engine().log().Error("保存宠物信息失败");
}

}  // namespace pomelu
