// Save files a player's folder can really hold: FIFOs, devices, sockets, files the game may not read,
// broken bytes, a damaged save with a backup next to it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "platform/data/Json.h"
#include "tests/persistence/SaveTestSupport.h"

using namespace pomelu;
using namespace pomelu::test;
namespace fs = std::filesystem;

namespace {

const char* kGoodSave = R"({"playerData": {"heartCurrency": 42}, "petsData": [{"petId": "pet_001", "displayName": "小白"}]})";

std::string BackupPath(TestWorld& w) { return SaveFilePath(w) + ".bak"; }

// Makes `path` unreadable for the game while alive: as root (who reads everything) by reading as
// another user, otherwise by taking the file's permissions away.
class NoReadAccess {
public:
    explicit NoReadAccess(std::string path) : path_(std::move(path)) {
        ::chmod(path_.c_str(), 0600);
        if (::geteuid() == 0) {
            asRoot_ = true;
            EXPECT_EQ(::seteuid(65534), 0);
        } else {
            ::chmod(path_.c_str(), 0);
        }
    }
    ~NoReadAccess() {
        if (asRoot_) EXPECT_EQ(::seteuid(0), 0);
        ::chmod(path_.c_str(), 0644);
    }

private:
    std::string path_;
    bool asRoot_ = false;
};

void MakeSocketAt(const std::string& path, int& fd) {
    fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
}

// Something that is not a regular file where the save belongs: refused at once, kept aside, replaced by
// a real save on the next write. Before, a FIFO blocked the load and /dev/zero was read until memory ran out.
TEST(HostileSaveFile, NonRegularFilesAreRefusedWithoutBlocking) {
    enum Kind { Fifo, LinkToZero, LinkToNull, Socket, Folder };
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {{"fifo", Fifo}, {"link to /dev/zero", LinkToZero}, {"link to /dev/null", LinkToNull},
                 {"socket", Socket}, {"folder", Folder}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        const std::string path = SaveFilePath(w);
        int socketFd = -1;
        switch (c.kind) {
            case Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
            case LinkToZero: fs::create_symlink("/dev/zero", path); break;
            case LinkToNull: fs::create_symlink("/dev/null", path); break;
            case Socket: MakeSocketAt(path, socketFd); break;
            case Folder: fs::create_directory(path); break;
        }
        SaveManager* m = SaveManager::Instance();
        m->maxSaveFileBytes = 1 << 20;
        auto load = std::async(std::launch::async, [&] { return ReadSaveFile(path, m->maxSaveFileBytes); });
        if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Release a reader stuck on the FIFO so the test can end.
            int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            FAIL() << "the read blocked";
        }
        SaveReadOutcome read = load.get();
        EXPECT_EQ(read.status, SaveReadStatus::Damaged) << read.error;
        EXPECT_TRUE(read.text.empty());

        SaveData& save = m->LoadSave();
        EXPECT_TRUE(save.petsData.empty());
        EXPECT_TRUE(w.log().Contains(LogLevel::Error, "加载存档失败: "));
        EXPECT_TRUE(m->HasDamagedFilePending());
        ASSERT_TRUE(m->Save());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        auto aside = FilesStartingWith(w, "save.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        const auto kept = fs::symlink_status(aside[0]).type();
        EXPECT_NE(kept, fs::file_type::regular);  // the entry itself was moved, not copied
        if (socketFd >= 0) ::close(socketFd);
    }
}

TEST(HostileSaveFile, TheCapBoundsWhatIsRead) {
    TestWorld w;
    const std::string path = SaveFilePath(w);
    const struct {
        size_t bytes;
        SaveReadStatus status;
    } cases[] = {{100, SaveReadStatus::Read}, {101, SaveReadStatus::Damaged}, {0, SaveReadStatus::Read}};
    for (const auto& c : cases) {
        WriteBytes(path, std::string(c.bytes, ' '));
        SaveReadOutcome read = ReadSaveFile(path, 100);
        EXPECT_EQ(read.status, c.status) << c.bytes;
        EXPECT_LE(read.text.size(), 100u);
    }
    EXPECT_EQ(ReadSaveFile(path + ".none", 100).status, SaveReadStatus::Missing);
}

// A save the game may not read is not damaged: it stays exactly where and as it is, nothing is written
// over it, and the player is told. Before, it was moved aside and a new game written in its place.
TEST(HostileSaveFile, AnUnreadableSaveIsLeftAloneAndNeverOverwritten) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async load" : "load");
        TestWorld w;
        const std::string path = SaveFilePath(w);
        WriteBytes(path, kGoodSave);
        SaveManager* m = SaveManager::Instance();
        SaveEvents events(*m);
        {
            NoReadAccess guard(path);
            if (async) {
                Task<SaveData*> t = m->LoadSaveAsync();
                for (int i = 0; i < 100 && !t.IsDone(); ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    w.Step();
                }
                ASSERT_TRUE(t.IsDone());
            } else {
                m->LoadSave();
            }
        }
        ASSERT_NE(m->GetCurrentSaveData(), nullptr);
        EXPECT_TRUE(m->WritesBlocked());
        EXPECT_FALSE(m->HasDamagedFilePending());
        EXPECT_TRUE(w.log().Contains(LogLevel::Error, "Permission denied"));

