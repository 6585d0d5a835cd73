#pragma once
// The authored room ("Gameplay") with its whole interface, started from a save written beforehand:
// taps on interface elements by path and on world points, as a player would make them.
#include <gtest/gtest.h>

#include <string>

#include "behaviour/RegisterBehaviour.h"
#include "catalogue/RegisterCatalogue.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveData.h"
#include "pets/PetController2D.h"
#include "pets/PetSpawner.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "tests/flow/RoomRun.h"
#include "tools/RegisterTools.h"
#include "ui/LoadingManager.h"
#include "ui/RegisterUIShell.h"
#include "ui/ToastManager.h"

namespace pomelu::test {

inline PetSaveData SavedPet(const std::string& id, const std::string& prefab, const std::string& name, Vec3 at,
                            DateTime stamp, int energy = 90, int satiety = 90) {
    PetSaveData p;
    p.petId = id;
    p.prefabName = prefab;
    p.displayName = name;
    p.introduction = "喜欢晒太阳";
    p.energy = energy;
    p.satiety = satiety;
    p.position = at;
    p.purchaseDate = stamp.ToStamp();
    p.lastEnergyUpdateTime = p.lastSatietyUpdateTime = p.lastBoredomCheckTime = stamp.ToStamp();
    return p;
}

class PanelRoom : public RoomFixture {
public:
    // A room whose save holds `pets` pets (up to four) and `hearts` hearts.
    PanelRoom(int pets, int hearts) {
        RegisterBehaviourTasks(w.engine());
        RegisterUIShell(w.engine());
        RegisterCatalogue(w.engine());
        RegisterTools(w.engine());
        SaveData save;
        const char* prefabs[] = {"Pet_CatBrown", "Pet_CatWhite", "Pet_Dog", "Pet_Dog"};
        const char* names[] = {"小棕", "小白", "旺财", "豆豆"};
        const Vec3 spots[] = {{1.6f, -1.9f, 0}, {0, -1, 0}, {-1, -2.2f, 0}, {-1.6f, -1.2f, 0}};
        for (int i = 0; i < pets; ++i)
            save.petsData.push_back(SavedPet("pet_00" + std::to_string(i + 1), prefabs[i], names[i], spots[i],
                                             w.clock().Now()));
        save.playerData.heartCurrency = hearts;
        WriteSaveFile(*this, save);
        init = StartRoom(*this);
        // The loading cover lifts once the room is built; the UI manager looks its panels up meanwhile.
        for (int i = 0; i < 240; ++i) {
            auto* cover = w.engine().scenes().FindObjectOfType<LoadingManager>();
            if (!cover || (cover->IsComplete() && !cover->transitionOverlayInstance())) break;
            w.Step();
        }
        w.Step(1.0f / 60, 3);
        // One screen for the room and its interface, as the window gives both.
        if (Camera* cam = Camera::Main(w.engine())) ui().SetScreenSize(cam->pixelWidth(), cam->pixelHeight());
    }

    GameInitializer* init = nullptr;

    UIService& ui() { return w.engine().Service<UIService>(); }
    GameObject* Find(const std::string& path) { return ui().FindByPath(path); }
    template <class T> T* Get(const std::string& path) {
        GameObject* g = Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // A tap on the element's centre, pressed one frame and released the next.
    void Tap(const std::string& path) {
        auto p = ui().ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << "no element " << path;
        w.engine().Service<Input>().Tap(p->x, p->y);
        w.Step(1.0f / 60, 2);
    }
    // A tap at the screen point where the room's own camera shows this world point.
    void TapRoom(float x, float y) {
        Camera* cam = Camera::Main(w.engine());
        ASSERT_NE(cam, nullptr);
        Vec3 s = cam->WorldToScreen({x, y, 0});
        w.engine().Service<Input>().Tap(s.x, s.y);
        w.Step(1.0f / 60, 2);
    }
    // A tap on the pet's body where the player sees it.
    void TapPet(PetController2D* pet) {
        Vec3 at = pet->transform().position();
        TapRoom(at.x, at.y + 0.3f);
    }
    void Run(double seconds) { w.RunFor(seconds); }
    PlayerManager* wallet() { return PlayerManager::Instance(); }
    PetController2D* Pet(const std::string& id) { return PetSpawner::Instance()->GetSpawnedPet(id); }
    int SavedPetCount() { return static_cast<int>(SaveManager::Instance()->GetCurrentSaveData()->petsData.size()); }
    // The text of the toast on screen, or "".
    std::string ToastText() {
        auto* toasts = ToastManager::Instance();
        Text* t = toasts ? toasts->toastText() : nullptr;
        return t && toasts->isShowing() ? t->text : std::string();
    }
    bool Logged(LogLevel level, const std::string& fragment) { return w.log().Contains(level, fragment); }
};

}  // namespace pomelu::test
