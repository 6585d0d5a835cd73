#pragma once
// The room's interface state: toolkit open or not, tool use or not (which hides the bottom bar and the
// toolkit), the selection information panels, and whether the pointer is over the interface.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/SharedInstance.h"
#include "furniture/PlantInfoHost.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "ui/BackKey.h"

namespace pomelu {

class PetController2D;
class FoodController;
class PlantController;
class SpeakerController;
class TVController;

class UIManager : public Component, public PlantInfoHost {
public:
    POMELU_COMPONENT(UIManager)
    POMELU_SERVICE(FindOnly, SceneTakeOver)

    // Settings; each is looked up in the scene when not set.
    Ref<GameObject> gameCanvas;
    Ref<GameObject> selectedPetInfoPanel;
    Ref<GameObject> selectedFoodInfoPanel;
    Ref<GameObject> selectedPlantInfoPanel;
    Ref<GameObject> selectedSpeakerInfoPanel;
    Ref<GameObject> selectedTVInfoPanel;

    // Raised with the new value.
    Signal<bool> OnToolkitStateChanged;
    Signal<bool> OnToolUseModeChanged;

    // The registered manager, else the first one in the scene (registered then), else none.
    static UIManager* Instance();

    bool IsToolkitOpen() const { return isToolkitOpen_; }
    bool IsInToolUseMode() const { return isInToolUseMode_; }

    void OpenToolkit();
    void CloseToolkit();
    void ToggleToolkit();
    // Entering hides the bottom bar and the toolkit; leaving brings back what was visible.
    void EnterToolUseMode();
    void ExitToolUseMode();

    void ShowSelectedPetInfo(PetController2D* pet);
    void HideSelectedPetInfo();
    void ShowSelectedFoodInfo(FoodController* food);
    void HideSelectedFoodInfo();
    // Hands the plant to the plant panel (a warning without one).
    void OpenPlantInfo(PlantController* plant) override;
    void ClosePlantInfo() override;
    // The speaker and TV panels follow the selection events themselves.
    void ShowSelectedSpeakerInfo(SpeakerController*) {}
    void HideSelectedSpeakerInfo() {}
    void ShowSelectedTVInfo(TVController*) {}
    void HideSelectedTVInfo() {}

    // Whether the first touch (or the mouse) is over an interface element; false without a UI.
    bool IsPointerOverUI() const;

    // Back (Esc, or the phone's back): ends the typing when a text field has the keyboard, else closes
    // the open panel or dialog that opened last. Panels register how to tell they are open and how to
    // close them; the manager notes the order in which they open. Returns an id for RemoveBackTarget.
    int AddBackTarget(Component* owner, std::function<bool()> isOpen, std::function<void()> close);
    void RemoveBackTarget(int id);
    // Closes the topmost open target; false when none is open.
    bool CloseTopmost();
    bool AnyBackTargetOpen();

    void Fields(FieldVisitor& v) override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fills in the canvas and the panels that are not set (done two frames after start).
    void FindMissingReferences();

private:
    Coroutine LookUpAfterStart();
    void HideUIForToolUse();
    void RestoreUIAfterToolUse();
    GameObject* PlantPanelObject();

    struct BackTarget {
        int id = 0;
        Ref<Component> owner;
        std::function<bool()> isOpen;
        std::function<void()> close;
        bool wasOpen = false;
        uint64_t openedAt = 0;  // order of opening
    };
    void TrackBackTargets();
    std::vector<BackTarget> backTargets_;
    int nextBackId_ = 1;
    uint64_t openCount_ = 0;

    bool isToolkitOpen_ = false;
    bool isInToolUseMode_ = false;
    BackKey back_;
    std::vector<std::pair<Ref<GameObject>, bool>> hiddenUIStates_;
};

}  // namespace pomelu
