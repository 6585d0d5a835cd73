/*
 * Runs the screen where the player picks one of three starter pets, names it and enters the game.
 * Start checks the references, loads the starters and connects the controls; ShowPetSelectionPanel
 * opens the card with the first starter chosen. Each choice or edit passes through
 * UpdateConfirmButton, and OnConfirm hands the checked name to the coroutine CreatePetAndStart,
 * which has BuildSave write the pet and furniture and then loads the gameplay scene. creating_
 * locks the confirm path from the press until a failure releases it; after a success it stays set
 * while the scene changes.
 */
#include "flow/FirstTimePetSelectionManager.h"

#include <exception>

#include "catalogue/PetDatabaseManager.h"
#include "core/SharedInstance.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "ui/ToastManager.h"
#include "ui/UIManager.h"

namespace pomelu {

namespace {
constexpr const char* kTag = "FirstTimePetSelectionManager: ";
constexpr const char* kFurnitureTag = "[FirstTimePetSelectionManager] ";

// Strips ASCII white space at both ends first, then whole ideographic spaces. A text of nothing
// but white space gives an empty string, which callers take as "no name".
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(ws);
    // U+3000 (ideographic space) counts as white space too.
    std::string out = s.substr(a, b - a + 1);
    // The UTF-8 form of U+3000 is three bytes, so it is matched as a unit; putting the bytes into
    // `ws` would cut into other characters that share them.
    const std::string wide = "\xE3\x80\x80";
    while (out.rfind(wide, 0) == 0) out.erase(0, wide.size());
    // The size test comes first because the subtraction is unsigned and would wrap on a shorter
    // string.
    while (out.size() >= wide.size() && out.compare(out.size() - wide.size(), wide.size(), wide) == 0)
        out.erase(out.size() - wide.size());
    // Stripping the wide spaces can leave ASCII ones behind: wide, blank, wide ends as a single
    // blank, which is turned into an empty string here.
    return out.find_first_not_of(ws) == std::string::npos ? std::string() : out;
}

Button* ButtonOf(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<Button>() : nullptr;
}
InputField* FieldOf(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<InputField>() : nullptr;
}
}  // namespace

int FirstTimePetSelectionManager::NameDisplayWidth(std::string_view name) { return DisplayWidth(name); }

void FirstTimePetSelectionManager::Fields(FieldVisitor& v) {
    v("uiCanvas", uiCanvas);
    v("petSelectionPanel", petSelectionPanel);
    v("petButtons", petButtonPaths);
    v("petNameInput", petNameInput);
    v("confirmButton", confirmButton);
    v("petSelectionIndicator", petSelectionIndicator);
    v("maxNameLength", maxNameLength);
    v("emptyNameMessage", emptyNameMessage);
    v("nameTooLongMessage", nameTooLongMessage);
    v("gameplaySceneName", gameplaySceneName);
    v("defaultFurnitureConfig", defaultFurnitureConfig);
    v("selectedButtonColor", selectedButtonColor);
    v("saveFailedMessage", saveFailedMessage);
}

// Returns false at the first missing reference after logging it; the comma operator makes each
// return log and then yield false. It also fills petButtons from the configured paths, so it must
// run before anything uses the buttons.
bool FirstTimePetSelectionManager::CheckSettings() {
    auto& log = engine().log();
    if (!uiCanvas.get()) return log.Error(std::string(kTag) + "缺少Canvas引用"), false;
    if (!petSelectionPanel.get()) return log.Error(std::string(kTag) + "缺少宠物选择面板引用"), false;
    if (petButtons.empty() && !petButtonPaths.empty()) {
        Transform& from = petSelectionPanel.get()->transform();
        for (const auto& path : petButtonPaths) {
            Transform* t = from.Find(path);
            // A path that is not found still adds an empty reference, so positions keep matching
            // the starter indices and the count below reports the gap.
            petButtons.emplace_back(t ? t->gameObject() : nullptr);
        }
    }
    int valid = 0;
    for (auto& b : petButtons) valid += ButtonOf(b) ? 1 : 0;
    if (petButtons.size() != 3 || valid != 3) return log.Error(std::string(kTag) + "宠物按钮配置不正确，需要3个按钮"), false;
    if (!FieldOf(petNameInput)) return log.Error(std::string(kTag) + "缺少名字输入框引用"), false;
    if (!ButtonOf(confirmButton)) return log.Error(std::string(kTag) + "缺少确认按钮引用"), false;
    return true;
}

