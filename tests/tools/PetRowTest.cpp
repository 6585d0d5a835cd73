// The row of pet heads, Back and the one-tap rule in the authored room, by taps at screen points.
#include <gtest/gtest.h>

#include "persistence/PlayerSettings.h"
#include "pets/PetManager.h"
#include "platform/io/Files.h"
#include "platform/ui/Button.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "tests/tools/PanelRoom.h"
#include "platform/render/CanvasGroup.h"
#include "tools/HeartShopController.h"
#include "tools/PetRowController.h"
#include "tools/ToolInteractionManager.h"
#include "ui/PaceChoiceController.h"
#include "ui/UIManager.h"

namespace pomelu::test {
namespace {

std::string TextOf(PanelRoom& room, const std::string& path) {
    Text* t = room.Get<Text>(path);
    return t ? t->text : std::string("<none>");
}

bool OnScreen(PanelRoom& room, PetController2D* pet) {
    Camera* cam = Camera::Main(room.w.engine());
    Vec3 s = cam->WorldToScreen(pet->transform().position());
    return s.x >= 0 && s.x <= cam->pixelWidth() && s.y >= 0 && s.y <= cam->pixelHeight();
}

// Four pets spread across the room, wider than one screen.
void SpreadOut(PanelRoom& room) {
    const Vec3 spots[] = {{-4.3f, -1.0f, 0}, {-1.8f, -2.2f, 0}, {1.8f, -2.2f, 0}, {4.3f, -1.0f, 0}};
    for (int i = 0; i < 4; ++i) {
        PetController2D* pet = room.Pet("pet_00" + std::to_string(i + 1));
        if (auto* agent = pet->gameObject()->GetComponent<NavMeshAgent>()) agent->Warp(spots[i]);
        else pet->transform().SetPosition(spots[i]);
    }
}

TEST(PetRow, EachHeadBringsItsPetOnScreenAndSelectsIt) {
    PanelRoom room(4, 0);
    SpreadOut(room);
    room.Run(0.5);
    int offScreenBefore = 0;
    for (int i = 0; i < 4; ++i) offScreenBefore += !OnScreen(room, room.Pet("pet_00" + std::to_string(i + 1)));
    EXPECT_GT(offScreenBefore, 0) << "the pets should not all fit one screen";
    // The heads run left to right in id order, each with its catalogue icon.
    EXPECT_EQ(room.Get<Image>("PetRow/Slot0/Icon")->sprite, "head_cat_brown");
    EXPECT_EQ(room.Get<Image>("PetRow/Slot2/Icon")->sprite, "head_dog");
    for (int round = 0; round < 2; ++round)
        for (int i : {3, 0, 2, 1}) {
            SCOPED_TRACE(i);
            PetController2D* pet = room.Pet("pet_00" + std::to_string(i + 1));
            room.Tap("PetRow/Slot" + std::to_string(i));
            room.Run(1.5);
            EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), pet);
            EXPECT_TRUE(OnScreen(room, pet));
            EXPECT_EQ(TextOf(room, "SelectedPetInfo/Name"), pet->PetDisplayName());
        }
}

TEST(PetRow, BadgesShowHungerBeforeTiredness) {
    PanelRoom room(2, 0);
    PetController2D* cat = room.Pet("pet_001");
    PetController2D* white = room.Pet("pet_002");
    room.Run(0.3);
    EXPECT_FALSE(room.Find("PetRow/Slot0/Badge")->activeSelf());
    cat->SetSatiety(3);
    cat->SetEnergy(3);
    white->SetEnergy(2);
    room.Run(0.3);
    EXPECT_TRUE(room.Find("PetRow/Slot0/Badge")->activeSelf());
    EXPECT_EQ(TextOf(room, "PetRow/Slot0/Badge/Text"), "饿");
    EXPECT_EQ(TextOf(room, "PetRow/Slot1/Badge/Text"), "困");
    EXPECT_FALSE(room.Find("PetRow/Slot2")->activeSelf());  // two pets, two heads
}

