/*
 * Taps the add-widget button in a small test world and reads back what the player would get: a
 * guide panel, a toast, or only log lines. The fake Android side is told beforehand which number
 * to answer, so the order is set up, tap, then check. Further tests drive the guide popup by
 * itself, the callbacks that Android sends by object and method name, and the iOS elements with
 * the platform flag both ways. Each test builds its own world, and the loops over cases that tap
 * build a fresh one per round, so no panel or toast is left over from an earlier case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/android/AndroidRuntime.h"
#include "platform/android/NoAndroidRuntime.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/data/Resources.h"
#include "platform/ios/IosKeyValueStore.h"
#include "platform/web/WebBrowser.h"
#include "tests/widgets/PinningWorld.h"
#include "widgets/WidgetCallbackReceiver.h"
#include "widgets/WidgetGuideTexts.h"
#include "widgets/iOSPlatformUIController.h"
#include "widgets/iOSWidgetGuideButton.h"

namespace pomelu {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using test::PinningWorld;

// The loops below go through the whole list, so a panel that opens by mistake is caught as well as
// one that stays shut.
const char* PANELS[] = {"MIUIWidgetGuidePanel", "VivoWidgetGuidePanel", "GeneralWidgetGuidePanel",
                        "ErrorWidgetGuidePanel", "WidgetAddedPanel", "IOSWidgetGuidePanel"};

// One tap per answer: 0 shows nothing yet because the request has gone out, 1 gives only a toast,
// -2 and -3 open a panel of their own, and -1 or a number the launcher does not know opens the
// general one.
TEST(WidgetPinning, EachAnswerOfTheAndroidSide) {
    struct Case { int answer; const char* panel; const char* toast; };
    const Case cases[] = {
        {0, nullptr, ""},
        {1, nullptr, "📱 桌面已存在小组件"},
        {-2, "MIUIWidgetGuidePanel", ""},
        {-3, "VivoWidgetGuidePanel", ""},
        {-1, "GeneralWidgetGuidePanel", ""},
        {7, "GeneralWidgetGuidePanel", ""},  // unknown answers are failures too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        PinningWorld p;
        p.fake->pinResult = c.answer;
        for (const char* name : PANELS) EXPECT_FALSE(p.Visible(name)) << name;  // hidden at start
        p.Tap("AddWidgetButton");
        // Exactly one call per tap; a second one would ask the system for the widget twice.
        ASSERT_EQ(p.fake->CallsTo("openWidgetPicker").size(), 1u);
        // A null panel makes the expected value false for every name, and the && stops before a
        // string is built from the null pointer. For -2 the first name expects true and the other
        // five false.
        for (const char* name : PANELS) EXPECT_EQ(p.Visible(name), c.panel && std::string(c.panel) == name) << name;
        EXPECT_EQ(p.ToastText(), c.toast);
        EXPECT_TRUE(p.w.log().Contains("[AndroidWidgetLauncher] 用户点击启动小组件选择器"));
        EXPECT_TRUE(p.w.log().Contains("[AndroidWidgetLauncher] openWidgetPicker返回结果: " + std::to_string(c.answer)));
        // The success line belongs to 0 alone and the failure warning to -1 and 7; the answers 1,
        // -2 and -3 must log neither.
        EXPECT_EQ(p.w.log().Contains("[AndroidWidgetLauncher] 已成功发起小组件固定请求"), c.answer == 0);
        EXPECT_EQ(p.w.log().Contains(LogLevel::Warning, "[AndroidWidgetLauncher] 小组件固定请求失败"),
                  c.answer == -1 || c.answer == 7);
        EXPECT_EQ(p.fake->LiveHandles(), 0);  // the activity handle is released afterwards
    }
}

// When the scene has no guide panels the same guides still reach the player, as one toast made of
// the title, a blank line and the text, and the log warns that the panel is not set.
TEST(WidgetPinning, GuidesWithoutPanelsBecomeTitledToasts) {
    struct Case { int answer; const TitledMessage* guide; };
    const Case cases[] = {{-2, &widget_texts::MIUI_GUIDE}, {-3, &widget_texts::VIVO_GUIDE}, {-1, &widget_texts::GENERAL_GUIDE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        PinningWorld p(/*guides=*/false);
        p.fake->pinResult = c.answer;
        p.Tap("AddWidgetButton");
        EXPECT_EQ(p.ToastText(), std::string(c.guide->title) + "\n\n" + c.guide->text);
        EXPECT_TRUE(p.w.log().Contains(std::string("[UI消息] ") + c.guide->title + ": " + c.guide->text));
        EXPECT_TRUE(p.w.log().Contains(LogLevel::Warning, "引导面板未设置"));
    }
    // The loop compares with the constants themselves and would pass whatever they say, so this
    // last tap spells out how one guide begins.
    PinningWorld p(false);
    p.fake->pinResult = -2;
    p.Tap("AddWidgetButton");
    EXPECT_THAT(p.ToastText(), StartsWith("添加桌面小组件\n\n📱 小米MIUI系统添加步骤："));
}

