#pragma once
// The room's wallet and tool list: hearts with their change event, the toolkit's tools, and the link to
// the current save (restored when the room starts, copied back on pause, focus loss and destruction;
// the file itself is written by the save manager and the registry).
//
// When the scene gives no tools, the list comes from the authored resource `toolsResource`
// (resources/Data/Tools.json: {"tools": [ToolInfo, ...]}, a null entry stands for a missing tool).
#include <memory>
#include <string>
#include <vector>

#include "core/SharedInstance.h"
#include "persistence/SaveData.h"
#include "platform/core/Signal.h"
#include "persistence/ToolInfo.h"
#include "platform/core/Component.h"

namespace pomelu {

class PlayerManager : public Component {
public:
    POMELU_COMPONENT(PlayerManager)
    POMELU_SERVICE(FindOnly, SceneTakeOver)

    // Settings.
    int heartCurrency = 0;
    std::string toolsResource = "Data/Tools";
    std::vector<std::shared_ptr<ToolInfo>> tools;  // in toolkit order; a null entry is a missing tool

    // The room's wallet (found if not registered); none once the application has begun to quit.
    static PlayerManager* Instance();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // --- hearts
    int HeartCurrency() const { return heartCurrency; }
    // Stores the value as it is (no clamp) and always announces it.
    void SetHeartCurrency(int amount);
    // Amounts of 0 or less are ignored.
    void AddHeartCurrency(int amount);
    // False without change for amounts <= 0 or above the hearts held.
    bool SpendHeartCurrency(int amount);
    bool HasEnoughCurrency(int amount) const { return heartCurrency >= amount; }
    // max(0, amount), without an event.
    void SetHeartCurrencyDirect(int amount);
    // Announces the current amount.
    void TriggerCurrencyChangeEvent();

    // --- tools
    std::vector<std::shared_ptr<ToolInfo>>& GetTools() { return tools; }
    int GetToolCount() const { return static_cast<int>(tools.size()); }
    // The tool at `index`, or none when out of range (or a missing entry).
    ToolInfo* GetTool(int index) const;
    // Appends (none is ignored), announces and logs.
    void AddTool(std::shared_ptr<ToolInfo> tool);
    // False when out of range.
    bool RemoveTool(int index);
    // Logs what is wrong with the tool list; changes nothing.
    void ValidateTools();
    // Replaces the list by the authored one at `resourcePath`; false (logged) when unusable.
    bool LoadToolsFromResource(const std::string& resourcePath);

    // --- save link
    // The wallet owns the hearts: this is the one place they enter a save record (a snapshot, taken
    // whenever a write is due; the record is never read back except when the room starts).
    void WriteTo(PlayerSaveData& record) const { record.heartCurrency = heartCurrency; }
    void LoadPlayerDataFromSave();
    // Copies the hearts into the current save (not the file); nothing while quitting.
    void SyncDataToSave();
    bool IsQuitting() const;

    // Events.
    Signal<int> OnCurrencyChanged;  // the new amount
    Signal<> OnToolsChanged;

private:
    bool registered_ = false;
};

}  // namespace pomelu
