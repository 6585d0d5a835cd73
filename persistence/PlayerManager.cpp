/*
 * Keeps the room's hearts and tool list in memory and copies the hearts to and from the current
 * save. Awake registers the wallet, fills an empty tool list from the resource and hands the
 * wallet to an existing registry; Start then restores the hearts and checks the tools. Spending
 * and adding change the amount first and then emit it, so listeners see the new balance. Pause,
 * focus loss and destruction copy the hearts into the save record, without writing the file here.
 * Once quitting has begun, Instance() gives null and the save link does nothing.
 */
#include "persistence/PlayerManager.h"

#include <climits>

#include <fmt/format.h>

#include "persistence/GameDataManager.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/data/Record.h"
#include "platform/data/Resources.h"

namespace pomelu {

namespace {

// Engine service: set once the application began to quit; the wallet is gone for the rest of the run.
struct WalletQuitMark {
    // Kept in the engine rather than in the wallet, so the static Instance() can read it when no
    // wallet exists.
    bool quitting = false;
};

}  // namespace

PlayerManager* PlayerManager::Instance() {
    Engine& engine = Engine::Get();
    // Both flags count: the mark is set by the wallet's own quit handler and does not depend on
    // the engine's flag. Testing them first also avoids a service lookup during shutdown.
    if (engine.isQuitting() || engine.Service<WalletQuitMark>().quitting) return nullptr;
    return ServiceOf<PlayerManager>();
}

bool PlayerManager::IsQuitting() const {
    return engine().isQuitting() || engine().Service<WalletQuitMark>().quitting;
}

void PlayerManager::Fields(FieldVisitor& v) {
    v("heartCurrency", heartCurrency);
    v("toolsResource", toolsResource);
}

void PlayerManager::Awake() {
    // A wallet that fails to join keeps registered_ false: it loads no tools, is not followed by
    // the registry, and Start leaves it alone.
    if (!JoinServices(this)) return;
    registered_ = true;
    // Tools already present win; the resource is read only for an empty list.
    if (tools.empty() && !toolsResource.empty()) LoadToolsFromResource(toolsResource);
    // The registry follows the wallet of every room visit.
    if (auto* registry = GameDataManager::FindExisting()) registry->FollowWallet(this);
}

void PlayerManager::Start() {
    if (!registered_) return;
    LoadPlayerDataFromSave();
    ValidateTools();
}

void PlayerManager::OnDestroy() {
    // Leaves only what Awake joined. The hearts are still copied afterwards, because
    // SyncDataToSave works on this object and needs no lookup of the wallet.
    if (registered_) LeaveServices(this);
    SyncDataToSave();
}

void PlayerManager::OnApplicationPause(bool paused) {
    if (paused) SyncDataToSave();
}

void PlayerManager::OnApplicationFocus(bool focused) {
    if (!focused) SyncDataToSave();
}

void PlayerManager::OnApplicationQuit() {
    LeaveServices(this);
    // From here on SyncDataToSave returns early, so a later OnDestroy no longer touches the save
    // record.
    engine().Service<WalletQuitMark>().quitting = true;
}

// --- hearts ----------------------------------------------------------------------------------------

void PlayerManager::SetHeartCurrency(int amount) {
    // Stored before the event, so a listener that reads HeartCurrency() gets the same amount it
    // was passed.
    heartCurrency = amount;
    OnCurrencyChanged.Emit(heartCurrency);
}

// Example: with 2147483600 hearts the room left is 47, so adding 100 gives INT_MAX, 2147483647.
// Comparing against the room left avoids computing a sum that would overflow.
void PlayerManager::AddHeartCurrency(int amount) {
    if (amount <= 0) return;
    // Saturate rather than wrap: a huge reward must not turn the wallet negative.
    heartCurrency = amount > INT_MAX - heartCurrency ? INT_MAX : heartCurrency + amount;
    OnCurrencyChanged.Emit(heartCurrency);
}

bool PlayerManager::SpendHeartCurrency(int amount) {
    // Spending the exact balance is allowed: with 30 hearts, 30 succeeds and leaves 0, while 31
    // returns false and raises no event.
    if (amount <= 0 || amount > heartCurrency) return false;
    heartCurrency -= amount;
    OnCurrencyChanged.Emit(heartCurrency);
    return true;
}

void PlayerManager::SetHeartCurrencyDirect(int amount) { heartCurrency = amount < 0 ? 0 : amount; }

void PlayerManager::TriggerCurrencyChangeEvent() { OnCurrencyChanged.Emit(heartCurrency); }

// --- tools -------------------------------------------------------------------------------------------

ToolInfo* PlayerManager::GetTool(int index) const {
    // The pointer returned below does not own the tool: it is valid only while some shared_ptr
    // holds it, so do not keep it across RemoveTool or a reload of the list.
    if (index < 0 || index >= GetToolCount()) return nullptr;
    return tools[static_cast<size_t>(index)].get();
}

void PlayerManager::AddTool(std::shared_ptr<ToolInfo> tool) {
    if (!tool) return;
    // The name is copied first because the move on the next line leaves `tool` empty.
    std::string name = tool->toolName;
    tools.push_back(std::move(tool));
    OnToolsChanged.Emit();
    engine().log().Info("添加新工具: " + name);
}

bool PlayerManager::RemoveTool(int index) {
    if (index < 0 || index >= GetToolCount()) return false;
    // This extra reference keeps the tool alive past the erase, so its name can still be logged.
    // Later tools move down one index: after removing 1, the former 2 is 1.
    auto removed = tools[static_cast<size_t>(index)];
    tools.erase(tools.begin() + index);
    OnToolsChanged.Emit();
    engine().log().Info("移除工具: " + (removed ? removed->toolName : std::string()));
    return true;
}

bool PlayerManager::LoadToolsFromResource(const std::string& resourcePath) {
    Log& log = engine().log();
    auto json = engine().Service<Resources>().Load(resourcePath);
    if (!json) {
        log.Warning("PlayerManager: 找不到工具配置 " + resourcePath);
        return false;
    }
    // A root that is not an object gets end() here and is rejected by the next test, together with
    // a missing or non-array "tools".
    auto list = json->is_object() ? json->find("tools") : json->end();
    if (!json->is_object() || list == json->end() || !list->is_array()) {
        log.Error("PlayerManager: 工具配置 " + resourcePath + " 缺少 tools 列表");
        return false;
    }
    // Built aside and moved in at the end, so a rejected resource leaves the current list as it
    // was.
    std::vector<std::shared_ptr<ToolInfo>> loaded;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (entry.is_null()) {
            // A null entry keeps its slot, so the tools after it keep their authored indices.
            loaded.push_back(nullptr);
            continue;
        }
        auto tool = std::make_shared<ToolInfo>();
        ReadReport report;
        // Problems in an entry become warnings labelled with its place, such as "tools[2]"; the
        // tool is still added.
        FromJson(entry, *tool, &report, fmt::format("tools[{}]", i));
        for (const auto& note : report.notes) log.Warning("PlayerManager: 工具配置 " + resourcePath + ": " + note);
        loaded.push_back(std::move(tool));
    }
    tools = std::move(loaded);
    return true;
}