// Off Android (the desktop game) the button says so in a toast; nothing failed, so nothing is an error.
// A failing call on Android shows the error guide.
TEST(WidgetPinning, OffAndroidAToastSaysSoAndAFailingCallShowsTheErrorGuide) {
    // Run without and with panels, because the toast must be chosen in both worlds and the error
    // panel must stay hidden even where it exists.
    for (bool guides : {false, true}) {
        PinningWorld p(guides);
        // Swapped after the world is built and before the tap, so the launcher finds no Android at
        // the moment it is asked.
        AndroidServices::Of(p.w.engine()).SetRuntime(std::make_unique<NoAndroidRuntime>());
        p.Tap("AddWidgetButton");
        EXPECT_FALSE(p.w.log().Contains(LogLevel::Error, "[AndroidWidgetLauncher]"));
        EXPECT_TRUE(p.w.log().Contains(LogLevel::Info, "[AndroidWidgetLauncher] 当前平台不是Android"));
        EXPECT_EQ(p.ToastText(), widget_texts::NOT_ON_A_PHONE);
        EXPECT_FALSE(p.Visible("ErrorWidgetGuidePanel"));
    }
    {
        PinningWorld p;  // the authored error panel, when the scene has one
        // The call itself fails here, unlike the cases above where it returns a number. The handle
        // count further down shows that the failing path releases the activity handle too.
        p.fake->FailCall("WidgetHelper.openWidgetPicker", "java.lang.ClassNotFoundException: WidgetHelper");
        p.Tap("AddWidgetButton");
        EXPECT_TRUE(p.Visible("ErrorWidgetGuidePanel"));
        EXPECT_EQ(p.ToastText(), "");
        EXPECT_EQ(p.fake->LiveHandles(), 0);
    }
}

// Covers both ways out of a guide: its own close button, and CloseAllPopups on the launcher.
TEST(WidgetPinning, GuidePanelsCloseByTheirButtonAndWithTheSettings) {
    PinningWorld p;
    p.fake->pinResult = -3;
    p.Tap("AddWidgetButton");
    ASSERT_TRUE(p.Visible("VivoWidgetGuidePanel"));
    EXPECT_EQ(p.Find("WidgetGuides/VivoWidgetGuidePanel/Card/Title")->GetComponent<Text>()->text, "添加桌面小组件");
    p.Tap("WidgetGuides/VivoWidgetGuidePanel/Card/CloseButton");  // "我知道了"
    EXPECT_FALSE(p.Visible("VivoWidgetGuidePanel"));

    // The same launcher is tapped again with another answer, so a guide that was closed before
    // must not keep the next one from opening.
    p.fake->pinResult = -2;
    p.Tap("AddWidgetButton");
    ASSERT_TRUE(p.Visible("MIUIWidgetGuidePanel"));
    p.launcher->CloseAllPopups();
    for (const char* name : PANELS) EXPECT_FALSE(p.Visible(name)) << name;
}

// The browser service keeps a list of the pages opened, so the test counts entries there instead
// of opening anything.
TEST(WidgetPinning, TheLinkButtonOpensTheHelpPage) {
    PinningWorld p;
    p.fake->pinResult = -1;
    p.Tap("AddWidgetButton");
    p.Tap("WidgetGuides/GeneralWidgetGuidePanel/Card/LinkButton");
    auto& web = p.w.engine().Service<WebBrowser>();
    ASSERT_EQ(web.opened().size(), 1u);
    EXPECT_EQ(web.opened()[0], WidgetGuidePopupController::DEFAULT_WEB_URL);
    EXPECT_TRUE(p.Visible("GeneralWidgetGuidePanel"));  // the guide stays open

    // From here the popup is called directly, because the address has to be changed between two
    // openings.
    auto* popup = p.FindPanel("GeneralWidgetGuidePanel")->GetComponent<WidgetGuidePopupController>();
    popup->SetWebUrl("");
    popup->OpenWebLink();
    EXPECT_TRUE(p.w.log().Contains(LogLevel::Warning, "[WidgetGuidePopupController] 网页URL为空，无法打开链接"));
    popup->SetWebUrl("javascript:alert(1)");  // never handed to the system
    popup->OpenWebLink();
    // Still the one page from the tap: neither the empty address nor the script one was added to
    // the list.
    EXPECT_EQ(web.opened().size(), 1u);
    // The error and added panels have no link button.
    p.FindPanel("ErrorWidgetGuidePanel")->GetComponent<WidgetGuidePopupController>()->ShowPopup();
    p.w.Step();
    // Passes when the button does not exist as well as when it exists but is switched off; the
    // first half of the && guards the second against a null object.
    EXPECT_FALSE(p.Find("WidgetGuides/ErrorWidgetGuidePanel/Card/LinkButton") &&
                 p.Find("WidgetGuides/ErrorWidgetGuidePanel/Card/LinkButton")->activeSelf());
}

