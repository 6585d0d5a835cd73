#pragma once
// The room's world initialiser as the rest of the game waits for it (the loading cover, the camera);
// the start-up sequence (flow/GameInitializer) implements it.
namespace pomelu {

class IWorldInitializer {
public:
    virtual ~IWorldInitializer() = default;
    virtual bool IsInitialized() const = 0;
};

}  // namespace pomelu
