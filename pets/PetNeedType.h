#pragma once
// What a pet's thought bubble shows.

namespace pomelu {

enum class PetNeedType { None = 0, Hungry = 1, Tired = 2, Happy = 3, Indifferent = 4, Curious = 5 };

// Fixed priorities: a request replaces what is shown only with a strictly higher one.
constexpr int NeedPriority(PetNeedType t) {
    switch (t) {
        case PetNeedType::Hungry: return 100;
        case PetNeedType::Tired: return 90;
        case PetNeedType::Happy: return 80;
        case PetNeedType::Curious: return 75;
        case PetNeedType::Indifferent: return 70;
        case PetNeedType::None: return 0;
    }
    return 0;
}

}  // namespace pomelu
