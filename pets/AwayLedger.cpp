/*
 * Gathers the charges that pets report one at a time into a single pending report, which Take
 * hands over once and clears.
 */
#include "pets/AwayLedger.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace pomelu {

std::string AwayReport::Key() const { return (fromSave ? "save " : "pause ") + from.ToStamp(); }

AwayLedger& AwayLedger::Get() { return Engine::Get().Service<AwayLedger>(); }

void AwayLedger::Note(const PetAwayCharge& charge) {
    // Compares end times in either direction. With a pending end of 12:00:00, a charge ending
    // 12:00:40 joins and moves the end to 12:00:40; one ending 12:01:30 then still joins, being 50
    // seconds later.
    if (pending_ && std::abs(DateTime::SecondsBetween(pending_->to, charge.to)) > 60) pending_.reset();
    if (!pending_) {
        pending_ = AwayReport{};
        pending_->from = charge.from;
        pending_->to = charge.to;
        pending_->fromSave = charge.fromSave;
    }
    AwayReport& r = *pending_;
    if (charge.from < r.from) r.from = charge.from;
    if (r.to < charge.to) r.to = charge.to;
    r.clockSetBack = r.clockSetBack || charge.clockSetBack;
    // A repeated id replaces that pet's earlier entry, while a charge with an empty id is
    // appended.
    for (auto& p : r.pets)
        if (!charge.petId.empty() && p.petId == charge.petId) {
            p = charge;
            return;
        }
    r.pets.push_back(charge);
}

std::optional<AwayReport> AwayLedger::Take() {
    std::optional<AwayReport> out = std::move(pending_);
    // A moved-from optional still holds a value, so without this reset HasPending would stay true.
    pending_.reset();
    return out;
}

}  // namespace pomelu
