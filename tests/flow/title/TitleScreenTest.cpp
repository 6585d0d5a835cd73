// The title screen: what start does for each kind of save, the summary, delete behind its
// confirmation, and the sign-in gate.
#include <filesystem>

#include "flow/SignInGate.h"
#include "platform/core/Engine.h"
#include "ui/TransitionController.h"
#include "tests/flow/title/TitleWorld.h"

namespace pomelu::test {
namespace {

TEST(TitleScreen, StartWithoutASaveHoldingAPetOpensFirstPetSelection) {
    struct Case {
        const char* what;
        const char* file;  // nullptr: no file
        bool summary;      // the summary line shows
    };
    const Case cases[] = {
        {"no save", nullptr, false},
        {"a save without pets", R"({"playerData": {"heartCurrency": 3}, "petsData": [], "lastSaveTime": "2026-01-02 10:00:00"})", true},
        {"a damaged save", "{\"petsData\": [ this is not json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld t;
        if (c.file) t.WriteSaveText(c.file);
        t.Load();
        EXPECT_TRUE(t.Shown("StartButton"));
        EXPECT_EQ(t.Shown("SaveInfoPanel"), c.summary);
        EXPECT_EQ(t.Shown("DeleteSaveButton"), c.summary);
        EXPECT_FALSE(t.Shown("PetSelectionPanel"));
        t.Tap("StartButton");
        EXPECT_TRUE(t.Shown("PetSelectionPanel"));
        EXPECT_EQ(t.NameField(), "小猫咪");  // the first starter, proposed
        EXPECT_TRUE(t.Usable("PetSelectionPanel/Card/ConfirmButton"));
        EXPECT_TRUE(t.Usable("StartButton"));
        EXPECT_TRUE(t.SceneIs("Start"));
    }
}

TEST(TitleScreen, StartWithASavedPetCoversTheScreenAndOpensTheRoom) {
    TitleWorld t;
    t.WriteSaveText(SaveWithPets({"Pet_Dog"}));
    t.Load();
    EXPECT_EQ(t.TextOf("SaveInfoPanel/SaveInfoText"), "上次保存：2026-01-02 10:00:00　宠物 1 只");
    EXPECT_EQ(t.Row()->GetDisplayedPetCount(), 1);
    t.Tap("StartButton");
    EXPECT_FALSE(t.Usable("StartButton"));
    EXPECT_FALSE(t.Shown("PetSelectionPanel"));
    EXPECT_TRUE(t.SceneIs("Start"));  // the stripes slide in first
    t.Tap("StartButton");             // a second press while they do changes nothing
    ASSERT_TRUE(t.RunUntilScene("Gameplay"));
    EXPECT_FALSE(t.w.log().Contains(LogLevel::Error, ""));
}

TEST(TitleScreen, DeleteAsksFirstThenRemovesTheSaveAndReturnsToAFreshTitle) {
    TitleWorld t;
    t.WriteSaveText(SaveWithPets({"Pet_CatBrown", "Pet_CatWhite"}));
    t.Load();
    ASSERT_EQ(t.Row()->GetDisplayedPetCount(), 2);
    EXPECT_EQ(t.TextOf("SaveInfoPanel/SaveInfoText"), "上次保存：2026-01-02 10:00:00　宠物 2 只");

    // Asking, and changing one's mind.
    t.Tap("DeleteSaveButton");
    EXPECT_TRUE(t.Shown("DeleteConfirmPanel"));
    EXPECT_FALSE(t.Shown("StartButton"));
    EXPECT_FALSE(t.Shown("DeleteSaveButton"));
    EXPECT_FALSE(t.Shown("SaveInfoPanel/SaveInfoText"));
    t.Tap("DeleteConfirmPanel/Card/CancelDeleteButton");
    EXPECT_FALSE(t.Shown("DeleteConfirmPanel"));
    EXPECT_TRUE(t.Shown("StartButton"));
    EXPECT_TRUE(std::filesystem::exists(t.SavePath()));

    // Meaning it.
    t.Tap("DeleteSaveButton");
    t.Tap("DeleteConfirmPanel/Card/ConfirmDeleteButton");
    EXPECT_FALSE(std::filesystem::exists(t.SavePath()));
    EXPECT_FALSE(t.Shown("DeleteConfirmPanel"));
    EXPECT_FALSE(t.Shown("SaveInfoPanel"));
    EXPECT_FALSE(t.Shown("DeleteSaveButton"));
    EXPECT_TRUE(t.Shown("StartButton"));
    EXPECT_EQ(t.Toast(), "存档已删除");
    t.w.Step(DT);
    EXPECT_EQ(t.Row()->GetDisplayedPetCount(), 0);
    t.Tap("StartButton");
    EXPECT_TRUE(t.Shown("PetSelectionPanel"));
    // Nothing writes the deleted save back on the way out.
    t.w.engine().Quit();
    EXPECT_FALSE(std::filesystem::exists(t.SavePath()));
}

TEST(TitleScreen, ASaveWithoutLastSaveTimeShowsUnknown) {
    TitleWorld t;
    t.WriteSaveText(R"({"petsData": [{"petId": "pet_001", "prefabName": "Pet_Dog"}]})");
    t.Load();
    EXPECT_EQ(t.TextOf("SaveInfoPanel/SaveInfoText"), "上次保存：未知　宠物 1 只");
}

// A login manager the test drives by hand.
class FakeLogin : public Component, public ISignInManager {
public:
    bool loggedIn = false;
    int starts = 0;
    bool IsLoggedIn() const override { return loggedIn; }
    bool HasCurrentAccount() const override { return loggedIn; }
    void StartLoginAsync() override { ++starts; }
};

struct GateWorld : TitleWorld {
    FakeLogin* login = nullptr;
    explicit GateWorld(bool signedIn) {
        w.engine().Service<SignInGate>().provider = [this, signedIn](Scene& scene) -> ISignInManager* {
            if (!login) {
                login = scene.CreateObject("TapTapLoginManager")->AddComponent<FakeLogin>();
                login->loggedIn = signedIn;
            }
            return login;
        };
    }
};

TEST(TitleScreen, SignInGateHidesStartUntilTheAccountIsSignedIn) {
    GateWorld t(false);
    t.WriteSaveText(SaveWithPets({"Pet_Dog"}));
    t.Load();
    EXPECT_TRUE(t.Title()->SignInRequired());
    EXPECT_TRUE(t.Shown("LoginPanel"));
    EXPECT_EQ(t.TextOf("LoginPanel/LoginInfoText"), "正在连接TapTap...");
    EXPECT_FALSE(t.Shown("LoginPanel/RetryLoginButton"));
    EXPECT_FALSE(t.Shown("StartButton"));
    EXPECT_FALSE(t.Shown("SaveInfoPanel"));

    // The SDK comes up: the gate asks for a sign-in, which fails.
    t.login->OnSDKReady.Emit();
    EXPECT_EQ(t.login->starts, 1);
    t.login->OnLoginFailed.Emit("网络错误");
    EXPECT_EQ(t.TextOf("LoginPanel/LoginInfoText"), "登录失败，请重试");
    ASSERT_TRUE(t.Shown("LoginPanel/RetryLoginButton"));
    t.Tap("LoginPanel/RetryLoginButton");
    EXPECT_EQ(t.login->starts, 2);
    EXPECT_EQ(t.TextOf("LoginPanel/LoginInfoText"), "正在连接TapTap...");

    t.login->loggedIn = true;
    t.login->OnLoginSuccess.Emit();
    EXPECT_FALSE(t.Shown("LoginPanel"));
    EXPECT_TRUE(t.Shown("StartButton"));
    EXPECT_TRUE(t.Shown("SaveInfoPanel"));
    EXPECT_TRUE(t.Usable("StartButton"));

    // Signed out again: back behind the gate, in the failed state.
    t.login->loggedIn = false;
    t.login->OnLogout.Emit();
    EXPECT_FALSE(t.Shown("StartButton"));
    EXPECT_EQ(t.TextOf("LoginPanel/LoginInfoText"), "登录失败，请重试");
}

TEST(TitleScreen, StoredSignInOrNoLoginManagerPassesTheGateAtOnce) {
    {
        GateWorld t(true);
        t.Load();
        EXPECT_TRUE(t.Title()->loginCheckCompleted());
        EXPECT_TRUE(t.Shown("StartButton"));
        EXPECT_FALSE(t.Shown("LoginPanel"));
    }
    {
        TitleWorld t;  // no account side in this run: sign-in is not required
        t.Load();
        EXPECT_FALSE(t.Title()->SignInRequired());
        EXPECT_TRUE(t.Shown("StartButton"));
        EXPECT_FALSE(t.Shown("LoginPanel"));
    }
    {
        GateWorld t(false);  // the run turned sign-in off
        t.w.engine().Service<SignInGate>().requireLogin = false;
        t.Load();
        EXPECT_TRUE(t.Shown("StartButton"));
        t.Tap("StartButton");
        EXPECT_TRUE(t.Shown("PetSelectionPanel"));
    }
}

}  // namespace
}  // namespace pomelu::test

namespace pomelu::test {
namespace {

// A finger works as the mouse does: touch down and up over the start button, then over the dog.
TEST(TitleScreen, TouchesStartAndChooseLikeClicks) {
    TitleWorld t;
    t.Load();
    auto touch = [&](const std::string& path) {
        auto p = t.ui.ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << path;
        t.in.TouchBegin(1, p->x, p->y);
        t.w.Step(DT);
        t.in.TouchEnd(1, p->x, p->y);
        t.w.Step(DT, 2);
    };
    touch("StartButton");
    ASSERT_TRUE(t.Shown("PetSelectionPanel"));
    touch("PetSelectionPanel/Card/Buttons/Dog");
    EXPECT_EQ(t.NameField(), "小狗狗");
    touch("PetSelectionPanel/Card/ConfirmButton");
    EXPECT_TRUE(t.RunUntilScene("Gameplay", 5));
}

// A room scene that cannot be loaded leaves the player on the title with a message, free to try again.
TEST(TitleScreen, AnUnknownRoomSceneShowsTheFailureAndKeepsTheTitle) {
    TitleWorld t;
    t.WriteSaveText(SaveWithPets({"Pet_Dog"}));
    t.Load();
    t.Title()->gameplaySceneName = "NoSuchRoom";
    t.Tap("StartButton");
    t.w.Step(DT, 90);  // the cover comes in, then the load fails
    EXPECT_TRUE(t.SceneIs("Start"));
    EXPECT_EQ(t.Toast(), "加载游戏失败");
    EXPECT_TRUE(t.w.log().Contains("加载场景失败: "));
    t.w.Step(DT, 60);  // the cover slides away again
    EXPECT_EQ(t.w.engine().scenes().FindObjectOfType<TransitionController>(), nullptr);
    EXPECT_TRUE(t.Usable("StartButton"));
    EXPECT_EQ(t.ui.Raycast(*t.ui.ScreenPointOf("StartButton")), t.Find("StartButton"));
}

}  // namespace
}  // namespace pomelu::test