        m->GetCurrentSaveData()->playerData.heartCurrency = 1;
        EXPECT_FALSE(m->Save());
        Task<bool> later = m->SaveAsync();
        ASSERT_TRUE(later.IsDone());  // refused at once: nothing is written over an unreadable save
        EXPECT_FALSE(later.Result());
        EXPECT_EQ(ReadBytes(path), kGoodSave);
        EXPECT_TRUE(FilesStartingWith(w, "save.json.damaged-").empty());
        EXPECT_FALSE(fs::exists(BackupPath(w)));

        auto notices = m->TakePendingNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, "unreadable");
        EXPECT_TRUE(notices[0].persistent);
        EXPECT_NE(notices[0].message.find("不会保存"), std::string::npos);
    }
}

// One broken byte in a name costs nothing but that character.
TEST(HostileSaveFile, InvalidUtf8ReadsAsReplacementCharacters) {
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"stray byte", "小\xFF白", "小\xEF\xBF\xBD白"},
        {"cut sequence", "\xE5\xB0", "\xEF\xBF\xBD"},
        {"overlong slash", "a\xC0\xAF", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80z", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        const std::string bytes = R"({"playerData": {"heartCurrency": 42}, "petsData": [{"petId": "pet_004", "displayName": ")" +
                                  c.bytes + R"(", "energy": 55}]})";
        WriteBytes(SaveFilePath(w), bytes);
        SaveManager* m = SaveManager::Instance();
        SaveData& save = m->LoadSave();
        EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "UTF-8"));
        EXPECT_FALSE(w.log().Contains(LogLevel::Error, "加载存档失败"));
        EXPECT_EQ(save.playerData.heartCurrency, 42);
        ASSERT_EQ(save.petsData.size(), 1u);
        EXPECT_EQ(save.petsData[0].displayName, c.expected);
        EXPECT_EQ(save.petsData[0].energy, 55);
        ASSERT_TRUE(m->Save());
        auto aside = FilesStartingWith(w, "save.json.damaged-");  // the original bytes are kept
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes);
        EXPECT_TRUE(m->GetSaveFileInfo().has_value());
    }
}

// The last save that loaded cleanly is kept as save.json.bak, written once per run before the first write
// that replaces it.
TEST(SaveBackup, WrittenOncePerRunBeforeTheFirstReplacingWrite) {
    TestWorld w;
    WriteBytes(SaveFilePath(w), kGoodSave);
    SaveManager* m = SaveManager::Instance();
    m->LoadSave();
    EXPECT_FALSE(fs::exists(BackupPath(w)));  // loading writes nothing
    m->GetCurrentSaveData()->playerData.heartCurrency = 7;
    ASSERT_TRUE(m->Save());
    EXPECT_EQ(ReadBytes(BackupPath(w)), kGoodSave);
    EXPECT_TRUE(FilesStartingWith(w, ".save.json.bak.tmp").empty());

    // Later writes and loads of the same run leave the backup alone.
    m->GetCurrentSaveData()->playerData.heartCurrency = 8;
    Task<bool> t = m->SaveAsync();
    ASSERT_TRUE(SettleTask(w, t));
    ASSERT_TRUE(t.Result());
    m->LoadSave();
    ASSERT_TRUE(m->Save());
    EXPECT_EQ(ReadBytes(BackupPath(w)), kGoodSave);

    // Deleting the save deletes the progress: the backup goes with it and no later write brings it back.
    ASSERT_TRUE(m->DeleteSave());
    EXPECT_FALSE(fs::exists(BackupPath(w)));
    m->SetCurrentSaveData(SaveData());
    ASSERT_TRUE(m->Save());
    EXPECT_FALSE(fs::exists(BackupPath(w)));
}

