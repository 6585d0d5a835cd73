/*
 * Runs the speech panel and the heart pop-ups against a real canvas, camera and pets. MessageRoom
 * builds the world in order: UI services, camera, canvas with panel, then the two managers, and
 * steps it until the panel is set up. A test then calls a manager, moves time on in 1/60 s steps
 * and reads the result back from the panel, the pet's bubble or the list of active pop-ups.
 * Expected positions rest on the fixture's 192 pixels per world unit, and expected times are
 * counted from the call that started the message.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "pets/HeartMessageManager.h"
#include "pets/PetMessageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIComponents.h"
#include "platform/ui/UIService.h"
#include "tests/pets/PetFixture.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

constexpr float DT = 1.0f / 60.0f;

// A room with a camera and a 1080 x 1920 canvas holding the speech panel, and both presenters.
struct MessageRoom {
    // The raw pointers below refer to objects created in this world, so they must not be used
    // after it or after the object is destroyed.
    TestWorld w;
    GameObject* canvas = nullptr;
    // Stays null, like text, when the room is built without a panel; PanelY and PanelAlpha
    // dereference it and must not be called then.
    GameObject* panel = nullptr;
    Text* text = nullptr;
    PetMessageManager* messages = nullptr;
    HeartMessageManager* hearts = nullptr;

    // Pass withPanel false to get a canvas with no speech panel on it, for the tests of a missing
    // or late panel.
    explicit MessageRoom(bool withPanel = true) {
        RegisterUIComponents(w.engine().Service<ComponentRegistry>());
        w.engine().Service<UIService>().SetScreenSize(1080, 1920);
        GameState::CompleteInitialization();
        auto* camObj = w.Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->AddComponent<Camera>()->SetViewportSize(1080, 1920);  // 5 units half height: 192 px per unit
        canvas = w.Create("UIManager");
        canvas->AddComponent<Canvas>();
        if (withPanel) {
            panel = w.Create("PetMessage", &canvas->transform());
            auto* rt = panel->AddComponent<RectTransform>();
            // This is the resting place; the slide tests expect the panel to come back to y 560
            // and to start 30 below it, at 530.
            rt->anchoredPosition = {0, 560};
            rt->sizeDelta = {940, 240};
            panel->AddComponent<Image>();
            // The presenter warns when it finds no avatar image, so the complete panel has one.
            w.Create("Avatar", &panel->transform())->AddComponent<Image>();
            text = w.Create("Message", &panel->transform())->AddComponent<Text>();
        }
        auto* managers = w.Create("Managers");
        // The managers come last so that the camera, canvas and panel are there when they start.
        messages = managers->AddComponent<PetMessageManager>();
        hearts = managers->AddComponent<HeartMessageManager>();
        w.Step(DT, 3);  // the speech panel is set up two frames after start
    }
    float PanelY() const { return panel->GetComponent<RectTransform>()->anchoredPosition.y; }
    // The fixture adds no CanvasGroup itself, so this works only once the presenter's set-up has
    // put one on the panel.
    float PanelAlpha() const { return panel->GetComponent<CanvasGroup>()->alpha(); }
};

// Needs a pet made with its bubble, since the pointer is followed without a check.
PetNeedType Bubble(const PetParts& p) { return p.bubble->GetCurrentNeed(); }

TEST(PetMessages, PanelStartsHiddenAtItsPlace) {
    MessageRoom r;
    EXPECT_FALSE(r.panel->activeSelf());
    EXPECT_FLOAT_EQ(r.PanelAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(r.PanelY(), 560.0f);
    EXPECT_EQ(PetMessageManager::Instance(), r.messages);
}

// First checks the text-to-kind mapping alone, then the whole path from a message to the pet's
// bubble. The third text holds both a rest word and a happy word and must give Indifferent, which
// pins the order in which the words are looked for.
TEST(PetMessages, BubbleKindIsReadFromTheText) {
    struct Case { const char* text; PetNeedType want; };
    const Case cases[] = {
        {"我好困，想休息一下", PetNeedType::Indifferent},
        {"有点厌倦了", PetNeedType::Indifferent},
        {"休息好了真开心", PetNeedType::Indifferent},  // checked first
        {"好开心！", PetNeedType::Happy},
        {"获得了爱心货币", PetNeedType::Happy},
        {"今天天气不错", PetNeedType::None},
    };
    for (const auto& c : cases) EXPECT_EQ(PetMessageManager::BubbleTypeFor(c.text), c.want) << c.text;

    MessageRoom r;
    auto pet = MakePet(r.w);
    r.w.Step(DT);
    // No kind is passed, so the presenter has to derive it from the text.
    r.messages->ShowPetMessage(pet.controller, "它在休息，别打扰它");
    r.w.Step(DT);
    EXPECT_EQ(Bubble(pet), PetNeedType::Indifferent);
    EXPECT_EQ(r.messages->currentBubbleType(), PetNeedType::Indifferent);
}

// Samples one message at 0, 0.45, 3.55 and 3.9 s, which places the end of the slide-out between
// the last two.
TEST(PetMessages, MessageSlidesInHoldsAndSlidesOutInAbout3Point8Seconds) {
    MessageRoom r;
    auto pet = MakePet(r.w);
    r.w.Step(DT);
    r.messages->ShowPetMessage(pet.controller, "摸摸我会很开心哦");
    // No frame has run since the call: the panel, its text and the showing state change inside
    // ShowPetMessage itself.
    EXPECT_TRUE(r.panel->activeSelf());
    EXPECT_EQ(r.text->text, "摸摸我会很开心哦");
    EXPECT_TRUE(r.messages->isShowing());
    EXPECT_NEAR(r.PanelY(), 530.0f, 0.5f);  // starts below its place
    r.w.RunFor(0.45, DT);
    EXPECT_FLOAT_EQ(r.PanelAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(r.PanelY(), 560.0f);
    EXPECT_EQ(Bubble(pet), PetNeedType::Happy);
    r.w.RunFor(3.1, DT);  // 3.55 s: leaving
    // The message still counts as showing while it slides out; the state is cleared only when the
    // panel has gone.
    EXPECT_TRUE(r.messages->isShowing());
    EXPECT_LT(r.PanelAlpha(), 1.0f);
    r.w.RunFor(0.35, DT);  // 3.9 s
    EXPECT_FALSE(r.messages->isShowing());
    EXPECT_FALSE(r.panel->activeSelf());
    EXPECT_EQ(r.messages->currentPet(), nullptr);
    EXPECT_EQ(r.messages->currentBubbleType(), PetNeedType::None);
    // The bubble has a hide animation of its own, so it needs some time beyond the end of the
    // message.
    r.w.RunFor(0.5, DT);
    EXPECT_EQ(Bubble(pet), PetNeedType::None);  // the happy bubble went with the message
}

TEST(PetMessages, ANewMessageReplacesTheCurrentOneAtOnce) {
    MessageRoom r;
    auto first = MakePet(r.w, "Pet_CatBrown(Clone)");
    auto second = MakePet(r.w, "Pet_Dog(Clone)");
    r.w.Step(DT);
    r.messages->ShowPetMessage(first.controller, "好开心！");
    r.w.RunFor(1.0, DT);
    // The first bubble must really be up, or its disappearance below would prove nothing.
    ASSERT_EQ(Bubble(first), PetNeedType::Happy);
    r.messages->ShowPetMessage(second.controller, "它看起来厌倦了");
    EXPECT_EQ(r.text->text, "它看起来厌倦了");
    EXPECT_EQ(r.messages->currentPet(), second.controller);
    EXPECT_FLOAT_EQ(r.PanelAlpha(), 0.0f);  // the show animation restarts
    r.w.RunFor(0.5, DT);
    EXPECT_EQ(Bubble(first), PetNeedType::None);
    EXPECT_EQ(Bubble(second), PetNeedType::Indifferent);
    // The first message's timers are gone: the second one gets its full time.
    r.w.RunFor(2.9, DT);
    // The second message is now 3.4 s old, still inside its 3.8 s. The first would be 4.4 s old,
    // so a timer left over from it would have closed the panel by now.
    EXPECT_TRUE(r.messages->isShowing());
    EXPECT_EQ(r.text->text, "它看起来厌倦了");
}

// The panel and the bubble are decided separately: the message is shown although the pet keeps its
// hungry bubble. Hiding the message must take away only the kind the message asked for, never the
// need underneath.
TEST(PetMessages, EmotionBubbleLosesAgainstAHungryBubbleAndHidingLeavesIt) {
    MessageRoom r;
    auto pet = MakePet(r.w);
    pet.controller->SetSatiety(0);
    r.w.RunFor(0.5, DT);
    ASSERT_EQ(Bubble(pet), PetNeedType::Hungry);
    // The third argument names the kind outright instead of leaving it to the text.
    r.messages->ShowPetMessage(pet.controller, "咦，那是什么？", PetNeedType::Curious);
    EXPECT_TRUE(r.panel->activeSelf());
    r.w.RunFor(0.5, DT);
    EXPECT_EQ(Bubble(pet), PetNeedType::Hungry);
    r.messages->HideMessage();
    r.w.RunFor(1.0, DT);
    EXPECT_FALSE(r.messages->isShowing());
    EXPECT_EQ(Bubble(pet), PetNeedType::Hungry);
}

TEST(PetMessages, BadRequestsAndMissingPanelAreLoggedAndDropped) {
    MessageRoom r(false);
    auto pet = MakePet(r.w);
    r.messages->ShowPetMessage(nullptr, "你好");
    r.messages->ShowPetMessage(pet.controller, "");
    // A null pet and an empty text share one log line, hence the count of two.
    EXPECT_EQ(r.w.log().Count("ShowPetMessage: 消息为空或宠物为空"), 2);
    // A valid request gets past the argument checks and fails only at the panel look-up.
    r.messages->ShowPetMessage(pet.controller, "你好");
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning,
                                   "PetMessageManager: PetMessage对象或组件未找到，可能当前场景不支持宠物消息显示。"));
    EXPECT_FALSE(r.messages->isShowing());

    // The first room is still alive and holds both managers, yet the static look-ups must answer
    // for the newest world, which has none.
    TestWorld empty;
    EXPECT_EQ(PetMessageManager::Instance(), nullptr);
    EXPECT_EQ(HeartMessageManager::Instance(), nullptr);
    EXPECT_TRUE(empty.log().Contains(LogLevel::Error, "场景中未找到PetMessageManager实例！"));
    EXPECT_TRUE(empty.log().Contains(LogLevel::Error, "场景中未找到HeartMessageManager实例！"));
}

// No frame runs between building the panel and the request, so the look-up has to happen inside
// ShowPetMessage. The panel has no avatar, which costs a warning but does not stop the message.
TEST(PetMessages, APanelAddedLaterIsPickedUpOnTheNextMessage) {
    MessageRoom r(false);
    auto pet = MakePet(r.w);
    auto* panel = r.w.Create("PetMessage", &r.canvas->transform());
    panel->AddComponent<RectTransform>();
    auto* text = r.w.Create("Message", &panel->transform())->AddComponent<Text>();
    r.messages->ShowPetMessage(pet.controller, "我来了");
    EXPECT_TRUE(r.messages->isShowing());
    EXPECT_EQ(text->text, "我来了");
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "PetMessageManager: 未找到宠物头像Image组件"));
}

// --- heart pop-ups ---------------------------------------------------------------------------------

GameObject* PopUp(const HeartMessageManager& h, size_t i) { return h.activeMessages().at(i)->messageObject.get(); }
// The index follows the order in which the pop-ups were started; at() throws on a bad index
// instead of reading past the end.
Vec2 PopUpPos(const HeartMessageManager& h, size_t i) {
    return h.activeMessages().at(i)->rectTransform.get()->anchoredPosition;
}

TEST(HeartPopUps, ShowThePlusAmountNextToThePet) {
    MessageRoom r;
    auto pet = MakePet(r.w);
    // The pet is moved first because the pop-up takes its place from where the pet stands at the
    // call.
    pet.pet->transform().SetPosition({1, -2, 0});
    r.hearts->ShowHeartGainMessage(pet.controller, 5);
    ASSERT_EQ(r.hearts->activeMessages().size(), 1u);
    GameObject* popup = PopUp(*r.hearts, 0);
    EXPECT_EQ(popup->transform().parent(), &r.canvas->transform());
    EXPECT_EQ(popup->GetComponentInChildren<Text>()->text, "+5");
    // (1, -2) world units at 192 px per unit from the screen centre, plus the offset.
    Vec2 base = r.hearts->activeMessages()[0]->originalPosition;
    // In numbers: x is 1 * 192 + 100 = 292 and y is -2 * 192 + 50 = -334. The original position is
    // the place before the rise is added.
    EXPECT_NEAR(base.x, 192 + 100, 0.5f);
    EXPECT_NEAR(base.y, -384 + 50, 0.5f);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.0f);  // pops from nothing
    r.w.RunFor(0.2, DT);
    EXPECT_GT(popup->transform().localScale().x, 1.0f);  // overshoot
}

// Pop-ups 0 and 2 belong to pet a and pop-up 1 to pet b, so moving a must shift the outer two and
// leave the middle one alone.
TEST(HeartPopUps, ThreePopUpsFollowTheirOwnPetsAndEndAfterAbout2Point15Seconds) {
    MessageRoom r;
    auto a = MakePet(r.w, "Pet_CatBrown(Clone)");
    auto b = MakePet(r.w, "Pet_Dog(Clone)");
    a.pet->transform().SetPosition({-2, 0, 0});
    b.pet->transform().SetPosition({2, 0, 0});
    r.hearts->ShowHeartGainMessage(a.controller, 1);
    r.w.Step(DT);
    r.hearts->ShowHeartGainMessage(b.controller, 2);
    r.w.Step(DT);
    r.hearts->ShowHeartGainMessage(a.controller, 3);
    ASSERT_EQ(r.hearts->activeMessages().size(), 3u);
    r.w.RunFor(0.5, DT);
    Vec2 before[3] = {PopUpPos(*r.hearts, 0), PopUpPos(*r.hearts, 1), PopUpPos(*r.hearts, 2)};
    a.pet->transform().SetPosition({-1, 0, 0});  // pet a walks one unit right
    r.w.Step(DT);
    // One world unit is 192 pixels; the rise changes only y, so x shows the following by itself.
    EXPECT_NEAR(PopUpPos(*r.hearts, 0).x - before[0].x, 192, 0.5f);
    EXPECT_NEAR(PopUpPos(*r.hearts, 1).x - before[1].x, 0, 0.5f);
    EXPECT_NEAR(PopUpPos(*r.hearts, 2).x - before[2].x, 192, 0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_GE(PopUpPos(*r.hearts, i).y, before[i].y - 0.01f);  // still rising, not reset
    // The first pop-up started 2 frames before the last; all are gone ~2.15 s after their start.
    r.w.RunFor(2.1 - 0.5 - DT, DT);
    // The last pop-up is 2.1 s old here and the first about 2.13 s, both just short of the end.
    EXPECT_EQ(r.hearts->activeMessages().size(), 3u);
    r.w.RunFor(0.15, DT);
    EXPECT_TRUE(r.hearts->activeMessages().empty());
    // The objects must leave the canvas as well, not only the manager's list.
    for (auto* c : r.canvas->transform().children()) EXPECT_NE(c->gameObject()->name(), "HeartMessage(Clone)");
}

// A pet at the screen's edge (or past it) gets its pop-up inside the screen, whole, at its largest and
// highest; a pet in the middle keeps its place.
TEST(HeartPopUps, APopUpByTheScreensEdgeStaysWhollyOnScreen) {
    struct Case {
        Vec3 pet;
        bool moved;
    };
    // The screen reaches 2.8125 units to each side (540 / 192) and 5 units up and down. A pet at x
    // 2.7 would put its pop-up at 518.4 + 100 = 618.4, past the right edge at 540.
    for (Case c : {Case{{0, 0, 0}, false}, Case{{2.7f, 0, 0}, true}, Case{{-2.8f, 0, 0}, true}, Case{{0, 4.9f, 0}, true},
                   Case{{0, -5, 0}, true}, Case{{40, 40, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << c.pet.x << ", " << c.pet.y);
        MessageRoom r;
        auto pet = MakePet(r.w);
        pet.pet->transform().SetPosition(c.pet);
        r.hearts->ShowHeartGainMessage(pet.controller, 1);
        ASSERT_EQ(r.hearts->activeMessages().size(), 1u);
        auto* rt = r.hearts->activeMessages()[0]->rectTransform.get();
        const Vec2 half = r.canvas->GetComponent<Canvas>()->CanvasSize() / 2;
        const Vec2 p = r.hearts->activeMessages()[0]->originalPosition;
        // Half the size at the largest scale of the pop animation, so that the overshoot is inside
        // the limits too.
        const float hw = rt->sizeDelta.x * r.hearts->maxScaleEffect / 2, hh = rt->sizeDelta.y * r.hearts->maxScaleEffect / 2;
        EXPECT_GE(p.x - hw, -half.x);
        EXPECT_LE(p.x + hw, half.x);
        EXPECT_GE(p.y - hh, -half.y);
        // The top limit includes the full rise; the bottom one does not, because a pop-up only
        // moves up from its original place.
        EXPECT_LE(p.y + r.hearts->moveUpDistance + hh, half.y);
        if (!c.moved) {
            EXPECT_NEAR(p.x, 100, 0.5f);  // the offset from the pet alone
            EXPECT_NEAR(p.y, 50, 0.5f);
        }
        r.w.RunFor(0.3, DT);  // and while it rises, following the pet
        // Checks the live position, since following the pet recomputes it after the first
        // placement.
        EXPECT_LE(PopUpPos(*r.hearts, 0).y + hh, half.y + 0.01f);
    }
}

TEST(HeartPopUps, ARemovedPetsPopUpStaysWhereItIsAndFinishes) {
    MessageRoom r;
    auto pet = MakePet(r.w);
    r.hearts->ShowHeartGainMessage(pet.controller, 4);
    r.w.RunFor(0.3, DT);
    float x = PopUpPos(*r.hearts, 0).x;
    Destroy(pet.pet);
    r.w.RunFor(0.5, DT);
    // At 0.8 s the pop-up is well short of its 2.15 s life, so losing the pet must not have ended
    // it; the further 1.5 s takes it past that.
    ASSERT_EQ(r.hearts->activeMessages().size(), 1u);
    EXPECT_FLOAT_EQ(PopUpPos(*r.hearts, 0).x, x);
    r.w.RunFor(1.5, DT);
    EXPECT_TRUE(r.hearts->activeMessages().empty());
}

TEST(HeartPopUps, BadRequestsDoNothing) {
    MessageRoom r;
    auto pet = MakePet(r.w);
    r.hearts->ShowHeartGainMessage(nullptr, 3);
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "HeartMessageManager: 宠物对象为空"));
    // The data must be a pet followed by an int. These are empty, too short, in the wrong order,
    // and with a double as the amount; std::any matches exact types, so 2.5 is not taken as an
    // int.
    const std::vector<std::vector<std::any>> bad = {
        {}, {std::any(pet.controller)}, {std::any(3), std::any(pet.controller)}, {std::any(pet.controller), std::any(2.5)}};
    for (const auto& data : bad) r.hearts->ShowHeartGainMessageForPet(data);
    EXPECT_TRUE(r.hearts->activeMessages().empty());
    r.hearts->ShowHeartGainMessageForPet({std::any(pet.controller), std::any(7)});
    ASSERT_EQ(r.hearts->activeMessages().size(), 1u);
    EXPECT_EQ(PopUp(*r.hearts, 0)->GetComponentInChildren<Text>()->text, "+7");

    // A world with no canvas: the request is logged as an error instead of building a pop-up with
    // no parent.
    TestWorld bare;
    RegisterUIComponents(bare.engine().Service<ComponentRegistry>());
    auto p2 = MakePet(bare);
    auto* lone = bare.Create("Hearts")->AddComponent<HeartMessageManager>();
    lone->ShowHeartGainMessage(p2.controller, 1);
    EXPECT_TRUE(bare.log().Contains(LogLevel::Error, "HeartMessageManager: 未找到Canvas！"));
}

}  // namespace