// Three panels in one world, each in its own block: a single button with another name, no button
// at all, and a close button that is replaced later.
TEST(WidgetGuidePopup, ButtonDiscovery) {
    test::TestWorld w;
    auto makeButton = [&](GameObject* parent, const char* name) {
        GameObject* g = w.Create(name, &parent->transform());
        return g->AddComponent<Button>();
    };
    {
        // Only a link button and no close button set: it becomes the close button and closes.
        GameObject* panel = w.Create("Panel");
        // Made before the popup is added, so the button is already there when the popup looks for
        // one.
        Button* only = makeButton(panel, "LinkButton");
        auto* popup = panel->AddComponent<WidgetGuidePopupController>();
        w.Step();
        EXPECT_EQ(popup->closeButtonComponent(), only);
        // The only button must not take both roles, or a single click would close the popup and
        // open a page; the browser list is checked for that below.
        EXPECT_EQ(popup->linkButtonComponent(), nullptr);
        EXPECT_FALSE(popup->IsPopupVisible());  // hidden once started
        popup->ShowPopup();
        only->Click();
        EXPECT_FALSE(popup->IsPopupVisible());
        EXPECT_TRUE(w.engine().Service<WebBrowser>().opened().empty());
    }
    {
        GameObject* panel = w.Create("Bare");
        panel->AddComponent<WidgetGuidePopupController>();
        w.Step();
        EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "未找到关闭按钮，请手动设置或确保按钮命名为 CloseButton/Close/BtnClose"));
    }
    {
        // Moving the close handler to another button takes it off the first.
        GameObject* panel = w.Create("Moves");
        // This one is found by its name, so the popup starts out connected to it without being
        // told.
        Button* a = makeButton(panel, "CloseButton");
        auto* popup = panel->AddComponent<WidgetGuidePopupController>();
        w.Step();
        // It stands outside the panel and is made after the step, so it can become the close
        // button only through SetCloseButton.
        Button* b = makeButton(w.Create("Elsewhere"), "Other");
        popup->SetCloseButton(b);
        popup->ShowPopup();
        // The popup stays open, which shows that the first button lost its handler when the second
        // one got it.
        a->Click();
        EXPECT_TRUE(popup->IsPopupVisible());
        b->Click();
        EXPECT_FALSE(popup->IsPopupVisible());
        popup->TogglePopup();
        EXPECT_TRUE(popup->IsPopupVisible());
    }
}

// Opens each panel of the scene and compares its Title and Message children with the guide
// constants, so that the authored panels and the toasts cannot come to say different things.
TEST(WidgetPinning, AuthoredPanelsCarryTheGuideTexts) {
    PinningWorld p;
    const std::pair<const char*, const TitledMessage*> panels[] = {
        {"MIUIWidgetGuidePanel", &widget_texts::MIUI_GUIDE},     {"VivoWidgetGuidePanel", &widget_texts::VIVO_GUIDE},
        {"GeneralWidgetGuidePanel", &widget_texts::GENERAL_GUIDE}, {"ErrorWidgetGuidePanel", &widget_texts::ERROR_GUIDE},
        {"WidgetAddedPanel", &widget_texts::ADDED_MESSAGE},
    };
    // The iOS guide constant is used here as text only, so its title is written out. The list
    // below keeps a pointer to this object, which therefore has to live as long as the loop.
    const TitledMessage ios{"添加桌面宠物", widget_texts::IOS_GUIDE};
    std::vector<std::pair<const char*, const TitledMessage*>> all(std::begin(panels), std::end(panels));
    all.emplace_back("IOSWidgetGuidePanel", &ios);
    for (auto [name, guide] : all) {
        SCOPED_TRACE(name);
        GameObject* panel = p.FindPanel(name);
        ASSERT_NE(panel, nullptr);
        panel->GetComponent<WidgetGuidePopupController>()->ShowPopup();  // authored hidden
        p.w.Step();
        EXPECT_TRUE(panel->activeInHierarchy());
        auto texts = panel->GetComponentsInChildren<Text>(true);
        auto textOf = [&](const char* child) {
            for (auto* t : texts)
                if (t->gameObject()->name() == child) return t->text;
            // A child that is missing gives "?", so the comparison fails with a readable value. It
            // is wrapped in a string because both returns of the lambda must have the same type.
            return std::string("?");
        };
        EXPECT_EQ(textOf("Title"), guide->title);
        EXPECT_EQ(textOf("Message"), guide->text);
    }
}

