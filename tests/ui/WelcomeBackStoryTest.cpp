// The welcome-back card's words from an away report, and the card itself: shown once per absence.
#include <gtest/gtest.h>

#include "persistence/PlayerSettings.h"
#include "pets/AwayLedger.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/WelcomeBackCard.h"
#include "ui/WelcomeBackStory.h"

namespace pomelu::test {
namespace {

// The name doubles as the id. The numbers come in before and after pairs: Pet("小白", 80, 2, 90, 40)
// falls from 80 to 2 in satiety and from 90 to 40 in energy.
PetAwayCharge Pet(const char* name, int satiety0, int satiety1, int energy0, int energy1) {
    PetAwayCharge c;
    c.name = name;
    c.petId = name;
    c.satietyBefore = satiety0;
    c.satietyAfter = satiety1;
    c.energyBefore = energy0;
    c.energyAfter = energy1;
    return c;
}

// Reports share one fixed start, so equal lengths give the same span. Negative seconds put `to`
// before `from`, but clockSetBack does not follow from that here: a test that wants it sets it.
AwayReport Report(double seconds, std::vector<PetAwayCharge> pets) {
    AwayReport r;
    r.from = *DateTime::FromParts(2027, 3, 10, 9, 0, 0);
    r.to = r.from.AddSeconds(seconds);
    r.fromSave = true;
    r.pets = std::move(pets);
    return r;
}

// Times are rounded to the nearest minute before they are split into units: 299 s reads as 5
// minutes, 730 s as 12, and 28780 s, 20 s short of 8 hours, as a plain 8 hours. Zero units are
// left out, and a negative time reads as 0 minutes.
TEST(WelcomeBackStory, AwayTimesReadAsAPlayerWouldSayThem) {
    struct Case { double seconds; const char* text; } cases[] = {
        {299, "5分钟"}, {12 * 60 + 10, "12分钟"}, {8 * 3600 - 20, "8小时"}, {3600 + 5 * 60, "1小时5分钟"},
        {2 * 86400 + 3 * 3600, "2天3小时"}, {86400, "1天"}, {-5, "0分钟"},
    };
    for (const auto& c : cases) EXPECT_EQ(AwayDurationText(c.seconds), c.text) << c.seconds;
}

// The limit applies to the raw seconds, not the rounded text: 299 s would read as 5 minutes and is
// still not told, while 300 s is.
TEST(WelcomeBackStory, OnlyAbsencesOfFiveMinutesOrAClockSetBackAreTold) {
    EXPECT_FALSE(ShouldWelcomeBack(Report(299, {Pet("小白", 80, 70, 90, 80)})));
    EXPECT_TRUE(ShouldWelcomeBack(Report(300, {Pet("小白", 80, 70, 90, 80)})));
    EXPECT_FALSE(ShouldWelcomeBack(Report(3600, {})));  // no pets, nothing to tell
    AwayReport back = Report(-3600, {Pet("小白", 80, 80, 90, 90)});
    back.clockSetBack = true;
    EXPECT_TRUE(ShouldWelcomeBack(back));
    EXPECT_EQ(ComposeWelcomeBack(back, false).away, "这次离开了多久没能算出来（设备时间比上次保存时早），宠物们的状态没有变");
}

// Needs are judged on the after values: satiety 5 counts as hungry, 20 does not. Pets with the
// same needs share one phrase, and contented pets are left out when another needs something. Where
// hunger and tiredness both occur, the advice is about food.
TEST(WelcomeBackStory, SaysWhoNeedsWhatAndTheOneThingThatHelpsMost) {
    struct Case {
        std::vector<PetAwayCharge> pets;
        bool bowlEmpty;
        const char* now;
        const char* advice;
    } cases[] = {
        {{Pet("小白", 80, 2, 90, 40)}, true, "小白饿了，正等着你呢", "去补满食盆"},
        {{Pet("小白", 80, 2, 90, 40)}, false, "小白饿了，正等着你呢", "食盆是满的，它们会自己去吃"},
        {{Pet("小白", 80, 20, 90, 40)}, true, "小白一直在等你，精神很好", "去补满食盆"},  // low, not yet hungry
        {{Pet("小白", 80, 60, 90, 3)}, true, "小白困了，正等着你呢", "让它们去床上睡一觉吧"},
        {{Pet("小白", 80, 0, 90, 0), Pet("旺财", 60, 50, 70, 60), Pet("小黄", 60, 5, 70, 60)}, false,
         "小白又饿又困，小黄饿了，正等着你呢", "食盆是满的，它们会自己去吃"},
        {{Pet("小白", 80, 70, 90, 80), Pet("旺财", 60, 50, 70, 60)}, true, "大家都在等你，精神都很好", "陪它们玩一会儿吧"},
        {{Pet("小白", 80, 3, 90, 3), Pet("旺财", 60, 1, 70, 2)}, true, "小白和旺财又饿又困，正等着你呢", "去补满食盆"},
    };
    for (const auto& c : cases) {
        WelcomeBackStory s = ComposeWelcomeBack(Report(8 * 3600, c.pets), c.bowlEmpty);
        EXPECT_EQ(s.now, c.now);
        EXPECT_EQ(s.advice, c.advice) << c.now;
        EXPECT_EQ(s.away, "你离开了 8小时");
        ASSERT_EQ(s.petLines.size(), c.pets.size());
    }
    EXPECT_EQ(ComposeWelcomeBack(Report(600, {Pet("小白", 80, 20, 90, 10)}), false).petLines[0],
              "小白 饱腹 80 → 20　精力 90 → 10");
}

struct CardParts {
    WelcomeBackCard* card = nullptr;
    GameObject* dim = nullptr;
    GameObject* body = nullptr;
};

// The dim and the body both carry a Button because a click on either closes the card. The
// references are filled in before Awake is called, so the parts are there when it runs.
CardParts MakeCard(TestWorld& w) {
    GameObject* root = w.Create("WelcomeBackCard");
    CardParts p;
    p.dim = w.Create("Dim", &root->transform());
    p.dim->AddComponent<Button>();
    p.body = w.Create("Card", &root->transform());
    p.body->AddComponent<Button>();
    GameObject* away = w.Create("Away", &p.body->transform());
    away->AddComponent<Text>();
    p.card = root->AddComponent<WelcomeBackCard>();
    p.card->dim = Ref<GameObject>(p.dim);
    p.card->card = Ref<GameObject>(p.body);
    p.card->awayText = Ref<GameObject>(away);
    p.card->Awake();
    return p;
}

TEST(WelcomeBackCard, TellsAnAbsenceOnceEvenAcrossRuns) {
    TestWorld w;
    CardParts p = MakeCard(w);
    EXPECT_FALSE(p.card->IsOpen());
    AwayReport r = Report(8 * 3600, {Pet("小白", 80, 0, 90, 0)});
    EXPECT_TRUE(p.card->Offer(r));
    EXPECT_TRUE(p.card->IsOpen());
    EXPECT_TRUE(p.dim->activeSelf());
    EXPECT_EQ(p.card->awayText.get()->GetComponent<Text>()->text, "你离开了 8小时");
    p.body->GetComponent<Button>()->onClick.Emit();
    EXPECT_FALSE(p.card->IsOpen());
    EXPECT_FALSE(p.dim->activeSelf());
    EXPECT_FALSE(p.card->Offer(r));  // the same absence
    // A later run reads what was told from settings.json.
    PlayerSettings::Get().Reload();
    EXPECT_FALSE(p.card->Offer(r));
    // Starting 60 s after the first absence ended and lasting 600 s, this is a separate one above
    // the 300 s limit, so the card opens again.
    AwayReport later = r;
    later.from = r.to.AddSeconds(60);
    later.to = later.from.AddSeconds(600);
    EXPECT_TRUE(p.card->Offer(later));
    p.dim->GetComponent<Button>()->onClick.Emit();
    EXPECT_FALSE(p.card->IsOpen());
}

}  // namespace
}  // namespace pomelu::test