// While a tool is in use a tap on a pet is the tool's: a refusal for a sleeping pet, and no selection
// (so no panel over the message).
TEST(ToolTap, ATapOnAPetDuringToolUseSelectsNothing) {
    PanelRoom room(1, 0);
    PetController2D* pet = room.Pet("pet_001");
    room.Tap("PetRow/Slot0");  // selected before the tool: tool use clears it
    room.Run(0.5);
    ASSERT_EQ(PetManager::Instance()->GetSelectedPet(), pet);
    room.Tap("BottomPanel/ToolsButton");
    room.Run(0.5);
    room.Tap("ToolkitPanel/UseButton");
    room.Run(0.5);
    EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), nullptr);
    pet->SetIsSleeping(true);
    room.TapPet(pet);
    room.Run(0.5);
    EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), nullptr);
    EXPECT_EQ(TextOf(room, "PetMessage/Message"), "小棕 正在睡觉呢，别打扰ta的美梦~");
    auto* panel = room.Get<CanvasGroup>("SelectedPetInfo");
    EXPECT_TRUE(!panel || panel->alpha() < 0.01f || !room.Find("SelectedPetInfo")->activeInHierarchy());
    // Awake again: the pat is accepted, and the tap that ended the tool use selects nothing either.
    pet->SetIsSleeping(false);
    room.Run(0.4);
    room.TapPet(pet);
    room.Run(0.3);
    EXPECT_TRUE(pet->IsPatting());
    EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), nullptr);
}

// A head tapped while a tool is in use brings the pet into view with its panel kept closed; once the use
// is over (a pat that pays its hearts, or cancel), a tap on that head opens the panel as it always does.
TEST(PetRow, AHeadTappedDuringToolUseOpensThePanelOnceTheUseIsOver) {
    for (bool pat : {true, false}) {
        SCOPED_TRACE(pat ? "pat ends with hearts" : "cancelled");
        PanelRoom room(2, 0);
        PetController2D* pet = room.Pet("pet_002");
        room.Run(0.3);
        room.Tap("BottomPanel/ToolsButton");
        room.Run(0.5);
        room.Tap("ToolkitPanel/UseButton");  // the first tool: the pat
        room.Run(0.5);
        ASSERT_TRUE(ToolInteractionManager::Instance()->IsUsingTool());
        room.Tap("PetRow/Slot1");
        room.Run(1.5);
        EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), pet);
        auto* panel = room.Get<CanvasGroup>("SelectedPetInfo");
        ASSERT_TRUE(panel);
        EXPECT_LT(panel->alpha(), 0.01f);
        if (pat) {
            room.TapPet(pet);
            room.Run(0.3);
            ASSERT_TRUE(pet->IsPatting());
            room.Run(8);  // the pat, its ending and the way back to the toolkit
        } else {
            room.Tap("ToolUsePanel/CancelButton");
            room.Run(0.5);
        }
        ASSERT_FALSE(ToolInteractionManager::Instance()->IsUsingTool());
        EXPECT_LT(panel->alpha(), 0.01f);  // the end of the use opens nothing by itself
        room.Tap("PetRow/Slot1");
        room.Run(1.0);
        EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), pet);
        EXPECT_GT(panel->alpha(), 0.99f);
        EXPECT_EQ(TextOf(room, "SelectedPetInfo/Name"), pet->PetDisplayName());
    }
}

