#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "platform/ui/Text.h"
#include "tests/ui/UIShellWorld.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

// The player sees a save problem in a toast, not only in the log: what a load said before the room's
// interface existed, and each kind of write failure once.
TEST(SaveNoticeToast, SaveProblemsReachThePlayer) {
    UIShellWorld s(false);
    const std::string path = (s.w.dataDir() / "save.json").string();
    std::ofstream(path) << "not json";
    SaveManager* m = SaveManager::Instance();
    m->lockWaitSeconds = 0;
    m->LoadSave();  // before the interface: waits for it
    GameObject* root = Instantiate(s.w.engine(), "Prefab/Manager/UIManager");
    ASSERT_NE(root, nullptr);
    s.w.Step();
    ToastManager* toast = ToastManager::Instance();
    ASSERT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->toastText()->text, "存档已损坏，已开始新游戏（原文件已保留）");

    s.w.RunFor(5.0);
    EXPECT_FALSE(toast->isShowing());
    {
        SaveFileLock other(path, 0);
        EXPECT_FALSE(m->Save());
        s.w.Step();
        ASSERT_TRUE(toast->isShowing());
        EXPECT_EQ(toast->toastText()->text, "存档保存失败：存档正被另一个程序使用");
        s.w.RunFor(5.0);
        EXPECT_FALSE(m->Save());  // the same kind again: no second toast
        s.w.Step();
        EXPECT_FALSE(toast->isShowing());
    }
}

}  // namespace