// Follows a message from the Android side to the toast: the receiver is found by its object name,
// the method by its name, and the text shown is the receiver's own.
TEST(WidgetCallbacks, TheAddedMessageBecomesAToast) {
    PinningWorld p;
    auto& scenes = p.w.engine().scenes();
    // An empty scene is enough, since the test only needs a scene load for the receiver to be
    // made.
    scenes.RegisterScene("Room", [](Scene&) {});
    scenes.LoadScene("Room");  // the receiver is made with a scene, and lives on
    p.w.Step();
    GameObject* holder = scenes.Find("WidgetCallbackReceiver");
    ASSERT_NE(holder, nullptr);
    // It has to sit in the persistent scene; in the room itself it would go away with the next
    // load and later messages would find nobody.
    EXPECT_EQ(holder->scene(), &scenes.PersistentScene());

    ASSERT_NE(Instantiate(p.w.engine(), "Prefab/Manager/UIManager"), nullptr);  // the new scene's toasts
    p.w.Step();
    AndroidServices::Of(p.w.engine()).SendMessage("WidgetCallbackReceiver", "OnWidgetAddedSuccess", "widget_added");
    p.w.Step();
    EXPECT_EQ(p.ToastText(), "🎉 小组件添加成功！\n你的宠物现在可以在桌面上陪伴你了！");  // not the argument
    // These two need no visible effect, but the receiver must have the methods, or the log would
    // hold the warning that is checked below.
    AndroidServices::Of(p.w.engine()).SendMessage("WidgetCallbackReceiver", "OnWidgetRemoved", "x");
    AndroidServices::Of(p.w.engine()).SendMessage("WidgetCallbackReceiver", "OnWidgetUpdated", "x");
    p.w.Step();
    EXPECT_FALSE(p.w.log().Contains(LogLevel::Warning, "没有方法"));
}

// Nothing may fail when no toast can be shown: the receiver and the launcher each leave a warning
// in the log instead.
TEST(WidgetCallbacks, WithoutToastManagerOrMessage) {
    PinningWorld p(/*guides=*/true, /*toasts=*/false);
    GameObject* holder = p.w.Create("WidgetCallbackReceiver");
    auto* receiver = holder->AddComponent<WidgetCallbackReceiver>();
    receiver->OnWidgetAddedSuccess("x");
    EXPECT_TRUE(p.w.log().Contains(LogLevel::Warning, "[WidgetCallbackReceiver] ToastManager.Instance为null，无法显示小组件添加成功消息"));
    EXPECT_TRUE(p.w.log().Contains(LogLevel::Warning, "[WidgetCallbackReceiver] ⚠️ 系统提示功能暂时不可用"));
    // With the text cleared the receiver logs that it skips the message, which is a different
    // warning from the one about the missing manager.
    receiver->widgetAddedSuccessMessage.clear();
    receiver->OnWidgetAddedSuccess("x");
    EXPECT_TRUE(p.w.log().Contains(LogLevel::Warning, "[WidgetCallbackReceiver] 小组件添加成功的消息为空，跳过显示"));

    // Answer 1 is the case that would show only a toast, so without a manager the warning is all
    // that remains of it.
    p.fake->pinResult = 1;
    p.Tap("AddWidgetButton");
    EXPECT_TRUE(p.w.log().Contains(LogLevel::Warning, "[AndroidWidgetLauncher] ToastManager.Instance为null，无法显示消息"));
}

// Messages are addressed by object name, so a receiver on an object called otherwise would not be
// reached. The warning comes as soon as the component is added, without a step.
TEST(WidgetCallbacks, AReceiverUnderAnotherNameWarns) {
    test::TestWorld w;
    w.Create("Receiver")->AddComponent<WidgetCallbackReceiver>();
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "\"Receiver\""));
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[WidgetCallbackReceiver] Android回调可能无法正确接收！"));
}

