#pragma once
// Hands the widget pet of the current save to the Android home-screen widget: every syncInterval it
// builds the widget record and sends it to the native plugin when it differs from what was sent last
// (the first pass always sends). A game opened by the widget's refresh intent forces a send 1 s after
// the bridge starts. Reads only the save, never the live pets.
#include <map>
#include <string>

#include "platform/core/Signal.h"
#include "core/SharedInstance.h"
#include "platform/android/JavaValue.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "widgets/WidgetRecords.h"

namespace pomelu {

class SaveManager;

struct SaveData;

class AndroidDataBridge : public Component {
public:
    POMELU_COMPONENT(AndroidDataBridge)
    POMELU_SERVICE(FindOrCreatePersistent, KeepFirstPersistent)
    static constexpr const char* REFRESH_ACTION = "com.kelm.nabu.REFRESH_DATA";

    // Settings.
    bool enableAndroidSync = true;
    float syncInterval = 2.0f;

    // The run's bridge: registered, else found, else a new persistent "AndroidDataBridge" object.
    static AndroidDataBridge* Instance() { return ServiceOf<AndroidDataBridge>(); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // One sync pass: sends the record when the widget pet, its shown data or the enabled flag changed.
    void SyncToAndroid();
    // Forgets what was sent, then syncs (so it always sends).
    void ForceSyncNow();
    // Asks the widget to play an animation of the widget pet ("Pet_CatBrown" when none is chosen).
    void PlayPetAnimation(const std::string& animationType);
    void ClearPetDataCache();
    void ShowCurrentAndroidData();

    bool isInitialized() const { return isInitialized_; }
    const std::string& lastSyncedPetId() const { return lastSyncedPetId_; }
    bool lastWidgetEnabled() const { return lastWidgetEnabled_; }
    const std::map<std::string, AndroidPetData>& cachedPetData() const { return cachedPetData_; }

private:
    void InitializeAndroidBridge();
    void CheckForRefreshIntent();
    Coroutine DelayedForceRefresh();
    static SaveData* CurrentSave();
    // Follows the save manager's writes: a pass after each one, so the widget does not wait for the
    // timer (which never comes when the write is the one made as the game pauses or quits).
    void FollowSaveWrites();

    bool isInitialized_ = false;
    float syncTimer_ = 0;
    std::string lastSyncedPetId_;
    bool lastWidgetEnabled_ = false;
    bool showingEmpty_ = false;  // without a save (deleted, or none yet) the widget was given its empty state
    std::map<std::string, AndroidPetData> cachedPetData_;
    JavaObject playerClass_;
    JavaObject activity_;
    Ref<SaveManager> followed_;
    ScopedConnection onSaveWritten_;
};

}  // namespace pomelu
