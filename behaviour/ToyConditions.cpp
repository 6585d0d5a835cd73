/*
 * Decides when a pet's attention goes to the current cat teaser or toy mouse, and whether that toy
 * has nobody interacting with it. Both detection leaves pass their own settings and last-check
 * time into one template, which runs its cheap refusals first and rolls the dice last. The
 * availability leaves keep no state and test neither distance nor what the pet is doing.
 */
#include "behaviour/ToyConditions.h"

#include <fmt/format.h>

#include "furniture/CatTeaserController.h"
#include "furniture/ToyMouseController.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"

namespace pomelu {

namespace {
// Steps shared by both detections: the interval, the blocking states, the range test and the roll.
template <class Toy>
bool Detect(bt::Task& task, PetController2D* pet, float& lastCheckTime, float radius, float chance, float interval,
            bool mouseBlocks) {
    if (!pet) return false;
    Engine& e = task.engine();
    float now = static_cast<float>(e.time().time());
    // With an interval of 2 and a last check at 10.0, a call at 11.9 is refused and one at 12.0
    // goes on.
    if (now - lastCheckTime < interval) return false;
    if (pet->IsSleeping() || pet->IsEating() || pet->IsPatting() || pet->IsAttracted() || pet->IsCatTeasering())
        return false;
    // Only the mouse detection sets this flag, so a pet playing with the mouse can still notice
    // the cat teaser.
    if (mouseBlocks && pet->IsPlayingMouse()) return false;
    if (pet->IsBored()) return false;
    // Stamped after the state tests, so a busy pet does not use up its interval; from here on, a
    // missing toy, one out of range or a lost roll does.
    lastCheckTime = now;
    Toy* toy = Toy::CurrentInstance();
    if (!toy) return false;
    if (!toy->IsInRange(pet->transform().position(), radius)) return false;
    return e.random().Value() <= chance;
}
}  // namespace

void DetectCatTeaser::Params(bt::ParamVisitor& v) {
    v("detectionRadius", detectionRadius);
    v("attractionChance", attractionChance);
    v("checkInterval", checkInterval);
}
std::string DetectCatTeaser::Summary() const {
    return fmt::format("检测逗猫棒 (半径:{0}, 几率:{1}, 间隔:{2}s)", detectionRadius.Get(), attractionChance.Get(),
                       checkInterval.Get());
}
bool DetectCatTeaser::OnCheck() {
    return Detect<CatTeaserController>(*this, agent<PetController2D>(), lastCheckTime_, detectionRadius.Get(),
                                       attractionChance.Get(), checkInterval.Get(), false);
}

void DetectToyMouse::Params(bt::ParamVisitor& v) {
    v("detectionRadius", detectionRadius);
    v("attractionChance", attractionChance);
    v("checkInterval", checkInterval);
}
std::string DetectToyMouse::Summary() const {
    return fmt::format("检测玩具老鼠 (半径:{0}, 几率:{1}, 间隔:{2}s)", detectionRadius.Get(), attractionChance.Get(),
                       checkInterval.Get());
}
bool DetectToyMouse::OnCheck() {
    return Detect<ToyMouseController>(*this, agent<PetController2D>(), lastCheckTime_, detectionRadius.Get(),
                                      attractionChance.Get(), checkInterval.Get(), true);
}

bool IsCatTeaserInteractionAvailable::OnCheck() {
    auto* teaser = CatTeaserController::CurrentInstance();
    // The null test must come before the list is read, since there may be no current teaser.
    return agent<PetController2D>() && teaser && teaser->IsInteractionListEmpty();
}

bool IsToyMouseInteractionAvailable::OnCheck() {
    auto* mouse = ToyMouseController::CurrentInstance();
    return agent<PetController2D>() && mouse && mouse->IsInteractionListEmpty();
}

}  // namespace pomelu
