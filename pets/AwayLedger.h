#pragma once
// What the charge for time away did to each pet, kept until the room's welcome-back card takes it: the
// card tells the player the same figures the needs were charged with. Engine service.
//
//     AwayLedger::Get().Note(charge);            // by each pet, as it is charged
//     if (auto report = ledger.Take()) ...       // by the card, once the room is ready
#include <optional>
#include <string>
#include <vector>

#include "platform/time/DateTime.h"

namespace pomelu {

class Engine;

// One pet's charge for one absence.
struct PetAwayCharge {
    std::string petId;
    std::string name;
    DateTime from;        // when the pet was last counted (its stamp, or the pause)
    DateTime to;          // when it was charged
    bool clockSetBack = false;  // `to` lay before `from`: nothing was charged
    bool fromSave = false;      // a start from the save (else a return from the background)
    int energyBefore = 0, energyAfter = 0;
    int satietyBefore = 0, satietyAfter = 0;
    int hungryThreshold = 5, tiredThreshold = 5;
};

// Every pet's charge for one absence.
struct AwayReport {
    DateTime from, to;  // the earliest `from` and the latest `to` of the pets
    bool clockSetBack = false;
    bool fromSave = false;
    std::vector<PetAwayCharge> pets;

    double Seconds() const { return clockSetBack ? 0.0 : DateTime::SecondsBetween(from, to); }
    // The text that names this absence (its start), kept so the card is not shown twice for it.
    std::string Key() const;
};

class AwayLedger {
public:
    explicit AwayLedger(Engine&) {}
    static AwayLedger& Get();

    // Adds a pet's charge to the pending report; a charge more than a minute after the pending one
    // starts a new report (the old one was never taken).
    void Note(const PetAwayCharge& charge);
    bool HasPending() const { return pending_.has_value(); }
    const std::optional<AwayReport>& Pending() const { return pending_; }
    std::optional<AwayReport> Take();
    void Clear() { pending_.reset(); }

private:
    std::optional<AwayReport> pending_;
};

}  // namespace pomelu