// When the settings check fails, nothing is connected and ready_ is not set here.
void FirstTimePetSelectionManager::Start() {
    if (!CheckSettings()) return;
    if (gameplaySceneName.empty()) {
        engine().log().Warning(std::string(kTag) + "游戏场景名称未配置，使用默认值 'Gameplay'");
        gameplaySceneName = "Gameplay";
    }
    // Loaded before the icons are refreshed and before any click can arrive, since both read
    // starterPets_.
    LoadStarterPets();
    for (int i = 0; i < 3; ++i) {
        Button* b = ButtonOf(petButtons[i]);
        // `i` is captured by value, so each button keeps its own index into starterPets_.
        buttonClicks_.push_back(b->onClick.Connect([this, i] { SelectPet(i); }));
    }
    Button* confirm = ButtonOf(confirmButton);
    confirmClick_ = confirm->onClick.Connect([this] { OnConfirm(); });
    SetConfirmUsable(false);
    InputField* input = FieldOf(petNameInput);
    input->widthLimit = maxNameLength;  // kept while the player types
    inputChange_ = input->onValueChanged.Connect([this](const std::string&) { UpdateConfirmButton(); });
    if (GameObject* marker = petSelectionIndicator.get()) marker->SetActive(false);
    RefreshButtonIcons();
    ready_ = true;
    // ShowPetSelectionPanel sets this flag, so a panel opened before Start ran is not closed again
    // here.
    if (!isFirstTimeSelection_) HidePetSelectionPanel();
}

// The handlers capture `this`; a control that outlives the component would otherwise call into a
// destroyed object.
void FirstTimePetSelectionManager::OnDestroy() {
    for (auto& h : buttonClicks_)
        h.Disconnect();
    confirmClick_.Disconnect();
    inputChange_.Disconnect();
}

// Leaves starterPets_ with the catalogue's list, or with the built-in one when the catalogue is
// not loaded or offers fewer than three. A short list is replaced as a whole, not topped up: two
// catalogue pets are both dropped.
void FirstTimePetSelectionManager::LoadStarterPets() {
    PetDatabaseManager* catalogue = PetDatabaseManager::Instance();
    if (!catalogue || !catalogue->IsDatabaseLoaded()) {
        engine().log().Warning(std::string(kTag) + "宠物数据库未加载，使用临时配置");
        starterPets_ = BuiltInStarterPets();
        return;
    }
    starterPets_ = catalogue->GetStarterPets();
    if (starterPets_.size() < 3) {
        engine().log().Warning(Format(std::string(kTag) + "初始宠物配置不足，需要至少3个，当前只有{0}个",
                                      static_cast<int>(starterPets_.size())));
        starterPets_ = BuiltInStarterPets();
    }
}

void FirstTimePetSelectionManager::RefreshButtonIcons() {
    // Stops at the shorter list, as the catalogue may hold more starters than there are buttons.
    for (size_t i = 0; i < petButtons.size() && i < starterPets_.size(); ++i) {
        GameObject* b = petButtons[i].get();
        const std::string& icon = starterPets_[i].headIconImage;
        if (!b || icon.empty()) continue;
        Transform* iconChild = b->transform().Find("Icon");
        // A button with an "Icon" child shows the picture there; only without such a child is the
        // button's own image used.
        auto* img = iconChild ? iconChild->gameObject()->GetComponent<Image>() : b->GetComponent<Image>();
        if (img) img->SetSprite(icon);
    }
}

void FirstTimePetSelectionManager::RefreshButtonColors() {
    // An index of -1 matches no button, so all of them turn white.
    for (size_t i = 0; i < petButtons.size(); ++i)
        if (Button* b = ButtonOf(petButtons[i]))
            b->normalColor = static_cast<int>(i) == selectedPetIndex_ ? selectedButtonColor : Color::White();
}

// ---- open and choose -------------------------------------------------------------------------------

