#pragma once
// Where a selected plant opens its information panel: the UI manager registers itself here while it
// lives, so the furniture code calls the interface without depending on it.
//
//     if (PlantInfoHost* host = PlantInfoHost::Current()) host->OpenPlantInfo(this);
namespace pomelu {

class Component;
class PlantController;

class PlantInfoHost {
public:
    virtual void OpenPlantInfo(PlantController* plant) = 0;
    virtual void ClosePlantInfo() = 0;

    // The registered host, while its component is alive; none otherwise.
    static PlantInfoHost* Current();
    // `owner` is the component behind `host`; a later registration replaces an earlier one.
    static void Register(Component* owner, PlantInfoHost* host);
    // Forgets `host` if it is the registered one.
    static void Unregister(PlantInfoHost* host);

protected:
    ~PlantInfoHost() = default;
};

}  // namespace pomelu