// A toy placed where no free pet would notice it says how far the nearest one is and shows it.
TEST(ToyHint, AToyOutOfEveryPetsReachNamesTheNearestAndShowsIt) {
    PanelRoom room(1, 0);
    PetController2D* pet = room.Pet("pet_001");
    room.Run(0.3);
    room.Tap("BottomPanel/ToolsButton");
    room.Run(0.5);
    room.Tap("ToolkitPanel/Tools/Tool2");  // the toy mouse: no spot test
    room.Tap("ToolkitPanel/UseButton");
    room.Run(0.5);
    // The pet at the room's right end, the toy at the left edge of the view.
    const float left = Camera::Main(room.w.engine())->transform().position().x - 2.5f;
    if (auto* agent = pet->gameObject()->GetComponent<NavMeshAgent>()) agent->Warp({4.6f, -1.0f, 0});
    room.w.Step();
    float distance = 0;
    ASSERT_EQ(ToolInteractionManager::Instance()->NearestFreePet({left, -2.0f, 0}, &distance), pet);
    ASSERT_GT(distance, 5.0f);
    room.TapRoom(left, -2.0f);
    room.Run(0.2);
    const std::string toast = room.ToastText();
    EXPECT_NE(toast.find("离玩具老鼠最近的小棕在"), std::string::npos) << toast;
    EXPECT_NE(toast.find("米外"), std::string::npos) << toast;
    EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), pet);
    room.Run(1.5);
    EXPECT_TRUE(OnScreen(room, pet));
    // Placed beside the pet: no hint.
    PanelRoom near(1, 0);
    PetController2D* cat = near.Pet("pet_001");
    near.Run(0.3);
    near.Tap("BottomPanel/ToolsButton");
    near.Run(0.5);
    near.Tap("ToolkitPanel/Tools/Tool2");
    near.Tap("ToolkitPanel/UseButton");
    near.Run(0.5);
    Vec3 at = cat->transform().position();
    near.TapRoom(at.x + 1.0f, at.y);
    near.Run(0.2);
    EXPECT_EQ(near.ToastText().find("米外"), std::string::npos) << near.ToastText();
    EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), nullptr);
}

TEST(SettingsPace, TheSettingsPanelChangesThePaceAtOnceAndStoresIt) {
    PanelRoom room(1, 0);
    PetController2D* pet = room.Pet("pet_001");
    EXPECT_EQ(pet->SatietyDrainInterval(), 2);
    room.Tap("BottomPanel/SettingsButton");
    room.Run(0.6);
    // No choice stored yet: the panel shows the standard pace.
    EXPECT_EQ(room.Get<Button>("SystemSettingsPanel/Window/Pace/Standard")->normalColor,
              room.Get<PaceChoiceController>("SystemSettingsPanel/Window/Pace")->selectedColor);
    room.Tap("SystemSettingsPanel/Window/Pace/Relaxed");
    room.Run(0.1);
    EXPECT_EQ(PlayerSettings::Get().pace(), NeedPace::Relaxed);
    EXPECT_EQ(pet->SatietyDrainInterval(), 60);
    EXPECT_EQ(Json::parse(ReadAllText((room.w.dataDir() / "settings.json").string()).value)["pace"], "relaxed");
    room.Tap("SystemSettingsPanel/Window/Pace/Standard");
    room.Run(0.1);
    EXPECT_EQ(pet->SatietyDrainInterval(), 2);
    EXPECT_EQ(Json::parse(ReadAllText((room.w.dataDir() / "settings.json").string()).value)["pace"], "standard");
}

TEST(Back, EscClosesTheLastOpenedFirstAndNothingWhenAllIsClosed) {
    PanelRoom room(1, 100);
    auto esc = [&] {
        room.w.engine().Service<Input>().Key("Escape");
        room.w.Step(1.0f / 60, 2);
        room.Run(0.5);
    };
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    room.Tap("PetRow/Slot0");
    room.Run(0.5);
    room.Tap("BottomPanel/HeartShopButton");
    room.Run(0.6);
    room.Tap("HeartShop/Panel/Scroll/Content/dog_001");
    room.Run(0.5);
    ASSERT_TRUE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
    esc();  // the confirmation
    EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
    EXPECT_TRUE(HeartShopController::Instance()->IsShopOpen());
    esc();  // the shop
    EXPECT_FALSE(HeartShopController::Instance()->IsShopOpen());
    EXPECT_NE(PetManager::Instance()->GetSelectedPet(), nullptr);
    esc();  // the pet's panel
    EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), nullptr);
    EXPECT_FALSE(ui->AnyBackTargetOpen());
    esc();  // nothing left: nothing happens
    EXPECT_FALSE(ui->AnyBackTargetOpen());
    // A tool being used: Back cancels it and the bar comes back.
    room.Tap("BottomPanel/ToolsButton");
    room.Run(0.5);
    room.Tap("ToolkitPanel/UseButton");
    room.Run(0.5);
    ASSERT_TRUE(ToolInteractionManager::Instance()->IsUsingTool());
    esc();
    EXPECT_FALSE(ToolInteractionManager::Instance()->IsUsingTool());
    EXPECT_FALSE(ui->IsInToolUseMode());
    EXPECT_FALSE(ui->IsToolkitOpen());
    // The phone's back does the same.
    room.Tap("BottomPanel/SettingsButton");
    room.Run(0.6);
    room.w.engine().Service<Input>().Key("AC Back");
    room.w.Step(1.0f / 60, 2);
    room.Run(0.6);
    EXPECT_FALSE(ui->AnyBackTargetOpen());
}