void FirstTimePetSelectionManager::ShowPetSelectionPanel() {
    isFirstTimeSelection_ = true;
    GameObject* panel = petSelectionPanel.get();
    if (!panel) return;
    panel->SetActive(true);
    // A small pop as the card comes up.
    panel->transform().SetLocalScale({0.85f, 0.85f, 1});
    // Grows from the 0.85 set above to full size in 0.3 seconds; OutBack overshoots slightly
    // before it settles.
    TweenScale(panel->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
    RefreshButtonIcons();
    if (!starterPets_.empty()) {
        SelectPet(0);
    } else {
        // With no starters there is nothing to choose; -1 is the index that UpdateConfirmButton
        // and OnConfirm both refuse.
        selectedPetIndex_ = -1;
        if (GameObject* marker = petSelectionIndicator.get()) marker->SetActive(false);
        RefreshButtonColors();
        if (InputField* f = FieldOf(petNameInput)) f->SetText("");
    }
}

void FirstTimePetSelectionManager::HidePetSelectionPanel() {
    if (GameObject* panel = petSelectionPanel.get()) panel->SetActive(false);
}

// Makes `index` the current choice and replaces the name field with that starter's own name, so a
// name typed earlier is lost when another pet is picked. An index outside starterPets_ leaves the
// old choice in place.
void FirstTimePetSelectionManager::SelectPet(int index) {
    if (index < 0 || index >= static_cast<int>(starterPets_.size())) {
        engine().log().Warning(Format("无效的宠物索引: {0}", index));
        return;
    }
    selectedPetIndex_ = index;
    if (GameObject* marker = petSelectionIndicator.get(); marker && index < static_cast<int>(petButtons.size()))
        if (GameObject* b = petButtons[index].get()) {
            // The one marker is moved under the chosen button instead of each button having its
            // own.
            marker->transform().SetParent(&b->transform());
            marker->SetActive(true);
        }
    RefreshButtonColors();
    if (InputField* f = FieldOf(petNameInput)) f->SetText(starterPets_[index].petName);
    UpdateConfirmButton();
}

// The name as it would be saved, sanitised and trimmed; both the confirm button and OnConfirm use
// it, so they judge the same text.
std::string FirstTimePetSelectionManager::NameText() const {
    InputField* f = FieldOf(petNameInput);
    return f ? Trim(SanitizeName(f->text())) : std::string();
}

void FirstTimePetSelectionManager::SetConfirmUsable(bool usable) {
    if (Button* b = ButtonOf(confirmButton)) b->SetInteractable(usable);
}

void FirstTimePetSelectionManager::UpdateConfirmButton() {
    // While a pet is being created, edits to the name must not make the button usable again.
    if (creating_) return;
    const bool valid = selectedPetIndex_ >= 0 && selectedPetIndex_ < static_cast<int>(starterPets_.size());
    SetConfirmUsable(valid && !NameText().empty());
}

// ---- confirm ---------------------------------------------------------------------------------------

void FirstTimePetSelectionManager::ShowMessage(const std::string& message) {
    // Uses only a toast manager that exists already, so a message never creates one; without it
    // the text goes to the log.
    if (ToastManager* toasts = ExistingService<ToastManager>()) toasts->ShowToast(message);
    else engine().log().Warning("未找到ToastManager，消息：" + message);
}

// Rechecks everything itself instead of relying on the button state. An empty field falls back to
// the starter's name, and only if that is empty too is the player asked for one.
void FirstTimePetSelectionManager::OnConfirm() {
    if (creating_) return;
    if (selectedPetIndex_ < 0 || selectedPetIndex_ >= static_cast<int>(starterPets_.size())) {
        engine().log().Warning("无效的宠物选择索引");
        return;
    }
    std::string name = NameText();
    if (name.empty()) name = starterPets_[selectedPetIndex_].petName;
    if (name.empty()) {
        ShowMessage(emptyNameMessage);
        return;
    }
    // The limit applies to display width, not to bytes, the same measure as the field's own
    // widthLimit.
    const int width = NameDisplayWidth(name);
    if (width > maxNameLength) {
        ShowMessage(Format(nameTooLongMessage, InputField::InUnits(width, 2), InputField::InUnits(maxNameLength, 2)));
        return;
    }
    // Set before the coroutine starts, because its failure path clears the flag; setting it
    // afterwards could lock the screen after an early failure.
    creating_ = true;
    SetConfirmUsable(false);
    StartCoroutine(CreatePetAndStart(std::move(name)));
}

// Tries the configured asset, then the one at the default resource path, and returns an empty list
// if neither has items. A configured asset that is missing or empty takes the same fallback as no
// configuration.
std::vector<DefaultFurnitureConfig> FirstTimePetSelectionManager::GetDefaultFurnitureList() {
    if (!defaultFurnitureConfig.empty())
        if (auto asset = DefaultFurnitureConfigAsset::Load(engine(), defaultFurnitureConfig); asset && asset->Count() > 0)
            return asset->GetDefaultFurnitureItems();
    engine().log().Warning(std::string(kFurnitureTag) + "未设置默认家具配置，从资源路径加载: " +
                           DefaultFurnitureConfigAsset::RESOURCE_PATH);
    if (auto asset = DefaultFurnitureConfigAsset::Load(engine()); asset && asset->Count() > 0)
        return asset->GetDefaultFurnitureItems();
    engine().log().Error(std::string(kFurnitureTag) + "无法从任何源加载默认家具配置！");
    return {};
}

// Adds the chosen starter as a new pet and saves, returning false if the write fails. The caller
// must have checked that SaveManager exists and that selectedPetIndex_ is valid, as neither is
// tested here.
bool FirstTimePetSelectionManager::BuildSave(const std::string& name) {
    SaveManager* saves = SaveManager::Instance();
    SaveData& save = saves->LoadSave();
    // The pet, its furnishing and the widget choice reach the file in one write or not at all; a
    // failed write leaves the save in memory as it was loaded, so no later write brings them in.
    const SaveData before = save;
    // Restores the copy on every way out while armed, a thrown exception included. It is declared
    // after `before`, so it is destroyed first and its reference is still good. The save is
    // fetched again at that moment and skipped if there is none.
    struct PutBack {
        SaveManager* saves;
        const SaveData& before;
        bool armed = true;
        ~PutBack() {
            if (armed)
                if (SaveData* now = saves->GetCurrentSaveData()) *now = before;
        }
    } putBack{saves, before};
    const PetConfigData& starter = starterPets_[selectedPetIndex_];
    std::string prefab = starter.PrefabName();
    PetSaveData pet(prefab.empty() ? std::string("Unknown") : prefab);
    pet.displayName = name;
    pet.introduction = starter.introduction;
    pet.position = {0, 0, 0};
    pet.energy = static_cast<int>(starter.baseEnergy);
    pet.satiety = static_cast<int>(starter.baseSatiety);
    // Copied out now, because `pet` is moved into the list on the next line and the id is needed
    // further down.
    const std::string petId = pet.petId;
    save.petsData.push_back(std::move(pet));
    // The count includes the pet just added, so 1 means the save had none. Only then are the
    // widget choices set and the default furniture created; with earlier pets,
    // SupplementDefaultFurniture runs instead and the widget choices stay.
    if (save.petsData.size() == 1) {
        save.playerData.dynamicIslandEnabled = true;
        save.playerData.selectedDynamicIslandPetId = petId;
        save.playerData.selectedLockScreenPetId = petId;
        save.playerData.lockScreenWidgetEnabled = false;
        auto slots = GetDefaultFurnitureList();
        if (slots.empty()) engine().log().Error(std::string(kFurnitureTag) + "未找到默认家具配置，无法创建默认家具");
        else CreateDefaultFurniture(save, slots, kFurnitureTag);
    } else {
        SupplementDefaultFurniture(save, GetDefaultFurnitureList(), kFurnitureTag);
    }
    if (!saves->Save()) {
        engine().log().Error("保存存档失败");
        return false;
    }
    // Only a successful write disarms the rollback; moving this above Save() would keep the
    // unsaved pet in memory after a failure.
    putBack.armed = false;
    engine().log().Info("[FirstTimePetSelectionManager] 已创建宠物: " + name + " (" + petId + ")");
    return true;
}

// Takes the name by value so the coroutine owns it across the frame wait.
Coroutine FirstTimePetSelectionManager::CreatePetAndStart(std::string name) {
    auto fail = [this] {
        // Must be cleared first, since UpdateConfirmButton does nothing while it is set.
        creating_ = false;
        UpdateConfirmButton();
        // Usable even when the field is empty, because OnConfirm then takes the starter's own
        // name; the player can always retry.
        SetConfirmUsable(true);
    };
    if (!SaveManager::Instance()) {
        engine().log().Error("SaveManager未初始化");
        fail();
        co_return;
    }
    bool ok = false;
    try {
        ok = BuildSave(name);
    } catch (const std::exception& e) {
        // BuildSave has already rolled back by the time the exception arrives; `ok` is still
        // false, so this joins the failed-write path below.
        engine().log().Error(std::string("创建宠物时出错: ") + e.what());
    }
    if (!ok) {
        fail();
        ShowMessage(saveFailedMessage);  // the player would otherwise see nothing happen
        co_return;
    }
    co_await NextFrame();
    // Creates a UIManager from its prefab only when none is found, before the gameplay scene is
    // requested.
    if (!engine().scenes().FindObjectOfType<UIManager>(true))
        if (GameObject* g = Instantiate(engine(), "Prefab/Manager/UIManager")) g->SetName("UIManager");
    engine().scenes().LoadScene(gameplaySceneName);
}

}  // namespace pomelu
