/*
 * Plays the heart shop through the real interface: a room starts from a save with a chosen number
 * of pets and hearts, the shop is opened from the bottom bar or the heart counter, and taps on
 * entries and dialog buttons drive the purchase. Each test builds its own ShopRoom with the pets
 * and hearts it needs. Results are read back from the wallet, the saved pets, the toast, the log
 * and the widgets themselves. The entry list is filled on opening, so tests that change the
 * catalogue do it before they open the shop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/PetDatabaseManager.h"
#include "pets/PetManager.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/tools/PanelRoom.h"
#include "tools/HeartShopButtonController.h"
#include "tools/HeartShopController.h"
#include "tools/HeartShopItem.h"
#include "ui/BottomPanelController.h"

namespace pomelu::test {
namespace {

// Path prefix of the shop's entries, which are named by catalogue id. Adding a literal id to it
// would add two pointers and not compile, hence the std::string around it in many calls.
const char* kEntries = "HeartShop/Panel/Scroll/Content/";

struct ShopRoom : PanelRoom {
    using PanelRoom::PanelRoom;
    HeartShopController* shop() { return HeartShopController::Instance(); }
    void OpenFromBottomBar() {
        Tap("BottomPanel/HeartShopButton");
        // Longer than the 0.3 s slide, so the panel stands still before anything in it is tapped.
        Run(0.4);
    }
    // Taps the entry of a catalogue pet, then the dialog's confirm button, and lets the purchase finish.
    void Buy(const std::string& catalogueId) {
        // Needs an open shop with this entry on screen, because the tap goes to the entry's screen
        // point.
        Tap(kEntries + catalogueId);
        Run(0.4);
        Tap("HeartShop/ConfirmDialog/ConfirmButton");
        // Ends as soon as the purchase does, and after 240 frames (4 s) at the latest, so a
        // purchase that hangs fails the checks that follow instead of blocking the run.
        for (int i = 0; i < 240 && shop()->IsPurchasing(); ++i) w.Step();
        Run(0.4);
    }
    HeartShopItem* Entry(const std::string& catalogueId) { return Get<HeartShopItem>(kEntries + catalogueId); }
    // The entry must be listed: a missing one gives a null Text, which is dereferenced here.
    Color PriceColour(const std::string& catalogueId) { return Get<Text>(kEntries + catalogueId + "/CostValue")->color; }
};


// The plain successful path: 80 hearts less 50 leave 30, and three saved pets become four, which
// is still within the limit. The new pet takes the number after pet_003.
TEST(HeartShop, ThreePetsAnd80HeartsBuyAFiftyHeartPetUnderTheNextId) {
    ShopRoom room(3, 80);
    ASSERT_TRUE(room.init && room.init->IsInitialized()) << LogText(room);
    room.OpenFromBottomBar();
    ASSERT_TRUE(room.shop()->IsShopOpen());
    EXPECT_EQ(room.shop()->shopItemInstances().size(), 3u);

    room.Buy("cat_white_001");  // 50 hearts in the catalogue

    EXPECT_EQ(room.wallet()->HeartCurrency(), 30);
    ASSERT_EQ(room.SavedPetCount(), 4);
    PetController2D* bought = room.Pet("pet_004");
    ASSERT_NE(bought, nullptr) << LogText(room);
    EXPECT_EQ(bought->PetDisplayName(), "小白猫");
    EXPECT_EQ(bought->PetIntroduction(), "一只优雅的白色小猫咪");
    EXPECT_EQ(bought->Energy(), 75);
    EXPECT_EQ(bought->Satiety(), 65);
    // A purchase is appended to the save, so the last record is the new pet.
    EXPECT_EQ(SaveManager::Instance()->GetCurrentSaveData()->petsData.back().prefabName, "Pet_CatWhite");
    EXPECT_EQ(PetManager::Instance()->GetSelectedPet(), bought);
    EXPECT_EQ(room.ToastText(), "成功购买小白猫！");
    EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
    EXPECT_TRUE(room.Find("HeartShop/Panel/CloseButton")->activeSelf());
    // Spending announced the new amount: the counter follows it.
    EXPECT_EQ(room.Get<Text>("HeartCounter/Count")->text, "30");
}

// The limit is checked at two points, when an entry is tapped and again when the dialog is
// confirmed. Each block reaches one of them, and neither may touch the 200 hearts.
TEST(HeartShop, TheLimitOfFourPetsRefusesWithItsText) {
    {
        SCOPED_TRACE("four pets: tapping an entry");
        ShopRoom room(4, 200);
        room.OpenFromBottomBar();
        room.Tap(std::string(kEntries) + "dog_001");
        EXPECT_EQ(room.ToastText(), "宠物数量已达上限（4/4），无法购买更多宠物");
        EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
        EXPECT_EQ(room.wallet()->HeartCurrency(), 200);
    }
    {
        SCOPED_TRACE("a fourth pet arrives while the dialog is open");
        ShopRoom room(3, 200);
        room.OpenFromBottomBar();
        room.Tap(std::string(kEntries) + "dog_001");
        room.Run(0.4);
        ASSERT_TRUE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
        // Goes straight to the spawner, past the shop, so the count rises from 3 to 4 while the
        // open dialog still rests on the earlier check.
        PetSpawner::Instance()->CreateNewPet("Pet_CatBrown", {0, 0, 0});
        room.Run(0.5);
        ASSERT_EQ(room.SavedPetCount(), 4);
        room.Tap("HeartShop/ConfirmDialog/ConfirmButton");
        room.Run(0.4);
        EXPECT_EQ(room.ToastText(), "宠物数量已达上限（4/4），无法购买更多宠物");
        EXPECT_EQ(room.wallet()->HeartCurrency(), 200);
        EXPECT_EQ(room.SavedPetCount(), 4);
        EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
    }
}

// With 80 hearts the dog's price of 60 passes the check on the entry, so the dialog opens. Only
// the check at confirmation can then notice that 20 are left.
TEST(HeartShop, TooFewHeartsAtConfirmationChargeNothing) {
    ShopRoom room(1, 80);
    room.OpenFromBottomBar();
    room.Tap(std::string(kEntries) + "dog_001");  // 60 hearts
    room.Run(0.4);
    room.wallet()->SpendHeartCurrency(60);  // 20 left while the dialog is open
    room.Tap("HeartShop/ConfirmDialog/ConfirmButton");
    room.Run(0.4);
    EXPECT_EQ(room.ToastText(), "爱心货币不足，需要60个爱心，当前只有20个");
    EXPECT_EQ(room.wallet()->HeartCurrency(), 20);
    EXPECT_EQ(room.SavedPetCount(), 1);
    EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
}

// Runs four ways for pet creation to fail after confirmation. The wallet must end at its starting
// 80 and the save at two pets, and the player sees the same toast in all four while the log tells
// the causes apart.
TEST(HeartShop, AFailedPurchaseGivesThePriceBack) {
    struct Case {
        const char* what;
        std::function<Task<NewPetResult>(PetSaveData, NewPetAlongside)> createPet;  // none: the real spawner
        const char* catalogueId;
        const char* log;
    };
    // An error result and a thrown exception both end up behind the same log prefix, followed by
    // their own message. A result without a pet, faked or from the real spawner, logs the refund
    // text instead.
    const Case cases[] = {
        {"the spawner fails with an error",
         [](PetSaveData, NewPetAlongside) { return Task<NewPetResult>::FromError("模板读取失败"); }, "cat_brown_001",
         "购买宠物时发生错误: 模板读取失败"},
        {"the spawner throws", [](PetSaveData, NewPetAlongside) -> Task<NewPetResult> { throw std::runtime_error("坏了"); },
         "cat_brown_001", "购买宠物时发生错误: 坏了"},
        {"the spawner makes no pet",
         [](PetSaveData, NewPetAlongside) { return Task<NewPetResult>::FromResult(NewPetResult{}); }, "cat_brown_001",
         "宠物创建失败，已退还货币"},
        {"the kind's template is missing", nullptr, "ghost_001", "宠物创建失败，已退还货币"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRoom room(2, 80);
        // A copy is edited and then set as a whole, before the shop opens and builds its entries
        // from it.
        PetDatabase db = *PetDatabaseManager::Instance()->Database();
        // Copying a real entry keeps a valid price and texts, so the template path is the one
        // thing that makes this purchase fail.
        PetConfigData ghost = db.petConfigs[0];
        ghost.petId = "ghost_001";
        ghost.petPrefab = "Prefab/Pet/Pet_Ghost";
        db.petConfigs.insert(db.petConfigs.begin(), ghost);  // first, so it is on screen
        PetDatabaseManager::Instance()->SetDatabase(db);
        // The last case assigns an empty function here, which leaves the real spawner in use.
        room.shop()->createPet = c.createPet;
        room.OpenFromBottomBar();
        room.Buy(c.catalogueId);
        EXPECT_EQ(room.wallet()->HeartCurrency(), 80);
        EXPECT_EQ(room.SavedPetCount(), 2);
        EXPECT_TRUE(room.Logged(LogLevel::Error, c.log)) << LogText(room);
        EXPECT_EQ(room.ToastText(), "购买失败，请稍后重试");
        EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
    }
}

// The fraction is dropped, not rounded: 80.9 becomes 80 and 59.99 becomes 59, where rounding would
// give 81 and 60.
TEST(HeartShop, ACatalogueEnergyWithAFractionIsCutToAWholeNumber) {
    ShopRoom room(1, 80);
    PetDatabase db;
    PetConfigData cat = PetDatabaseManager::Instance()->GetPetById("cat_brown_001") ? *PetDatabaseManager::Instance()->GetPetById("cat_brown_001") : PetConfigData{};
    cat.baseEnergy = 80.9f;
    cat.baseSatiety = 59.99f;
    // The catalogue now holds this one pet, so it is the only entry in the list.
    db.petConfigs = {cat};
    PetDatabaseManager::Instance()->SetDatabase(db);
    room.OpenFromBottomBar();
    room.Buy("cat_brown_001");
    ASSERT_NE(room.Pet("pet_002"), nullptr);
    EXPECT_EQ(room.Pet("pet_002")->Energy(), 80);
    EXPECT_EQ(room.Pet("pet_002")->Satiety(), 59);
}

TEST(HeartShop, ASecondConfirmTapDuringThePurchaseChargesOnce) {
    ShopRoom room(1, 200);
    // The spawner answers only when the test says so, so the second tap lands mid-purchase.
    std::optional<TaskCompletionSource<NewPetResult>> pending;
    int spawns = 0;
    // Stands between shop and spawner: it counts the calls, passes record and payment on to the
    // real AddNewPet, and hands the shop a task of its own that completes once the real one has.
    room.shop()->createPet = [&](PetSaveData record, NewPetAlongside payment) {
        ++spawns;
        // The source needs the engine to be built, so the optional stays empty until the first
        // call. The lambdas hold it by reference, and it must outlive the purchase.
        pending.emplace(room.w.engine());
        auto real = PetSpawner::Instance()->AddNewPet(std::move(record), std::move(payment));
        real.ContinueWith([&pending](const Task<NewPetResult>& t) { pending->SetResult(t.Result()); });
        return pending->task();
    };
    room.OpenFromBottomBar();
    room.Tap(std::string(kEntries) + "dog_001");
    room.Run(0.4);
    room.Tap("HeartShop/ConfirmDialog/ConfirmButton");
    // Without this check the second tap could come after the purchase had ended, and the test
    // would prove nothing.
    ASSERT_TRUE(room.shop()->IsPurchasing());
    room.Tap("HeartShop/ConfirmDialog/ConfirmButton");
    room.Run(1.0);
    EXPECT_EQ(spawns, 1);
    // One charge of 60 leaves 140; a second would leave 80.
    EXPECT_EQ(room.wallet()->HeartCurrency(), 140);
    EXPECT_EQ(room.SavedPetCount(), 2);
}

// WCAG contrast ratio of two opaque colours.
double Contrast(Color a, Color b) {
    // Turns a gamma-encoded sRGB channel into linear light, which the luminance weights below
    // expect.
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto lum = [&](Color c) { return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b); };
    double la = lum(a), lb = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// No frame runs between setting the hearts and reading the colours, so the entries must follow the
// wallet within the call itself.
TEST(HeartShop, PricesRecolourWhenHeartsChangeWhileTheShopIsOpen) {
    ShopRoom room(1, 80);
    room.OpenFromBottomBar();
    struct Step {
        int hearts;
        bool catAffordable, dogAffordable;  // cats cost 50, the dog 60
    };
    // The dog's chip colour serves as the background for all three contrast checks.
    const Color chip = room.Get<Image>(std::string(kEntries) + "dog_001/Price")->color;
    // 55 separates the two prices, and 60 is exactly the dog's price, which counts as affordable.
    // Going from 10 back up to 60 shows that greyed entries recover as well.
    for (const Step s : {Step{80, true, true}, Step{55, true, false}, Step{10, false, false}, Step{60, true, true}}) {
        SCOPED_TRACE(s.hearts);
        room.wallet()->SetHeartCurrency(s.hearts);
        for (auto [id, affordable] : {std::pair{"cat_brown_001", s.catAffordable}, std::pair{"dog_001", s.dogAffordable},
                                      std::pair{"cat_white_001", s.catAffordable}}) {
            SCOPED_TRACE(id);
            Color c = room.PriceColour(id);
            EXPECT_EQ(c, affordable ? HeartShopItem::AFFORDABLE_PRICE_COLOR : HeartShopItem::SHORT_PRICE_COLOR);
            EXPECT_GE(Contrast(c, chip), 4.5);  // readable on its dark chip either way
            auto* button = room.Get<Button>(std::string(kEntries) + id);
            EXPECT_TRUE(button->interactable);  // an entry always answers a tap
            EXPECT_EQ(button->normalColor, affordable ? Color::White() : HeartShopItem::GREYED_ENTRY_COLOR);
        }
    }
    // An entry the wallet cannot pay says what is missing and opens no dialog.
    room.wallet()->SetHeartCurrency(20);
    room.Tap(std::string(kEntries) + "dog_001");
    EXPECT_EQ(room.ToastText(), "爱心货币不足，需要60个爱心，当前只有20个");
    EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
    EXPECT_EQ(room.wallet()->HeartCurrency(), 20);
}

// 200 hearts cover all the prices, so the grey colour can come only from the limit of four pets.
TEST(HeartShop, AtFourPetsEveryEntryShowsTheLimit) {
    ShopRoom room(4, 200);
    room.OpenFromBottomBar();
    for (const char* id : {"cat_brown_001", "dog_001", "cat_white_001"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(room.Get<Text>(std::string(kEntries) + id + "/Intro")->text, "已有4只宠物，领养已满");
        EXPECT_EQ(room.Get<Button>(std::string(kEntries) + id)->normalColor, HeartShopItem::GREYED_ENTRY_COLOR);
    }
}

TEST(HeartShop, TheConfirmationShowsThePetsPictureNameAndPrice) {
    ShopRoom room(1, 80);
    room.OpenFromBottomBar();
    // 80 hearts cover the dog's 60, so this tap opens the dialog and not the toast about missing
    // hearts.
    room.Tap(std::string(kEntries) + "dog_001");
    room.Run(0.4);
    ASSERT_TRUE(room.Find("HeartShop/ConfirmDialog")->activeSelf());
    EXPECT_EQ(room.Get<Text>("HeartShop/ConfirmDialog/PetName")->text, "小狗狗");
    EXPECT_EQ(room.Get<Text>("HeartShop/ConfirmDialog/Price/CostValue")->text, "60");
    EXPECT_FALSE(room.Get<Image>("HeartShop/ConfirmDialog/PetIcon")->sprite.empty());
    EXPECT_EQ(room.Get<Text>("HeartShop/ConfirmDialog/Message")->text, "要用爱心领养这只宠物吗？");
}

// Follows the opening through time: closed and transparent, then moving, then faded in, then at
// rest.
TEST(HeartShop, OpeningSlidesInFromFiftyAboveAndFillsTheList) {
    ShopRoom room(1, 80);
    auto* panel = room.Get<RectTransform>("HeartShop/Panel");
    auto* group = room.Get<CanvasGroup>("HeartShop/Panel");
    Vec2 shown = panel->anchoredPosition - Vec2{0, 50};  // closed, it waits 50 above where it shows
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());
    room.Tap("BottomPanel/HeartShopButton");
    // The list is already full right after the tap, before the animation has finished.
    EXPECT_EQ(room.shop()->shopItemInstances().size(), 3u);
    EXPECT_TRUE(group->blocksRaycasts());
    // Only the tap's two frames have run, so the panel is still on its way down.
    EXPECT_GT(panel->anchoredPosition.y, shown.y);
    room.Run(0.25);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // the fade takes 0.21 s, the slide 0.3 s
    // Brings the time since the tap to 0.35 s, past the end of the slide.
    room.Run(0.1);
    EXPECT_NEAR(panel->anchoredPosition.y, shown.y, 0.01);
    // Each entry shows its pet's icon, name and price.
    auto* dog = room.Get<HeartShopItem>(std::string(kEntries) + "dog_001");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(room.Get<Text>(std::string(kEntries) + "dog_001/Name")->text, "小狗狗");
    EXPECT_EQ(room.Get<Text>(std::string(kEntries) + "dog_001/CostValue")->text, "60");
    EXPECT_EQ(room.Get<Image>(std::string(kEntries) + "dog_001/Icon")->sprite, "head_dog");
}

TEST(HeartShop, ClosingEmptiesTheListSlidesAndFadesAwayAndReleasesTheBottomBar) {
    ShopRoom room(1, 80);
    room.OpenFromBottomBar();
    auto* bar = room.Find("BottomPanel")->GetComponent<BottomPanelController>();
    ASSERT_EQ(bar->GetCurrentActiveFunction(), BottomPanelController::FunctionType::HeartShop);
    auto* panel = room.Get<RectTransform>("HeartShop/Panel");
    auto* group = room.Get<CanvasGroup>("HeartShop/Panel");
    // Read with the shop already open, so this is the resting place itself, with no offset to take
    // away.
    Vec2 shown = panel->anchoredPosition;
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    room.Tap("HeartShop/Panel/CloseButton");
    // The entries go at once on the tap, while the panel is still visible and sliding.
    EXPECT_TRUE(room.shop()->shopItemInstances().empty());
    EXPECT_EQ(room.Find(std::string(kEntries) + "dog_001"), nullptr);
    room.Run(0.2);  // the fade ends at 0.21 s
    EXPECT_LT(group->alpha(), 0.2f);
    EXPECT_TRUE(room.shop()->IsShopOpen());  // until the slide ends
    // 0.2 s and 0.15 s together pass the 0.3 s slide. Only then does the shop count as closed,
    // stop catching taps and free the bottom bar.
    room.Run(0.15);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_NEAR(panel->anchoredPosition.y, shown.y + 50, 0.01);
    EXPECT_NEAR(panel->anchoredPosition.x, shown.x, 0.01);
    EXPECT_FALSE(room.shop()->IsShopOpen());
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_EQ(bar->GetCurrentActiveFunction(), BottomPanelController::FunctionType::None);
}

TEST(HeartShop, TheHeartCounterShowsTheWalletAndOpensTheShop) {
    ShopRoom room(1, 80);
    // The saved amount reaches the counter at start-up, before anything in the wallet changes.
    EXPECT_EQ(room.Get<Text>("HeartCounter/Count")->text, "80");
    room.wallet()->AddHeartCurrency(5);
    EXPECT_EQ(room.Get<HeartShopButtonController>("HeartCounter")->GetCurrentHeartCount(), 85);
    EXPECT_EQ(room.Get<Text>("HeartCounter/Count")->text, "85");
    room.Tap("HeartCounter");
    EXPECT_TRUE(room.shop()->IsShopOpen());

    // Without a shop the counter says the shop is on its way.
    Destroy(room.Find("HeartShop"));
    room.w.Step();
    // Called directly, since the tap itself was covered above. With the shop object gone the
    // counter must log a warning and answer with a toast.
    room.Get<HeartShopButtonController>("HeartCounter")->OnClick();
    EXPECT_TRUE(room.Logged(LogLevel::Warning, "HeartShopController未找到！"));
    EXPECT_EQ(room.ToastText(), "爱心商店功能开发中，敬请期待~");
}

}  // namespace
}  // namespace pomelu::test
