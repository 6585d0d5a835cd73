#pragma once
// Keeps the iOS widget record current: every syncInterval it builds the record of the widget pet and
// the Dynamic Island switch and stores it under "iOS_WidgetData" in the persistent key-value store
// when it differs from what was stored last. Live Activities do nothing here.
#include <map>
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Component.h"
#include "widgets/WidgetRecords.h"

namespace pomelu {

struct SaveData;

class IOSDataBridge : public Component {
public:
    POMELU_COMPONENT(IOSDataBridge)
    POMELU_SERVICE(FindOrCreatePersistent, KeepFirstPersistent)
    static constexpr const char* STORE_KEY = "iOS_WidgetData";

    // Settings.
    bool enableIOSSync = true;
    std::string appGroupIdentifier = "group.com.kelm.nabu";
    float syncInterval = 2.0f;

    static IOSDataBridge* Instance() { return ServiceOf<IOSDataBridge>(); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // One sync pass; stores only what changed.
    void SyncToIOS();
    // One sync pass (it does not forget what was stored).
    void ForceSyncNow() { SyncToIOS(); }
    void InitializeIOSBridge();
    void StartLiveActivity() {}
    void StopLiveActivity() {}
    bool IsLiveActivityActive() const { return false; }
    void ClearPetDataCache();
    void ShowCurrentIOSData();
    void MonitorPetDataChanges();

    bool isInitialized() const { return isInitialized_; }
    const std::string& lastSyncedPetId() const { return lastSyncedPetId_; }
    bool lastDynamicIslandEnabled() const { return lastDynamicIslandEnabled_; }

private:
    static SaveData* CurrentSave();

    bool isInitialized_ = false;
    float syncTimer_ = 0;
    std::string lastSyncedPetId_;
    bool showingEmpty_ = false;  // without a save (deleted, or none yet) the record was made empty
    bool lastDynamicIslandEnabled_ = false;
    std::map<std::string, IOSPetData> cachedPetData_;
};

}  // namespace pomelu