// A delete stopped between its two file steps (one of the files cannot be removed: a folder stands in
// its place) is reported as failed and never leaves the deleted game's backup without its save: a later
// damaged save then starts over instead of bringing the deleted pets back.
TEST(SaveBackup, ADeleteStoppedBetweenItsStepsLeavesNoBackupOfTheDeletedGame) {
    const struct {
        const char* name;
        bool blockBackup;  // else the save cannot be removed
    } cases[] = {{"backup cannot go", true}, {"save cannot go", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        WriteBytes(SaveFilePath(w), kGoodSave);
        SaveManager* m = SaveManager::Instance();
        m->LoadSave();
        m->GetCurrentSaveData()->playerData.heartCurrency = 43;
        ASSERT_TRUE(m->Save());
        ASSERT_EQ(ReadBytes(BackupPath(w)), kGoodSave);
        const std::string blocked = c.blockBackup ? BackupPath(w) : SaveFilePath(w);
        fs::remove(blocked);
        fs::create_directories(blocked + "/inside");

        EXPECT_FALSE(m->DeleteSave());
        EXPECT_TRUE(w.log().Contains(LogLevel::Error, "删除存档失败"));
        if (c.blockBackup) {
            EXPECT_TRUE(fs::is_regular_file(SaveFilePath(w)));  // nothing went: the game is whole
            EXPECT_EQ(m->LoadSave().playerData.heartCurrency, 43);
            continue;
        }
        EXPECT_FALSE(fs::exists(BackupPath(w)));  // the backup went first
        fs::remove_all(blocked);
        WriteBytes(SaveFilePath(w), "{ damaged");
        SaveData& after = m->LoadSave();
        EXPECT_TRUE(after.petsData.empty());
        EXPECT_FALSE(m->LoadedFromBackup());
    }
}

TEST(SaveBackup, NoBackupFromAFirstRunOrAnAsyncFirstWriteMissesIt) {
    {
        TestWorld w;
        SaveManager* m = SaveManager::Instance();
        m->LoadSave();
        ASSERT_TRUE(m->Save());
        EXPECT_FALSE(fs::exists(BackupPath(w)));
    }
    TestWorld w;
    WriteBytes(SaveFilePath(w), kGoodSave);
    SaveManager* m = SaveManager::Instance();
    m->LoadSave();
    Task<bool> t = m->SaveAsync();
    ASSERT_TRUE(SettleTask(w, t));
    ASSERT_TRUE(t.Result());
    EXPECT_EQ(ReadBytes(BackupPath(w)), kGoodSave);
}

// A damaged save.json brings the progress back from the backup; only a damaged backup too starts over.
TEST(SaveBackup, ADamagedSaveLoadsTheBackup) {
    const std::string goodBackup = R"({"playerData": {"heartCurrency": 30}, "petsData": [{"petId": "pet_002"}]})";
    const struct {
        const char* name;
        std::string save;
        const char* backup;  // nullptr: none
        int hearts;
        size_t pets;
        const char* notice;
    } cases[] = {
        {"cut short", R"({"playerData": {"heartCurrency": 9)", goodBackup.c_str(), 30, 1, "restored"},
        {"not json", "garbage", goodBackup.c_str(), 30, 1, "restored"},
        {"no record", "[1]", goodBackup.c_str(), 30, 1, "restored"},
        {"backup damaged too", "garbage", R"({"playerData": )", 0, 0, "started-over"},
        {"backup with bad parts", "garbage", R"({"playerData": [1]})", 0, 0, "started-over"},
        {"no backup", "garbage", nullptr, 0, 0, "started-over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        WriteBytes(SaveFilePath(w), c.save);
        if (c.backup) WriteBytes(BackupPath(w), c.backup);
        SaveManager* m = SaveManager::Instance();
        SaveEvents events(*m);
        SaveData& save = m->LoadSave();
        EXPECT_EQ(save.playerData.heartCurrency, c.hearts);
        EXPECT_EQ(save.petsData.size(), c.pets);
        auto notices = m->TakePendingNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, c.notice);
        EXPECT_EQ(m->LoadedFromBackup(), std::string(c.notice) == "restored");
        if (m->LoadedFromBackup()) {
            EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "已从备份恢复"));
            EXPECT_EQ(events.loaded, 1);
            EXPECT_EQ(PetSaveData().petId, "pet_003");
        }
        // The title's summary (it decides between "continue" and a first pet) is of what was loaded.
        auto info = m->GetSaveFileInfo();
        EXPECT_EQ(info.has_value(), m->LoadedFromBackup());
        if (info) EXPECT_EQ(info->petCount, static_cast<int>(c.pets));
        ASSERT_TRUE(m->Save());
        auto aside = FilesStartingWith(w, "save.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), c.save);
        if (c.backup) EXPECT_EQ(ReadBytes(BackupPath(w)), c.backup);  // never replaced by a damaged load
    }
}

// Write failures reach the player once per kind of failure, with the reason.
TEST(SaveNotices, EachKindOfWriteFailureIsToldOnce) {
    TestWorld w;
    SaveManager* m = SaveManager::Instance();
    m->lockWaitSeconds = 0;
    m->SetCurrentSaveData(SaveData());
    {
        SaveFileLock other(SaveFilePath(w), 0);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(m->Save());
        EXPECT_FALSE(m->Save());
    }
    fs::create_directory(SaveFilePath(w));  // a folder where the file belongs: another kind
    EXPECT_FALSE(m->Save());
    EXPECT_FALSE(m->Save());
    auto notices = m->TakePendingNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, "write-busy");
    EXPECT_EQ(notices[0].message, "存档保存失败：存档正被另一个程序使用");
    EXPECT_EQ(notices[1].kind, "write-other");
    EXPECT_FALSE(notices[1].persistent);
    EXPECT_TRUE(m->TakePendingNotices().empty());
    fs::remove(SaveFilePath(w));
    EXPECT_TRUE(m->Save());
    EXPECT_TRUE(m->TakePendingNotices().empty());
}

}  // namespace