// On a phone a long press is the back key: it closes the panel on top and presses nothing under the
// finger. While a tool works on the room it is only a finger resting there.
TEST(Back, ALongPressClosesTheTopmostPanelWithoutPressingWhatItRestsOn) {
    PanelRoom room(1, 100);
    Input& in = room.w.engine().Service<Input>();
    auto longPress = [&](const std::string& path) {
        auto p = room.ui().ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << path;
        in.TouchBegin(1, p->x, p->y);
        room.Run(Input::kLongPressSeconds + 0.2);
        in.TouchEnd(1, p->x, p->y);
        room.Run(0.6);
    };
    UIManager* ui = UIManager::Instance();
    longPress("BottomPanel/HeartShopButton");  // nothing open to close, and the button is not pressed
    EXPECT_FALSE(HeartShopController::Instance()->IsShopOpen());
    room.Tap("BottomPanel/HeartShopButton");
    room.Run(0.6);
    ASSERT_TRUE(HeartShopController::Instance()->IsShopOpen());
    const int hearts = room.wallet()->HeartCurrency();
    longPress("HeartShop/Panel/Scroll/Content/dog_001");
    EXPECT_FALSE(HeartShopController::Instance()->IsShopOpen());
    EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf()) << "the item under the finger was pressed";
    EXPECT_EQ(room.wallet()->HeartCurrency(), hearts);

    room.Tap("BottomPanel/ToolsButton");
    room.Run(0.5);
    room.Tap("ToolkitPanel/UseButton");
    room.Run(0.5);
    ASSERT_TRUE(ToolInteractionManager::Instance()->IsUsingTool());
    in.TouchBegin(1, 200, 400);
    room.Run(Input::kLongPressSeconds + 0.2);
    in.TouchEnd(1, 200, 400);
    room.Run(0.6);
    EXPECT_TRUE(ToolInteractionManager::Instance()->IsUsingTool());
    EXPECT_TRUE(ui->IsInToolUseMode());
}

// Back while typing a name (Esc on a keyboard, the phone's back with its keyboard up) ends the typing
// first: the keyboard goes down, an unfinished composition is dropped and what was typed stays. The next
// Back closes the dialog as a cancel does.
TEST(Back, WhileTypingANameBackFirstEndsTheTyping) {
    for (const char* key : {"Escape", "AC Back"}) {
        SCOPED_TRACE(key);
        PanelRoom room(1, 0);
        Input& in = room.w.engine().Service<Input>();
        auto back = [&] {
            in.Key(key);
            room.w.Step(1.0f / 60, 2);
            room.Run(0.5);
        };
        auto dialogOpen = [&] {
            GameObject* d = room.Find("PetInfoEditDialog");
            return d && d->activeInHierarchy();
        };
        room.Tap("PetRow/Slot0");
        room.Run(0.6);
        room.Tap("SelectedPetInfo/EditButton");
        room.Run(0.5);
        ASSERT_TRUE(dialogOpen());
        room.Tap("PetInfoEditDialog/Card/NameInput");  // selects the whole name
        auto* field = room.Get<InputField>("PetInfoEditDialog/Card/NameInput");
        ASSERT_TRUE(field && field->isFocused());
        in.Text("糯米");
        room.w.Step();
        in.Composition("tuan", 4);
        room.w.Step();
        ASSERT_TRUE(in.textInputActive());

        back();
        EXPECT_TRUE(dialogOpen());
        EXPECT_FALSE(field->isFocused());
        EXPECT_FALSE(in.textInputActive());
        EXPECT_EQ(in.compositionText(), "");
        EXPECT_EQ(field->text(), "糯米");

        back();
        EXPECT_FALSE(dialogOpen());
        EXPECT_EQ(room.Pet("pet_001")->PetDisplayName(), "小棕");  // closed without confirming
    }
}

}  // namespace
}  // namespace pomelu::test
