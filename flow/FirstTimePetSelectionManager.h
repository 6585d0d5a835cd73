#pragma once
// First-pet selection on the title screen: three starter pets, a name field and confirm. Confirming
// adds the pet to the save (a new save when there is none), gives a save without pets the whole
// default furnishing, points the widgets at the new pet, writes the save and loads the room.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DefaultFurnitureConfig.h"
#include "catalogue/PetConfigData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class FirstTimePetSelectionManager : public Component {
public:
    POMELU_COMPONENT(FirstTimePetSelectionManager)

    // Settings.
    Ref<GameObject> uiCanvas;
    Ref<GameObject> petSelectionPanel;
    std::vector<std::string> petButtonPaths;  // the three starter buttons, as paths from the panel
    Ref<GameObject> petNameInput;             // InputField
    Ref<GameObject> confirmButton;            // Button
    Ref<GameObject> petSelectionIndicator;    // optional marker moved onto the chosen button
    int maxNameLength = 10;
    std::string emptyNameMessage = "宠物名字不能为空";
    // {0} and {1} in Chinese characters, as the rule under the field counts (a letter is half of one).
    std::string nameTooLongMessage = "宠物名字过长：{0}个汉字，最多{1}个（字母算半个）";
    std::string gameplaySceneName = "Gameplay";
    std::string defaultFurnitureConfig;       // resource path of the slot list; empty: not assigned
    Color selectedButtonColor = Color::Bytes(255, 226, 150);
    std::string saveFailedMessage = "存档保存失败，请重试";  // toast when the new save cannot be written

    // The three starter buttons (filled from petButtonPaths when the component starts).
    std::vector<Ref<GameObject>> petButtons;

    void ForceShowPetSelection() { ShowPetSelectionPanel(); }
    void ShowPetSelectionPanel();
    void HidePetSelectionPanel();
    bool ShouldShowPetSelection() const { return isFirstTimeSelection_; }
    std::vector<DefaultFurnitureConfig> GetDefaultFurnitureList();

    // Player actions (the buttons call them).
    void SelectPet(int index);
    void OnConfirm();

    const std::vector<PetConfigData>& starterPets() const { return starterPets_; }
    int selectedPetIndex() const { return selectedPetIndex_; }
    bool isReady() const { return ready_; }
    bool isCreating() const { return creating_; }

    // Width of a name: the cells its glyphs take (wide characters and emoji sequences 2, others 1).
    static int NameDisplayWidth(std::string_view name);

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    bool CheckSettings();
    void LoadStarterPets();
    void RefreshButtonIcons();
    void RefreshButtonColors();
    void UpdateConfirmButton();
    void ShowMessage(const std::string& message);
    void SetConfirmUsable(bool usable);
    std::string NameText() const;
    Coroutine CreatePetAndStart(std::string name);
    bool BuildSave(const std::string& name);

    std::vector<PetConfigData> starterPets_;
    int selectedPetIndex_ = -1;
    bool isFirstTimeSelection_ = false;
    bool ready_ = false;
    bool creating_ = false;
    std::vector<ScopedConnection> buttonClicks_;
    ScopedConnection confirmClick_, inputChange_;
};

}  // namespace pomelu
