#include "behaviour/PetConditions.h"

#include <fmt/format.h>

#include "pets/PetController2D.h"

namespace pomelu {

const char* CompareSymbol(int mode) {
    switch (mode) {
        case 0: return "<";
        case 1: return "<=";
        case 2: return ">";
        case 3: return ">=";
        default: return "?";
    }
}

bool CompareNeed(int value, int threshold, int mode) {
    switch (mode) {
        case 0: return value < threshold;
        case 1: return value <= threshold;
        case 2: return value > threshold;
        case 3: return value >= threshold;
        default: return false;
    }
}

void CheckPetEnergy::Params(bt::ParamVisitor& v) {
    v("energyThreshold", energyThreshold);
    v("compareMode", compareMode);
}
std::string CheckPetEnergy::Summary() const {
    return fmt::format("宠物精力值 {0} {1}", CompareSymbol(static_cast<int>(compareMode.Get())), energyThreshold.Get());
}
bool CheckPetEnergy::OnCheck() {
    auto* pet = agent<PetController2D>();
    return pet && CompareNeed(pet->Energy(), energyThreshold.Get(), static_cast<int>(compareMode.Get()));
}

void CheckPetSatiety::Params(bt::ParamVisitor& v) {
    v("satietyThreshold", satietyThreshold);
    v("compareMode", compareMode);
}
std::string CheckPetSatiety::Summary() const {
    return fmt::format("宠物饱腹度 {0} {1}", CompareSymbol(static_cast<int>(compareMode.Get())), satietyThreshold.Get());
}
bool CheckPetSatiety::OnCheck() {
    auto* pet = agent<PetController2D>();
    return pet && CompareNeed(pet->Satiety(), satietyThreshold.Get(), static_cast<int>(compareMode.Get()));
}

bool IsPatting::OnCheck() {
    auto* pet = agent<PetController2D>();
    return pet && pet->IsPatting();
}

bool IsPetAvailable::OnCheck() {
    auto* pet = agent<PetController2D>();
    return pet && !pet->IsSleeping() && !pet->IsEating() && !pet->IsPatting() && !pet->IsCatTeasering() &&
           !pet->IsAttracted() && !pet->IsPlayingMouse();
}

}  // namespace pomelu
