#pragma once
// Calls into the runtime registry (GameDataManager) that tolerate an older registry without the
// auto-save switch or the food notification: those calls then do nothing.
#include "persistence/GameDataManager.h"

namespace pomelu::registry_hooks {

// The registry's auto-save switch (true when it has none).
template <class G = GameDataManager>
bool IsAutoSaveEnabled(G* g) {
    if constexpr (requires { g->IsAutoSaveEnabled(); }) return g && g->IsAutoSaveEnabled();
    else return true;
}

template <class G = GameDataManager>
void SetAutoSaveEnabled(G* g, bool on) {
    if constexpr (requires { g->SetAutoSaveEnabled(on); }) {
        if (g) g->SetAutoSaveEnabled(on);
    }
}

// A food bowl changed: the registry's food notification, else its general change notification.
template <class G = GameDataManager>
void OnFoodDataChanged(G* g) {
    if (!g) return;
    if constexpr (requires { g->OnFoodDataChanged(); }) g->OnFoodDataChanged();
    else g->OnPetDataChanged();
}

// Remembers the switch, turns auto-save off, and restores the remembered value when it goes.
class AutoSaveOff {
public:
    explicit AutoSaveOff(GameDataManager* g) : g_(g), was_(IsAutoSaveEnabled(g)) { SetAutoSaveEnabled(g, false); }
    ~AutoSaveOff() { SetAutoSaveEnabled(g_, was_); }
    AutoSaveOff(const AutoSaveOff&) = delete;
    AutoSaveOff& operator=(const AutoSaveOff&) = delete;

private:
    GameDataManager* g_;
    bool was_;
};

}  // namespace pomelu::registry_hooks
