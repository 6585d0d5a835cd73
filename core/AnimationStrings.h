/*
 * Holds the animator parameter names as compile-time constants, so a misspelt constant fails to
 * compile where a misspelt literal would not. The same names are gathered in an array for code
 * that must go through them all.
 */
#pragma once
// Animator parameter names set by the pet controller and the cat teaser; each holds its own name.
#include <array>

namespace pomelu {

// A new name must also be entered in All and its size raised from 21. Too many entries for the
// size fail to compile, but a forgotten entry gives no error, and a size raised without an entry
// leaves a null pointer at the end.
struct AnimationStrings {
    // These are plain C strings: == between two of them compares addresses, so compare the text
    // through std::string_view or strcmp.
    static constexpr const char* isMoving = "isMoving";
    static constexpr const char* horizontal = "horizontal";
    static constexpr const char* vertical = "vertical";
    static constexpr const char* speed = "speed";
    static constexpr const char* isSleeping = "isSleeping";
    static constexpr const char* sleepTrigger = "sleepTrigger";
    static constexpr const char* getUpTrigger = "getUpTrigger";
    static constexpr const char* isEating = "isEating";
    static constexpr const char* startEatTrigger = "startEatTrigger";
    static constexpr const char* finishEatTrigger = "finishEatTrigger";
    static constexpr const char* isPatting = "isPatting";
    static constexpr const char* startPatTrigger = "startPatTrigger";
    static constexpr const char* endPatTrigger = "endPatTrigger";
    static constexpr const char* isAttracted = "isAttracted";
    static constexpr const char* isCatTeasering = "isCatTeasering";
    static constexpr const char* startCatTeaserTrigger = "startCatTeaserTrigger";
    static constexpr const char* endCatTeaserTrigger = "endCatTeaserTrigger";
    static constexpr const char* startWaveTrigger = "startWaveTrigger";  // the cat teaser's own animator
    static constexpr const char* isPlayingMouse = "isPlayingMouse";
    static constexpr const char* startPlayMouseTrigger = "startPlayMouseTrigger";
    static constexpr const char* endPlayMouseTrigger = "endPlayMouseTrigger";

    // Every name above, in declaration order.
    static constexpr std::array<const char*, 21> All = {
        isMoving,        horizontal,      vertical,         speed,
        isSleeping,      sleepTrigger,    getUpTrigger,     isEating,
        startEatTrigger, finishEatTrigger, isPatting,       startPatTrigger,
        endPatTrigger,   isAttracted,     isCatTeasering,   startCatTeaserTrigger,
        endCatTeaserTrigger, startWaveTrigger, isPlayingMouse, startPlayMouseTrigger,
        endPlayMouseTrigger,
    };
};

}  // namespace pomelu
