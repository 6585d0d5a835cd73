#pragma once
// The authored title scene ("Start") in a headless world with every game component, on a 1080 x 1920
// screen: save files as a player could leave them, taps on interface paths, typed text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/lib/GameContent.h"
#include "flow/FirstTimePetSelectionManager.h"
#include "flow/GameStartManager.h"
#include "flow/StartScenePetDisplay.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Json.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "tests/support/TestWorld.h"
#include "ui/ToastManager.h"

namespace pomelu::test {

constexpr float DT = 1.0f / 60.0f;

struct TitleWorld {
    TestWorld w;
    UIService& ui = w.engine().Service<UIService>();
    Input& in = w.engine().Service<Input>();

    TitleWorld() { app::RegisterGameContent(w.engine()); }

    std::filesystem::path SavePath() const { return w.dataDir() / "save.json"; }
    void WriteSaveText(const std::string& text) { std::ofstream(SavePath(), std::ios::binary) << text; }
    Json ReadSave() const {
        std::ifstream f(SavePath(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return Json::parse(s.str(), nullptr, false);
    }

    // Loads a scene and lets it settle.
    void Load(const std::string& scene = "Start", int frames = 10) {
        w.engine().scenes().LoadScene(scene);
        w.Step(DT, frames);
    }
    bool SceneIs(const std::string& name) { return w.engine().scenes().ActiveScene().name() == name; }

    GameObject* Find(const std::string& path) const { return ui.FindByPath(path); }
    bool Shown(const std::string& path) const {
        GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const { return Find(path)->GetComponent<Text>()->text; }
    bool Usable(const std::string& path) const { return Find(path)->GetComponent<Button>()->IsInteractable(); }
    // A tap on an element's centre through the pointer, as a player (or the --script player) would.
    void Tap(const std::string& path) {
        auto p = ui.ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << path << " is not on screen";
        in.Tap(p->x, p->y);
        w.Step(DT, 3);
    }
    // Taps the name field (which selects everything) and types over it.
    void TypeName(const std::string& name) {
        Tap("PetSelectionPanel/Card/NameInput");
        in.Text(name);
        w.Step(DT, 2);
    }
    std::string NameField() const { return Find("PetSelectionPanel/Card/NameInput")->GetComponent<InputField>()->text(); }
    std::string Toast() const {
        ToastManager* t = ToastManager::Instance();
        return t && t->isShowing() && t->toastText() ? t->toastText()->text : std::string();
    }
    GameStartManager* Title() { return w.engine().scenes().FindObjectOfType<GameStartManager>(); }
    FirstTimePetSelectionManager* Selection() {
        return w.engine().scenes().FindObjectOfType<FirstTimePetSelectionManager>(true);
    }
    StartScenePetDisplay* Row() { return StartScenePetDisplay::Instance(); }
    // Steps until the scene changed to `name` (or the frames ran out).
    bool RunUntilScene(const std::string& name, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !SceneIs(name); ++i) w.Step(DT);
        return SceneIs(name);
    }
};

// A save file with pets of these templates (display names 宠物1, 宠物2, ...).
inline std::string SaveWithPets(std::initializer_list<const char*> templates, const char* savedAt = "2026-01-02 10:00:00") {
    Json save = {{"playerData", {{"heartCurrency", 30}}}, {"petsData", Json::array()}, {"lastSaveTime", savedAt}};
    int n = 0;
    for (const char* t : templates) {
        ++n;
        save["petsData"].push_back({{"petId", "pet_00" + std::to_string(n)}, {"prefabName", t},
                                    {"displayName", "宠物" + std::to_string(n)}, {"energy", 60}, {"satiety", 60}});
    }
    return save.dump();
}

}  // namespace pomelu::test
