/*
 * Developer hotkeys that drive the save manager by hand and report to the log. Each handler works
 * on the game's real save file or the one current save, not on a test copy, so F1 to F3 can change
 * or remove actual progress.
 */
#include "persistence/SaveSystemTester.h"

#include <fmt/format.h>

#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace pomelu {

void SaveSystemTester::Update(float) {
    // The checks below are independent: F2 and F3 pressed in the same frame add a pet, then delete
    // the save.
    if (!engine().Service<DeveloperKeys>().enabled) return;
    Input& input = engine().Service<Input>();
    if (input.GetKeyDown("F1")) TestSummaryLoadSave();
    if (input.GetKeyDown("F2")) CreateTestPet();
    if (input.GetKeyDown("F3")) DeleteSave();
    if (input.GetKeyDown("F4")) PrintSaveSummary();
}

void SaveSystemTester::TestSummaryLoadSave() {
    Log& log = engine().log();
    SaveManager* saves = SaveManager::Instance();
    // Taken before the load and save below, since Save rewrites the file this summary describes.
    if (auto info = saves->GetSaveFileInfo())
        log.Info(fmt::format("[SaveSystemTester] 存档信息: 保存时间 {}, 宠物 {} 只, 爱心 {}, 大小 {} 字节", info->saveTime,
                             info->petCount, info->heartCurrency, info->fileSize));
    else
        log.Info("[SaveSystemTester] 没有存档信息");
    // Replaces the current save with the file's content, so changes not yet written are lost.
    SaveData& save = saves->LoadSave();
    log.Info(fmt::format("[SaveSystemTester] 加载完成: 宠物 {} 只", save.petsData.size()));
    log.Info(std::string("[SaveSystemTester] 保存") + (saves->Save() ? "成功" : "失败"));
}

void SaveSystemTester::CreateTestPet() {
    SaveManager* saves = SaveManager::Instance();
    SaveData* save = saves->GetCurrentSaveData();
    // Loads only when nothing is current, which keeps unsaved progress.
    if (!save) save = &saves->LoadSave();
    PetSaveData pet("Pet_CatBrown");
    pet.displayName = "测试宠物";
    // Must precede Save, which takes no argument and writes the current save.
    save->petsData.push_back(pet);
    bool ok = saves->Save();
    engine().log().Info(fmt::format("[SaveSystemTester] 创建测试宠物 {}: {}", pet.petId, ok ? "已保存" : "保存失败"));
}

void SaveSystemTester::DeleteSave() {
    bool ok = SaveManager::Instance()->DeleteSave();
    engine().log().Info(std::string("[SaveSystemTester] 删除存档") + (ok ? "成功" : "失败"));
}

void SaveSystemTester::PrintSaveSummary() {
    Log& log = engine().log();
    SaveData* save = SaveManager::Instance()->GetCurrentSaveData();
    // Null before the first load and after F3; this handler never loads, so it shows memory, not
    // the file.
    if (!save) {
        log.Info("[SaveSystemTester] 当前没有存档数据");
        return;
    }
    const WorldSaveData& w = save->worldData;
    log.Info(fmt::format("[SaveSystemTester] 存档摘要: 爱心 {}, 宠物 {} 只, 食盆 {}, 植物 {}, 音箱 {}, 电视 {}, 保存时间 {}",
                         save->playerData.heartCurrency, save->petsData.size(), w.foods.size(), w.plants.size(),
                         w.speakers.size(), w.tvs.size(), save->lastSaveTime));
    for (const auto& pet : save->petsData)
        log.Info(fmt::format("[SaveSystemTester]   {} {} 精力 {} 饱食 {}", pet.petId, pet.displayName, pet.energy,
                             pet.satiety));
}

}  // namespace pomelu
