/*
 * Turns the report of an absence into the Chinese text of a welcome card. ShouldWelcomeBack
 * decides whether there is a card at all, and ComposeWelcomeBack fills it: one pass over the pets
 * writes their before-and-after lines and sorts their names by need, and the sorted names then
 * give the "now" sentence and the advice. Nothing is kept between calls, and the report is only
 * read.
 */
#include "ui/WelcomeBackStory.h"

#include <cmath>

#include "platform/text/Format.h"

namespace pomelu {

namespace {
// Satiety under which an empty bowl is worth filling even before the pet is hungry.
constexpr int LOW_SATIETY = 30;

// The limit is inclusive and belongs to the pet, so satiety 20 with a threshold of 20 already
// counts as hungry.
bool Hungry(const PetAwayCharge& p) { return p.satietyAfter <= p.hungryThreshold; }
bool Tired(const PetAwayCharge& p) { return p.energyAfter <= p.tiredThreshold; }

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    // The last name is joined with "和" and the ones between with "、": A, B, C gives "A、B和C", and
    // two names give "A和B".
    for (size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : i + 1 == names.size() ? "和" : "、") + names[i];
    return out;
}
}  // namespace

std::string AwayDurationText(double seconds) {
    // Rounding comes before the split into units, so 3590 s becomes 60 minutes and reads "1小时",
    // not "60分钟". Zero and negative times read "0分钟".
    const long long minutes = seconds > 0 ? static_cast<long long>(std::llround(seconds / 60)) : 0;
    const long long days = minutes / 1440, hours = minutes % 1440 / 60, mins = minutes % 60;
    // From one day up the minutes are dropped: 1445 minutes reads "1天".
    if (days > 0) return hours > 0 ? Format("{0}天{1}小时", days, hours) : Format("{0}天", days);
    if (hours > 0) return mins > 0 ? Format("{0}小时{1}分钟", hours, mins) : Format("{0}小时", hours);
    return Format("{0}分钟", mins);
}

bool ShouldWelcomeBack(const AwayReport& report) {
    if (report.pets.empty()) return false;
    return report.clockSetBack || report.Seconds() >= WELCOME_BACK_MIN_SECONDS;
}

WelcomeBackStory ComposeWelcomeBack(const AwayReport& report, bool anyBowlEmpty) {
    WelcomeBackStory story;
    story.away = report.clockSetBack ? "这次离开了多久没能算出来（设备时间比上次保存时早），宠物们的状态没有变"
                                     : "你离开了 " + AwayDurationText(report.Seconds());
    std::vector<std::string> hungry, tired, both;
    bool lowSatiety = false;
    for (const auto& p : report.pets) {
        story.petLines.push_back(Format("{0} 饱腹 {1} → {2}　精力 {3} → {4}", p.name, p.satietyBefore, p.satietyAfter,
                                             p.energyBefore, p.energyAfter));
        // Testing for both needs first puts a pet in at most one list, so no name appears twice in
        // the sentence.
        if (Hungry(p) && Tired(p)) both.push_back(p.name);
        else if (Hungry(p)) hungry.push_back(p.name);
        else if (Tired(p)) tired.push_back(p.name);
        lowSatiety = lowSatiety || p.satietyAfter < LOW_SATIETY;
    }
    std::vector<std::string> parts;
    if (!both.empty()) parts.push_back(JoinNames(both) + "又饿又困");
    if (!hungry.empty()) parts.push_back(JoinNames(hungry) + "饿了");
    if (!tired.empty()) parts.push_back(JoinNames(tired) + "困了");
    if (parts.empty()) story.now = report.pets.size() == 1 ? report.pets[0].name + "一直在等你，精神很好" : "大家都在等你，精神都很好";
    else {
        for (size_t i = 0; i < parts.size(); ++i) story.now += (i ? "，" : "") + parts[i];
        story.now += "，正等着你呢";
    }

    const bool anyHungry = !hungry.empty() || !both.empty();
    const bool anyTired = !tired.empty() || !both.empty();
    // Food goes before sleep. A pet at satiety 25 with a threshold of 20 is not hungry, yet 25 is
    // under LOW_SATIETY, so an empty bowl still gets this advice.
    if ((anyHungry || lowSatiety) && anyBowlEmpty) story.advice = "去补满食盆";
    else if (anyHungry) story.advice = "食盆是满的，它们会自己去吃";
    else if (anyTired) story.advice = "让它们去床上睡一觉吧";
    else story.advice = "陪它们玩一会儿吧";
    return story;
}

}  // namespace pomelu
