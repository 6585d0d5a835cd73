#pragma once
// A pet as the toys see it, and the fade a toy leaves with. The pet controller (pets/PetController2D)
// and the fade helper (pets/FadeOutDestroy) implement these, so the toys need nothing from pets/.
#include <functional>
#include <string>

namespace pomelu {

class IToyPlayer {
public:
    virtual ~IToyPlayer() = default;
    virtual std::string PetDisplayName() const = 0;
    virtual void SetIsAttracted(bool v) = 0;
    virtual void SetIsCatTeasering(bool v) = 0;
    virtual void SetIsPlayingMouse(bool v) = 0;
};

class IFadeOut {
public:
    virtual ~IFadeOut() = default;
    // Fades the object out; removes it afterwards when `destroyAfterFade`.
    virtual void StartFadeOut(bool destroyAfterFade, std::function<void()> onComplete = {}) = 0;
};

}  // namespace pomelu