TEST(WidgetCallbacks, LauncherAddedMessage) {
    PinningWorld p(/*guides=*/false);
    AndroidWidgetLauncher::HandleWidgetAddedSuccess();
    EXPECT_EQ(p.ToastText(), widget_texts::ToastText(widget_texts::ADDED_MESSAGE));
    // The step between Destroy and the second call lets the launcher really go, so the static
    // handler runs with no instance behind it.
    Destroy(p.launcher->gameObject());
    p.w.Step();
    AndroidWidgetLauncher::HandleWidgetAddedSuccess();
    EXPECT_TRUE(p.w.log().Contains(LogLevel::Warning, "[AndroidWidgetLauncher] 无法处理成功回调，实例不存在"));
}

// Here the simulated device answers 0 and later confirms by itself. No toast may appear right
// after the tap, and the receiver's text must be there within 1.6 seconds, so the receiver has to
// exist under its proper name first.
TEST(WidgetPinning, TheSimulatedPhoneConfirmsAPinnedWidget) {
    PinningWorld p;
    auto device = std::make_unique<SimulatedAndroidDevice>(p.w.engine(), SimulatedDeviceSettings{.pinResult = 0});
    AndroidServices::Of(p.w.engine()).SetRuntime(std::move(device));
    p.w.Create("WidgetCallbackReceiver")->AddComponent<WidgetCallbackReceiver>();
    p.Tap("AddWidgetButton");
    EXPECT_EQ(p.ToastText(), "");
    p.w.RunFor(1.6);
    EXPECT_EQ(p.ToastText(), widget_texts::RECEIVER_ADDED);
}

TEST(IOSElements, HiddenOffIOSAndShownOnIt) {
    for (bool ios : {false, true}) {
        SCOPED_TRACE(ios);
        PinningWorld p;
        // Set before the elements below are created, because they decide by it whether to show
        // themselves.
        IosServices::Of(p.w.engine()).isIOS = ios;
        GameObject* shown = p.w.Create("IOSOnly", &p.canvas->transform());
        auto* controller = shown->AddComponent<iOSPlatformUIController>();
        GameObject* always = p.w.Create("Always", &p.canvas->transform());
        // Kept inactive while the option is changed, so the component does not start with its
        // default and hide the object.
        always->SetActive(false);
        auto* keep = always->AddComponent<iOSPlatformUIController>();
        keep->hideOnNonIOSPlatforms = false;
        always->SetActive(true);
        GameObject* buttonObj = p.w.Create("IOSGuide", &p.canvas->transform());
        buttonObj->AddComponent<RectTransform>()->sizeDelta = {600, 100};
        buttonObj->AddComponent<Image>();
        buttonObj->AddComponent<Button>();
        auto* guide = buttonObj->AddComponent<iOSWidgetGuideButton>();
        Destroy(p.launcher->gameObject());  // a launcher started on this platform decides again
        GameObject* again = p.w.Create("AddWidgetButton2", &p.canvas->transform());
        again->AddComponent<Button>();
        auto* launcher = again->AddComponent<AndroidWidgetLauncher>();
        p.w.Step();
        EXPECT_EQ(controller->IsIOSPlatform(), ios);
        EXPECT_EQ(controller->IsCurrentlyVisible(), ios);
        EXPECT_TRUE(keep->IsCurrentlyVisible());
        EXPECT_EQ(guide->IsButtonVisible(), ios);
        EXPECT_EQ(guide->IsWidgetSupported(), ios);
        // The launcher is the opposite of the iOS elements: on either platform only one of the two
        // buttons is offered.
        EXPECT_EQ(launcher->IsLauncherVisible(), !ios);
        if (ios) {
            p.Tap("IOSGuide");  // the authored panel, when the scene has one
            EXPECT_TRUE(p.Visible("IOSWidgetGuidePanel"));
            EXPECT_EQ(p.ToastText(), "");
            guide->CloseAllPopups();  // as the settings panel does when it hides
            EXPECT_FALSE(p.Visible("IOSWidgetGuidePanel"));
            guide->ShowWidgetGuideToast();
            EXPECT_EQ(p.ToastText(), widget_texts::IOS_GUIDE);
            p.w.RunFor(3.5);  // five seconds, not the default two
            EXPECT_EQ(p.ToastText(), widget_texts::IOS_GUIDE);
        } else {
            // Off iOS the button is hidden and cannot be tapped, so the guide is asked for
            // directly and answers with a refusal.
            guide->ShowGuideManually();
            EXPECT_EQ(p.ToastText(), "桌面宠物功能仅在iOS设备上可用");
        }
    }
}

}  // namespace
}  // namespace pomelu
