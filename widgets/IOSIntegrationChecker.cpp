/*
 * Reports whether the parts behind the iOS widget record are present and what the save holds for
 * it. The check writes log lines and the report builds a text, and both start from the same three
 * ExistingService lookups, treating each result as possibly null. Only the sync test reaches the
 * bridge through Instance() and makes it do work. The checks keep no state between calls, so they
 * can run in whatever order suits.
 */
#include "widgets/IOSIntegrationChecker.h"

#include <fmt/format.h>

#include "catalogue/PetDatabaseManager.h"
#include "core/SharedInstance.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/PlatformInfo.h"
#include "platform/io/Files.h"
#include "widgets/IOSDataBridge.h"

namespace pomelu {

namespace {
constexpr const char* TAG = "[IOSIntegrationChecker] ";
// Service pointers are passed straight in: a non-null pointer converts to true and prints 存在.
const char* YesNo(bool b) { return b ? "存在" : "不存在"; }
}  // namespace

void IOSIntegrationChecker::Fields(FieldVisitor& v) { v("autoCheckOnStart", autoCheckOnStart); }

void IOSIntegrationChecker::Start() {
    if (autoCheckOnStart) CheckIntegrationStatus();
}

void IOSIntegrationChecker::CheckIntegrationStatus() {
    auto& log = GameLog();
    auto* bridge = ExistingService<IOSDataBridge>();
    auto* saves = ExistingService<SaveManager>();
    auto* catalogue = ExistingService<PetDatabaseManager>();
    log.Info(fmt::format("{}IOSDataBridge: {}", TAG, YesNo(bridge)));
    log.Info(fmt::format("{}SaveManager: {}", TAG, YesNo(saves)));
    log.Info(fmt::format("{}PetDatabaseManager: {}", TAG, YesNo(catalogue)));
    // A missing save manager and a manager without a current save both leave this null and end in
    // the same warning.
    if (SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr) {
        const auto& p = save->playerData;
        bool found = false;
        // Tells whether the selected id still belongs to a pet in the save. With pets "a" and "b",
        // a selection of "b" logs 存在 and a leftover "c" logs 不存在.
        for (const auto& pet : save->petsData) found = found || pet.petId == p.selectedDynamicIslandPetId;
        log.Info(fmt::format("{}存档版本: {}, 宠物数量: {}, 灵动岛: {}, 小组件宠物: {} ({})", TAG, save->saveVersion,
                             save->petsData.size(), p.dynamicIslandEnabled ? "开启" : "关闭",
                             p.selectedDynamicIslandPetId.empty() ? "(未选择)" : p.selectedDynamicIslandPetId,
                             found ? "存在" : "不存在"));
    } else {
        log.Warning(std::string(TAG) + "无存档数据");
    }
    // Runs with or without a save, since the head icons come from the catalogue alone.
    if (catalogue)
        for (const auto& entry : catalogue->GetAllPets())
            if (entry.headIconImage.empty()) log.Warning(std::string(TAG) + "宠物缺少头像: " + entry.petName);
}

// This is a real sync pass and no dry run: it can replace the stored widget record. Without a
// bridge it does nothing.
void IOSIntegrationChecker::TestDataSync() {
    if (auto* bridge = IOSDataBridge::Instance()) bridge->SyncToIOS();
}

std::string IOSIntegrationChecker::GenerateConfigReport() {
    auto* bridge = ExistingService<IOSDataBridge>();
    auto* saves = ExistingService<SaveManager>();
    auto* catalogue = ExistingService<PetDatabaseManager>();
    SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr;
    std::string r = "=== Fluffaroon iOS集成配置报告 ===\n";
    r += "生成时间: " + Now().ToStamp() + "\n";
    // The std::string is needed because + cannot join two C strings; the same holds for the lines
    // below that start with a literal followed by a C string.
    r += std::string("引擎版本: ") + ENGINE_VERSION + "\n";
    r += "平台: " + engine().Service<PlatformInfo>().name + "\n";
    r += "数据目录: " + engine().dataDir() + "\n";
    r += std::string("IOSDataBridge: ") + YesNo(bridge) + "\n";
    r += std::string("SaveManager: ") + YesNo(saves) + "\n";
    r += std::string("PetDatabaseManager: ") + YesNo(catalogue) + "\n";
    if (save) {
        r += std::string("灵动岛: ") + (save->playerData.dynamicIslandEnabled ? "开启" : "关闭") + "\n";
        // An empty selection leaves nothing after the colon here, while the status check prints a
        // placeholder for it.
        r += "小组件宠物: " + save->playerData.selectedDynamicIslandPetId + "\n";
        r += "宠物数量: " + std::to_string(save->petsData.size()) + "\n";
    } else {
        r += "存档: 无\n";
    }
    GameLog().Info(std::string(TAG) + "\n" + r);
    const std::string path = JoinPath(engine().dataDir(), REPORT_FILE);
    // A failed write is only logged. The caller still gets the full text and no sign that the file
    // was not written.
    if (IoStatus st = WriteAllTextAtomic(path, r); !st) GameLog().Error(std::string(TAG) + "无法写入报告: " + st.error);
    return r;
}

}  // namespace pomelu