void PlayerManager::ValidateTools() {
    Log& log = engine().log();
    if (tools.empty()) {
        log.Warning("PlayerManager: 没有配置任何工具。");
        return;
    }
    for (int i = 0; i < GetToolCount(); ++i) {
        const ToolInfo* tool = tools[static_cast<size_t>(i)].get();
        if (!tool) {
            // The entry is skipped here because the checks below read through the pointer.
            log.Error(fmt::format("PlayerManager: 工具索引 {} 为空！请检查工具配置。", i));
            continue;
        }
        const std::string& name = tool->toolName;
        if (name.empty()) log.Warning(fmt::format("PlayerManager: 工具索引 {} 没有设置名称。", i));
        if (tool->toolIcon.empty()) log.Warning("PlayerManager: 工具 '" + name + "' 没有设置图标。");
        if (tool->toolType == ToolType::DirectInteraction && tool->interactedInstruction.empty())
            log.Warning("PlayerManager: 直接交互类型的工具 '" + name +
                        "' 没有设置交互成功后的提示文本。建议在interactedInstruction字段中配置相关说明。");
        if (tool->toolType == ToolType::PlaceableObject) {
            if (tool->toolPrefab.empty())
                log.Error("PlayerManager: 可放置物体类型的工具 '" + name + "' 没有设置放置物体的预制体！");
            const std::string prefix = "PlayerManager: 可放置物体类型的工具 '" + name + "' ";
            if (tool->placedInstruction.empty())
                log.Warning(prefix + "没有设置放置后的提示文本。建议在placedInstruction字段中配置相关说明。");
            if (tool->interactingInstruction.empty())
                log.Warning(prefix + "没有设置互动时的提示文本。建议在interactingInstruction字段中配置相关说明。");
            if (tool->noInteractionInstruction.empty())
                log.Warning(prefix + "没有设置无互动时的提示文本。建议在noInteractionInstruction字段中配置相关说明。");
        }
    }
}

// --- save link ---------------------------------------------------------------------------------------

void PlayerManager::LoadPlayerDataFromSave() {
    // The quit test comes first so that the save manager is not requested during shutdown.
    SaveManager* saves = IsQuitting() ? nullptr : SaveManager::Instance();
    if (!saves) {
        engine().log().Warning("PlayerManager: SaveManager未初始化，无法加载玩家数据");
        return;
    }
    if (SaveData* save = saves->GetCurrentSaveData()) {
        // A negative stored amount becomes 0, for example -5 loads as 0. The event follows even if
        // the amount is unchanged, so displays get their first value.
        heartCurrency = save->playerData.heartCurrency < 0 ? 0 : save->playerData.heartCurrency;
        OnCurrencyChanged.Emit(heartCurrency);
    } else if (!saves->LoadExpected()) {  // else the room start-up loads it and restores the hearts
        engine().log().Warning("PlayerManager: 没有找到存档数据，使用默认值");
    }
}

void PlayerManager::SyncDataToSave() {
    if (IsQuitting()) return;
    auto* saves = ExistingService<SaveManager>();  // never creates one while the room winds down
    if (!saves) return;
    // Without a current save nothing is copied; the hearts stay only in this component.
    if (SaveData* save = saves->GetCurrentSaveData()) WriteTo(save->playerData);
}

}  // namespace pomelu
