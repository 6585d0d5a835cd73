/*
 * Exercises PlayerManager's hearts and tool list inside a TestWorld built anew for each test or
 * table row. Wallet creates the component and records the amounts that OnCurrencyChanged
 * announces, so a check can cover the stored value and the notifications together. Start-up work
 * on the component, such as taking hearts from the save, shows its effect after w.Step(); tests
 * that leave the step out work on the values they set themselves. Hearts travel both ways through
 * the current save held by SaveManager: in at start, and back out on pause, focus loss and
 * destruction.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "persistence/PlayerManager.h"
#include "persistence/SaveManager.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// The listener captures this, so a Wallet has to stay where it was built: a copy would leave the
// connection writing to the first object's list. The starting hearts are assigned before the
// listener is connected, so the announced list begins empty whatever the starting amount.
struct Wallet {
    PlayerManager* pm;
    std::vector<int> announced;
    explicit Wallet(TestWorld& w, int hearts = 0) {
        pm = w.Create("PlayerManager")->AddComponent<PlayerManager>();
        pm->heartCurrency = hearts;
        pm->OnCurrencyChanged.Connect([this](int n) { announced.push_back(n); });
    }
};

// No frame is stepped here, so start-up never replaces the starting amount and the outcome depends
// on the operation alone.
TEST(Wallet, HeartRules) {
    struct Case {
        const char* name;
        int start;
        std::function<bool(PlayerManager&)> op;  // returns what the operation returned (true for void ones)
        bool result;
        int after;
        std::vector<int> announced;
    };
    // The setters differ on purpose in these rows. SetHeartCurrency stores -2 as it is and
    // announces even an unchanged 5, while SetHeartCurrencyDirect turns -7 into 0 and announces
    // nothing. Adding INT_MAX to 5 would overflow an int, so the sum stops at INT_MAX. A refused
    // spend, or an add of zero or less, leaves the 5 hearts alone and stays silent.
    const Case cases[] = {
        {"spend without hearts", 0, [](PlayerManager& p) { return p.SpendHeartCurrency(1); }, false, 0, {}},
        {"spend zero", 5, [](PlayerManager& p) { return p.SpendHeartCurrency(0); }, false, 5, {}},
        {"spend negative", 5, [](PlayerManager& p) { return p.SpendHeartCurrency(-2); }, false, 5, {}},
        {"spend everything", 5, [](PlayerManager& p) { return p.SpendHeartCurrency(5); }, true, 0, {0}},
        {"spend too much", 5, [](PlayerManager& p) { return p.SpendHeartCurrency(6); }, false, 5, {}},
        {"add negative", 5, [](PlayerManager& p) { p.AddHeartCurrency(-3); return true; }, true, 5, {}},
        {"add zero", 5, [](PlayerManager& p) { p.AddHeartCurrency(0); return true; }, true, 5, {}},
        {"add", 5, [](PlayerManager& p) { p.AddHeartCurrency(4); return true; }, true, 9, {9}},
        {"add saturates", 5, [](PlayerManager& p) { p.AddHeartCurrency(INT_MAX); return true; }, true, INT_MAX, {INT_MAX}},
        {"assign unclamped", 5, [](PlayerManager& p) { p.SetHeartCurrency(-2); return true; }, true, -2, {-2}},
        {"assign same value", 5, [](PlayerManager& p) { p.SetHeartCurrency(5); return true; }, true, 5, {5}},
        {"direct clamps, silent", 5, [](PlayerManager& p) { p.SetHeartCurrencyDirect(-7); return true; }, true, 0, {}},
        {"trigger", 3, [](PlayerManager& p) { p.TriggerCurrencyChangeEvent(); return true; }, true, 3, {3}},
        {"enough", 3, [](PlayerManager& p) { return p.HasEnoughCurrency(3) && !p.HasEnoughCurrency(4); }, true, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Wallet wallet(w, c.start);
        EXPECT_EQ(c.op(*wallet.pm), c.result);
        EXPECT_EQ(wallet.pm->HeartCurrency(), c.after);
        EXPECT_EQ(wallet.announced, c.announced);
    }
}

TEST(Wallet, StartRestoresHeartsFromTheSave) {
    struct Case {
        bool haveSave;
        int stored, setting, expected;
        std::vector<int> announced;
        bool loadComing = false;  // a room start-up will load the save: no warning before it does
    };
    // A save beats the component's own setting: stored 8 replaces 0, and stored -5 becomes 0
    // although the setting is 2. Both are announced once. Without a save the setting of 4 stays
    // and nothing is announced.
    const Case cases[] = {{true, -5, 2, 0, {0}}, {true, 8, 0, 8, {8}}, {false, 0, 4, 4, {}}, {false, 0, 4, 4, {}, true}};
    for (const auto& c : cases) {
        TestWorld w;
        // This has to come before the step, because start-up decides during that step whether a
        // missing save deserves a warning.
        if (c.loadComing) SaveManager::Instance()->ExpectLoad();
        if (c.haveSave) {
            SaveManager::Instance()->SetCurrentSaveData(SaveData());
            SaveManager::Instance()->GetCurrentSaveData()->playerData.heartCurrency = c.stored;
        }
        Wallet wallet(w, c.setting);
        w.Step();
        EXPECT_EQ(wallet.pm->HeartCurrency(), c.expected);
        EXPECT_EQ(wallet.announced, c.announced);
        // Of the four rows only the third, with neither a save nor a load to come, expects the
        // warning.
        EXPECT_EQ(w.log().Contains(LogLevel::Warning, "PlayerManager: 没有找到存档数据，使用默认值"),
                  !c.haveSave && !c.loadComing);
    }
}

TEST(Wallet, PauseFocusAndDestructionCopyHeartsButNotAfterQuitting) {
    TestWorld w;
    SaveManager* saves = SaveManager::Instance();
    saves->SetCurrentSaveData(SaveData());
    // This reference points into the save that SaveManager holds, so the test must not replace or
    // delete the current save while it still reads stored.
    int& stored = saves->GetCurrentSaveData()->playerData.heartCurrency;
    Wallet wallet(w);
    w.Step();
    ASSERT_EQ(PlayerManager::Instance(), wallet.pm);

    // The direct setter changes the wallet and not the save. Using a new number before each event
    // (3, 4, 5) shows that this very event made the copy, not an earlier one.
    wallet.pm->SetHeartCurrencyDirect(3);
    w.engine().SetPaused(true);
    EXPECT_EQ(stored, 3);
    w.engine().SetPaused(false);
    wallet.pm->SetHeartCurrencyDirect(4);
    w.engine().SetFocused(false);
    EXPECT_EQ(stored, 4);
    w.engine().SetFocused(true);
    wallet.pm->SetHeartCurrencyDirect(5);
    // The hearts are looked up in the save after a further frame, once the destruction has been
    // carried out.
    Destroy(wallet.pm->gameObject());
    w.Step();
    EXPECT_EQ(stored, 5);

    // The second wallet starts from the 5 left in the save and is then set to 9. Neither quitting
    // nor the later pause may copy that 9, so stored stays 5.
    Wallet second(w);
    w.Step();
    second.pm->SetHeartCurrencyDirect(9);
    w.engine().Quit();
    EXPECT_EQ(PlayerManager::Instance(), nullptr);
    w.engine().SetPaused(true);
    EXPECT_EQ(stored, 5);
}

TEST(Wallet, AuthoredToolListHoldsTheThreeTools) {
    TestWorld w;
    Wallet wallet(w);
    w.Step();
    // An ASSERT, because the loop below relies on there being exactly three entries to compare.
    ASSERT_EQ(wallet.pm->GetToolCount(), 3);
    struct Expect {
        const char* name;
        ToolType type;
    };
    const Expect expected[] = {{"摸摸", ToolType::DirectInteraction},
                               {"逗猫棒", ToolType::PlaceableObject},
                               {"玩具老鼠", ToolType::PlaceableObject}};
    for (int i = 0; i < 3; ++i) {
        ToolInfo* tool = wallet.pm->GetTool(i);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->toolName, expected[i].name);
        EXPECT_EQ(tool->toolType, expected[i].type);
        EXPECT_GE(tool->heartReward, 1);
    }
    // The authored list passes its own validation.
    EXPECT_FALSE(w.log().Contains(LogLevel::Warning, "PlayerManager: 工具"));
    // The bare prefix matches every PlayerManager error, which includes the missing entry and the
    // missing prefab from ValidationLogsEachProblem.
    EXPECT_FALSE(w.log().Contains(LogLevel::Error, "PlayerManager:"));
}

TEST(Wallet, ToolListOperations) {
    TestWorld w;
    Wallet wallet(w);
    PlayerManager& pm = *wallet.pm;
    int changes = 0;
    pm.OnToolsChanged.Connect([&] { ++changes; });
    // Tools are appended, so the old count is also the index of the next tool added. The test uses
    // it for the lookup and the removal of the brush.
    const int count = pm.GetToolCount();
    EXPECT_EQ(pm.GetTool(count), nullptr);
    EXPECT_EQ(pm.GetTool(-1), nullptr);

    pm.AddTool(nullptr);
    // A null tool is ignored before any notification goes out.
    EXPECT_EQ(changes, 0);
    auto brush = std::make_shared<ToolInfo>();
    brush->toolName = "梳子";
    pm.AddTool(brush);
    EXPECT_EQ(pm.GetToolCount(), count + 1);
    // The same pointer comes back, so the list shares the caller's object and does not hold a
    // copy.
    EXPECT_EQ(pm.GetTool(count), brush.get());
    EXPECT_TRUE(w.log().Contains("添加新工具: 梳子"));
    // Only the name was set on the brush. The reward of 1 and the two texts are defaults, and
    // their placeholders in braces are still unfilled at this point.
    EXPECT_EQ(brush->heartReward, 1);
    EXPECT_EQ(brush->noInteractionInstruction, "没有宠物对{ToolName}感兴趣，{ToolName}消失了");
    EXPECT_EQ(brush->endingInstruction, "互动完成！获得了 {HeartReward} 个爱心！");

    // With the brush added the last valid index is count, so count + 1 is just past the end.
    // Failed removals raise no event, which is why changes is still 1 afterwards.
    EXPECT_FALSE(pm.RemoveTool(count + 1));
    EXPECT_FALSE(pm.RemoveTool(-1));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(pm.RemoveTool(count));
    EXPECT_TRUE(w.log().Contains("移除工具: 梳子"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(pm.GetToolCount(), count);
}

TEST(Wallet, ValidationLogsEachProblem) {
    struct Case {
        std::function<void(ToolInfo&)> setup;  // none: a missing entry
        LogLevel level;
        const char* message;
    };
    // Builds a setup that fills in what validation asks of the given type and then lets more spoil
    // one field, so each row has a single problem. noInteractionInstruction is not filled here
    // because a new ToolInfo already has a text for it. The returned lambda copies type and more,
    // since it is called long after this one has returned.
    auto named = [](ToolType type, std::function<void(ToolInfo&)> more) {
        return [type, more](ToolInfo& t) {
            t.toolName = "X";
            t.toolIcon = "icon";
            t.toolType = type;
            t.interactedInstruction = "ok";
            t.toolPrefab = "Prefab/Toy/X";
            t.placedInstruction = t.interactingInstruction = "ok";
            if (more) more(t);
        };
    };
    const Case cases[] = {
        {nullptr, LogLevel::Error, "PlayerManager: 工具索引 0 为空！请检查工具配置。"},
        {named(ToolType::DirectInteraction, [](ToolInfo& t) { t.toolName.clear(); }), LogLevel::Warning,
         "PlayerManager: 工具索引 0 没有设置名称。"},
        {named(ToolType::DirectInteraction, [](ToolInfo& t) { t.toolIcon.clear(); }), LogLevel::Warning,
         "PlayerManager: 工具 'X' 没有设置图标。"},
        {named(ToolType::DirectInteraction, [](ToolInfo& t) { t.interactedInstruction.clear(); }), LogLevel::Warning,
         "PlayerManager: 直接交互类型的工具 'X' 没有设置交互成功后的提示文本。建议在interactedInstruction字段中配置相关说明。"},
        {named(ToolType::PlaceableObject, [](ToolInfo& t) { t.toolPrefab.clear(); }), LogLevel::Error,
         "PlayerManager: 可放置物体类型的工具 'X' 没有设置放置物体的预制体"},
        {named(ToolType::PlaceableObject, [](ToolInfo& t) { t.placedInstruction.clear(); }), LogLevel::Warning,
         "PlayerManager: 可放置物体类型的工具 'X' 没有设置放置后的提示文本。建议在placedInstruction字段中配置相关说明。"},
        {named(ToolType::PlaceableObject, [](ToolInfo& t) { t.interactingInstruction.clear(); }), LogLevel::Warning,
         "PlayerManager: 可放置物体类型的工具 'X' 没有设置互动时的提示文本。建议在interactingInstruction字段中配置相关说明。"},
        {named(ToolType::PlaceableObject, [](ToolInfo& t) { t.noInteractionInstruction.clear(); }), LogLevel::Warning,
         "PlayerManager: 可放置物体类型的工具 'X' 没有设置无互动时的提示文本。建议在noInteractionInstruction字段中配置相关说明。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TestWorld w;
        Wallet wallet(w);
        // The authored tools go first, so that the tool under test sits at index 0, the index
        // named in the expected messages.
        wallet.pm->tools.clear();
        std::shared_ptr<ToolInfo> tool;
        if (c.setup) {
            tool = std::make_shared<ToolInfo>();
            c.setup(*tool);
        }
        // With no setup the pointer is still null, and the list then contains the missing entry
        // that the first row is about.
        wallet.pm->tools.push_back(tool);
        // Clearing right before the call leaves only validation's own entries for the count below.
        w.log().Clear();
        wallet.pm->ValidateTools();
        EXPECT_TRUE(w.log().Contains(c.level, c.message));
        EXPECT_EQ(w.log().entries.size(), 1u);  // that problem alone
    }
    TestWorld w;
    Wallet wallet(w);
    wallet.pm->tools.clear();
    wallet.pm->ValidateTools();
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "PlayerManager: 没有配置任何工具"));
}

}  // namespace
