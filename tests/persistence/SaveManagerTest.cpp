/*
 * Runs SaveManager against real files in a TestWorld: loading, blocking and asynchronous saving,
 * deletion, the file summary and the treatment of damaged files. A test changes the current save
 * in memory, asks for a write, steps the world so that asynchronous work can proceed, and then
 * compares the file, the events and the log. Asynchronous requests share writes, so a finished
 * Task says that its request was answered, not that it had a write of its own. A damaged file
 * passes through two stages: loading marks it as pending, and the next successful write first
 * moves it aside under a dated name.
 */
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <string>

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "platform/data/Json.h"
#include "tests/persistence/SaveTestSupport.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {


// Dereferences the parse result without a check, so call it only when the file is known to exist
// and to hold valid JSON.
Json FileJson(TestWorld& w) { return *ParseJson(ReadBytes(SaveFilePath(w))); }

TEST(SaveManagerFile, FirstStartGivesADefaultSaveAndWritesOnlyOnSave) {
    TestWorld w;
    SaveManager* m = SaveManager::Instance();
    SaveEvents events(*m);
    // Before a load, or before a save is set, there is no current save and the pointer is null.
    EXPECT_EQ(m->GetCurrentSaveData(), nullptr);

    SaveData& save = m->LoadSave();
    EXPECT_TRUE(save.petsData.empty());
    // LoadSave returns a reference to the manager's own save, so the changes made through it below
    // are what Save writes.
    EXPECT_EQ(m->GetCurrentSaveData(), &save);
    EXPECT_FALSE(m->HasSaveFile());
    // The loaded event reports a file that was read. Falling back to a default save does not raise
    // it.
    EXPECT_EQ(events.loaded, 0);

    // The stamp belongs to the moment of writing, not to the creation of the save: 12:00:00 plus
    // 65 seconds is 12:01:05 in the file.
    w.clock().Advance(65);
    save.playerData.heartCurrency = 12;
    save.petsData.emplace_back("Pet_Dog");
    ASSERT_TRUE(m->Save());
    EXPECT_TRUE(m->HasSaveFile());
    EXPECT_EQ(events.writes, std::vector<bool>{true});
    Json j = FileJson(w);
    EXPECT_EQ(j["lastSaveTime"], "2026-01-01 12:01:05");
    EXPECT_EQ(j["playerData"]["heartCurrency"], 12);
    EXPECT_EQ(j["petsData"][0]["petId"], "pet_001");
    EXPECT_TRUE(FilesStartingWith(w, ".save.json.tmp").empty());  // no temporary file left behind
}

TEST(SaveManagerFile, LoadReplacesTheCurrentSaveAndRebuildsPetIds) {
    TestWorld w;
    // The highest stored id is 7, so the pet without an id becomes pet_008 and the next new pet
    // pet_009. The unknown key does not count as damage, and it is gone after the next write.
    WriteBytes(SaveFilePath(w), R"({"petsData": [{"petId": "pet_001"}, {"petId": "pet_007"}, {"displayName": "x"}],
                                    "playerData": {"heartCurrency": 3}, "unknownKey": 1})");
    SaveManager* m = SaveManager::Instance();
    SaveEvents events(*m);
    m->SetCurrentSaveData(SaveData());
    m->GetCurrentSaveData()->playerData.heartCurrency = 99;  // unsaved, lost by the load

    SaveData& save = m->LoadSave();
    EXPECT_EQ(events.loaded, 1);
    EXPECT_EQ(save.playerData.heartCurrency, 3);
    ASSERT_EQ(save.petsData.size(), 3u);
    EXPECT_EQ(save.petsData[2].petId, "pet_008");  // a record without id gets the next one
    EXPECT_EQ(PetSaveData().petId, "pet_009");
    EXPECT_FALSE(m->HasDamagedFilePending());

    ASSERT_TRUE(m->Save());
    EXPECT_FALSE(FileJson(w).contains("unknownKey"));
}

TEST(SaveManagerFile, DeleteForgetsTheSaveAndRefusesLaterWrites) {
    TestWorld w;
    SaveManager* m = SaveManager::Instance();
    SaveEvents events(*m);
    m->SetCurrentSaveData(SaveData());
    // This pet takes pet_001 and moves the counter on. Getting pet_001 again after the deletion
    // shows that deleting resets the counter.
    m->GetCurrentSaveData()->petsData.emplace_back();
    ASSERT_TRUE(m->Save());

    EXPECT_TRUE(m->DeleteSave());
    EXPECT_TRUE(w.log().Contains("存档已删除"));
    EXPECT_FALSE(m->HasSaveFile());
    EXPECT_EQ(m->GetCurrentSaveData(), nullptr);
    EXPECT_EQ(events.deleted, 1);
    EXPECT_EQ(PetSaveData().petId, "pet_001");

    // Without a current save there is nothing to write. Were a default save written instead, the
    // deleted file would come back.
    EXPECT_FALSE(m->Save());
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "没有数据需要保存"));
    EXPECT_FALSE(m->HasSaveFile());
    EXPECT_EQ(events.writes.size(), 1u);  // the refused write raises nothing

    EXPECT_TRUE(m->DeleteSave());  // no file: still true, still announced
    EXPECT_EQ(events.deleted, 2);
}

TEST(SaveManagerFile, SummaryReadsTheFileWithoutTouchingTheCurrentSave) {
    struct Case {
        const char* text;
        bool some;
        const char* saveTime;
        int pets, hearts;
    };
    // The summary is more tolerant than a load. Hearts are shown as stored, even -5, a petsData
    // that is no list counts as 0 pets, and a null root still gives a summary with placeholder
    // values. Only text that does not parse gives none.
    const Case cases[] = {
        {R"({"lastSaveTime": "2025-05-05 10:00:00", "petsData": [{}, {}], "playerData": {"heartCurrency": -5}})", true,
         "2025-05-05 10:00:00", 2, -5},
        {R"({"petsData": {"not": "a list"}})", true, "未知", 0, 0},
        {"null", true, "未知", 0, 0},
        {"{ not json", false, "", 0, 0},
    };
    for (const auto& c : cases) {
        TestWorld w;
        SaveManager* m = SaveManager::Instance();
        EXPECT_FALSE(m->GetSaveFileInfo().has_value());  // no file
        WriteBytes(SaveFilePath(w), c.text);
        m->SetCurrentSaveData(SaveData());
        // The address is remembered so that the check below notices a replaced save as well as a
        // changed one.
        SaveData* before = m->GetCurrentSaveData();
        auto info = m->GetSaveFileInfo();
        ASSERT_EQ(info.has_value(), c.some) << c.text;
        EXPECT_EQ(m->GetCurrentSaveData(), before);
        EXPECT_TRUE(before->petsData.empty());
        // The first row counts two pets without ids, yet the counter stays at 1, so counting them
        // hands out no ids.
        EXPECT_EQ(SaveManager::PeekNextPetId(), 1);
        if (!c.some) {
            EXPECT_TRUE(w.log().Contains(LogLevel::Error, "读取存档信息失败: "));
            // Without a summary there is no value to look into, and the checks below would
            // dereference an empty optional.
            continue;
        }
        EXPECT_TRUE(info->exists);
        EXPECT_EQ(info->saveTime, c.saveTime) << c.text;
        EXPECT_EQ(info->petCount, c.pets) << c.text;
        EXPECT_EQ(info->heartCurrency, c.hearts) << c.text;
        // The size is in bytes of the file as written, before any parsing.
        EXPECT_EQ(info->fileSize, static_cast<int64_t>(std::string(c.text).size()));
        EXPECT_FALSE(info->lastModified.IsMin());
    }
}

// Asynchronous writes are coalesced: each row plays requests against one manager and checks how many
// files were written and what the file ends with.
TEST(SaveManagerAsync, RequestsAreCoalescedIntoFewWritesOfTheNewestState) {
    struct Case {
        const char* name;
        // Plays one scenario and adds its tasks to the list, so that the loop below can wait for
        // them all. An ASSERT in such a lambda leaves only the lambda, and the common checks still
        // run.
        std::function<void(TestWorld&, SaveManager&, std::vector<Task<bool>>&)> play;
        int64_t asyncWrites, blockingWrites;
        int heartsOnDisk;
    };
    auto hearts = [](SaveManager& m, int n) { m.GetCurrentSaveData()->playerData.heartCurrency = n; };
    const Case cases[] = {
        {"a burst in one frame is one write of the state at the end of the frame",
         [&](TestWorld&, SaveManager& m, std::vector<Task<bool>>& t) {
             // All five requests arrive before any step. The write is made from the state at the
             // end of the frame, so the file holds 5 and not the 1 that was current at the first
             // request.
             for (int n = 1; n <= 5; ++n) {
                 hearts(m, n);
                 t.push_back(m.SaveAsync());
             }
         },
         1, 0, 5},
        {"an unchanged state writes nothing",
         [&](TestWorld& w, SaveManager& m, std::vector<Task<bool>>& t) {
             hearts(m, 3);
             t.push_back(m.SaveAsync());
             ASSERT_TRUE(SettleTask(w, t.back()));
             // Two seconds without requests leave the first write well behind, so that the second
             // request is judged by its content and not merely kept waiting.
             w.RunFor(2);
             w.clock().Advance(5);  // another stamp, the same state
             t.push_back(m.SaveAsync());
         },
         1, 0, 3},
        {"requests during a write in flight become one later write, the newest replacing the older",
         [&](TestWorld& w, SaveManager& m, std::vector<Task<bool>>& t) {
             hearts(m, 1);
             t.push_back(m.SaveAsync());
             // This step starts the first write and leaves it in flight, which the assertion
             // confirms before the scenario goes on.
             w.Step();
             ASSERT_TRUE(m.AsyncWriteInFlight());
             hearts(m, 2);
             t.push_back(m.SaveAsync());
             // The request for 2 passes a frame while the first write is still out. The request
             // for 3 then takes its place, which makes two writes in all: 1, then 3.
             w.Step();
             hearts(m, 3);
             t.push_back(m.SaveAsync());
         },
         2, 0, 3},
        {"a blocking write during a write in flight wins and answers the waiting request",
         [&](TestWorld& w, SaveManager& m, std::vector<Task<bool>>& t) {
             hearts(m, 1);
             t.push_back(m.SaveAsync());
             w.Step();
             ASSERT_TRUE(m.AsyncWriteInFlight());
             hearts(m, 2);
             t.push_back(m.SaveAsync());
             hearts(m, 3);
             // The blocking write stores the newest state, 3, which covers the waiting request
             // too, and so that request's task is done as soon as Save returns. The earlier write
             // still in flight must not put 1 back over it.
             EXPECT_TRUE(m.Save());
             EXPECT_TRUE(t.back().IsDone());
         },
         1, 1, 3},
        {"quit writes a request still waiting for its turn",
         [&](TestWorld& w, SaveManager& m, std::vector<Task<bool>>& t) {
             hearts(m, 1);
             t.push_back(m.SaveAsync());
             w.Step();
             hearts(m, 4);
             t.push_back(m.SaveAsync());
             // Quitting cannot wait for later frames, so the pending state goes out as a blocking
             // write. That is why this row counts one of each kind.
             w.engine().Quit();
             EXPECT_TRUE(t.back().IsDone());
         },
         1, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        SaveManager* m = SaveManager::Instance();
        m->SetCurrentSaveData(SaveData());
        w.Step();
        std::vector<Task<bool>> tasks;
        // The lambdas in the table receive this row's own world and manager. The single step
        // before it gets the first frame out of the way, so the scenario starts between frames.
        c.play(w, *m, tasks);
        for (auto& t : tasks) {
            ASSERT_TRUE(SettleTask(w, t));
            // Every request reports success, also those that were merged into another write or had
            // nothing new to store.
            EXPECT_TRUE(t.Result());
        }
        // A stray late write would raise the counts checked next, so the world runs on for three
        // seconds first.
        w.RunFor(3);  // nothing more is written later
        EXPECT_EQ(m->asyncWritesStarted(), c.asyncWrites);
        EXPECT_EQ(m->blockingWrites(), c.blockingWrites);
        EXPECT_FALSE(m->AsyncWriteInFlight() || m->AsyncWritePending());
        EXPECT_EQ(FileJson(w)["playerData"]["heartCurrency"], c.heartsOnDisk);
    }
}

TEST(SaveManagerAsync, AtMostOneWriteAnIntervalWhateverTheRequests) {
    TestWorld w;
    SaveManager* m = SaveManager::Instance();
    m->SetCurrentSaveData(SaveData());
    w.Step();
    // A request every frame for ten seconds, each with a new state.
    for (int frame = 0; frame < 600; ++frame) {
        // The new value in each frame keeps the unchanged-state rule from hiding a write.
        m->GetCurrentSaveData()->playerData.heartCurrency = frame;
        m->SaveAsync();
        w.Step();
    }
    // Over ten seconds the two bounds guard opposite mistakes. More than 10 writes would mean that
    // the interval is ignored, and fewer than 5 that a steady stream of requests keeps pushing the
    // write back.
    EXPECT_GE(m->asyncWritesStarted(), 5);
    EXPECT_LE(m->asyncWritesStarted(), 10);
    // The last state may still be waiting for its interval. A blocking save stores it at once, so
    // the file ends with 599, the value of the last frame.
    m->Save();
    EXPECT_EQ(FileJson(w)["playerData"]["heartCurrency"], 599);
}

TEST(SaveManagerAsync, NothingToWriteIsAnsweredAtOnce) {
    TestWorld w;
    SaveManager* m = SaveManager::Instance();
    SaveEvents events(*m);
    Task<bool> none = m->SaveAsync();
    // The task is complete on return and its result is false, with no frame stepped and no write
    // event raised.
    ASSERT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Result());
    EXPECT_TRUE(events.writes.empty());

    // A request waiting when the save is deleted is dropped, not written back.
    m->SetCurrentSaveData(SaveData());
    Task<bool> dropped = m->SaveAsync();
    ASSERT_TRUE(m->DeleteSave());
    // Deletion answers the waiting request with false, so that nobody is left waiting for a task
    // that cannot finish.
    ASSERT_TRUE(dropped.IsDone());
    EXPECT_FALSE(dropped.Result());
    // Gives a forgotten write the time to show itself before the file is looked for.
    w.RunFor(2);
    EXPECT_FALSE(std::filesystem::exists(SaveFilePath(w)));
}

TEST(SaveManagerAsync, LoadReadsOnTheWorkerAndParsesOnTheMainThread) {
    TestWorld w;
    WriteBytes(SaveFilePath(w), R"({"petsData": [{"petId": "pet_004"}]})");
    SaveManager* m = SaveManager::Instance();
    SaveEvents events(*m);
    Task<SaveData*> load = m->LoadSaveAsync();
    // The call itself sets no current save. The result appears during the next step, on the main
    // thread.
    EXPECT_EQ(m->GetCurrentSaveData(), nullptr);
    w.Step();
    ASSERT_TRUE(load.IsDone());
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(load.Result(), m->GetCurrentSaveData());
    EXPECT_EQ(load.Result()->petsData.at(0).petId, "pet_004");
    EXPECT_EQ(events.loaded, 1);
    // The asynchronous load rebuilds the pet counter just as LoadSave does: the highest id is 4,
    // so the next is 5.
    EXPECT_EQ(SaveManager::PeekNextPetId(), 5);

    // Missing file: a default save, never none.
    std::filesystem::remove(SaveFilePath(w));
    Task<SaveData*> again = m->LoadSaveAsync();
    w.Step();
    ASSERT_TRUE(again.IsDone());
    ASSERT_NE(again.Result(), nullptr);
    EXPECT_TRUE(again.Result()->petsData.empty());
}

TEST(SaveManagerWrite, AWriteThatCannotGetTheFileFailsAndLeavesItAlone) {
    TestWorld w;
    SaveManager* m = SaveManager::Instance();
    // With no waiting time a held lock makes the write fail at once instead of delaying the test.
    m->lockWaitSeconds = 0;
    SaveEvents events(*m);
    m->SetCurrentSaveData(SaveData());
    ASSERT_TRUE(m->Save());
    const std::string before = ReadBytes(SaveFilePath(w));
    // Changed after the copy of the file was taken, so a write that slipped through would show up
    // as a difference in the bytes.
    m->GetCurrentSaveData()->playerData.heartCurrency = 50;
    {
        // The lock is held until the end of this block. The asynchronous request must settle
        // inside it, or it could find the file free and succeed.
        SaveFileLock other(SaveFilePath(w), 0);  // another writer holds the file
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(m->Save());
        Task<bool> later = m->SaveAsync();
        ASSERT_TRUE(SettleTask(w, later));
        EXPECT_FALSE(later.Result());
    }
    // Blocking and asynchronous failures are both announced, so listeners see one success followed
    // by two failures.
    EXPECT_EQ(events.writes, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(w.log().Count("保存存档失败: "), 2);
    EXPECT_EQ(ReadBytes(SaveFilePath(w)), before);

    EXPECT_TRUE(m->Save());  // free again: the whole current save is written
    EXPECT_EQ(FileJson(w)["playerData"]["heartCurrency"], 50);
}

TEST(SaveManagerWrite, AnUnwritablePathIsAFailedWrite) {
    TestWorld w;
    SaveManager* m = SaveManager::Instance();
    SaveEvents events(*m);
    // Makes the write fail without touching permissions, since a regular file cannot take the
    // place of a folder.
    std::filesystem::create_directory(SaveFilePath(w));  // a folder where the file belongs
    m->SetCurrentSaveData(SaveData());
    EXPECT_FALSE(m->Save());
    EXPECT_EQ(events.writes, std::vector<bool>{false});
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "保存存档失败: "));
}

TEST(SaveManagerDamage, AnUnreadableFileIsMovedAsideBeforeTheFirstWrite) {
    TestWorld w;
    // The beginning looks usable, but the text as a whole does not parse. Nothing is rescued from
    // it, so the hearts are 0 and not 40.
    const std::string bad = "{\"playerData\": {\"heartCurrency\": 40}, oops";
    WriteBytes(SaveFilePath(w), bad);
    SaveManager* m = SaveManager::Instance();
    SaveData& save = m->LoadSave();
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "加载存档失败: "));
    EXPECT_EQ(save.playerData.heartCurrency, 0);
    EXPECT_TRUE(m->HasDamagedFilePending());
    EXPECT_EQ(ReadBytes(SaveFilePath(w)), bad);  // loading alone never touches it

    // Two writes queued at once: only the damaged file is moved, never the first good one.
    Task<bool> a = m->SaveAsync();
    Task<bool> b = m->SaveAsync();
    // Request b was queued after a, so once b has settled the result of a can be read as well.
    ASSERT_TRUE(SettleTask(w, b));
    ASSERT_TRUE(a.Result() && b.Result());
    EXPECT_TRUE(m->Save());
    // The suffix is the date and time of the test clock, 2026-01-01 12:00:00, without separators
    // inside the two groups.
    const std::string kept = SaveFilePath(w) + ".damaged-20260101-120000";
    // Exactly one file was put aside, although a blocking save followed the queued ones. The later
    // write found a good file and had nothing to move.
    EXPECT_EQ(FilesStartingWith(w, "save.json.damaged-"), std::vector<std::string>{kept});
    EXPECT_EQ(ReadBytes(kept), bad);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, kept));
    EXPECT_TRUE(ParseJson(ReadBytes(SaveFilePath(w))).has_value());
    EXPECT_FALSE(m->HasDamagedFilePending());
}

TEST(SaveManagerDamage, ASecondDamageInTheSameSecondGetsItsOwnName) {
    TestWorld w;
    SaveManager* m = SaveManager::Instance();
    // The clock stands still between the rounds, so both damaged files ask for the same dated
    // name. The second has to take the suffix -2, or it would overwrite the first.
    for (const char* bad : {"first bad", "second bad"}) {
        WriteBytes(SaveFilePath(w), bad);
        m->LoadSave();
        ASSERT_TRUE(m->Save());
    }
    const std::string base = SaveFilePath(w) + ".damaged-20260101-120000";
    EXPECT_EQ(ReadBytes(base), "first bad");
    EXPECT_EQ(ReadBytes(base + "-2"), "second bad");
}

// Every kind of bad file: a clear log line, a running game on what could be read (or defaults), no crash,
// and the original bytes still on disk after the next write.
TEST(SaveManagerBadInput, EveryBadFileIsSurvivedAndKept) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* logFragment;
        int hearts;         // expected after the load
        int playerLevel;
        size_t pets;
        bool keptAside;     // false: read cleanly, the rewrite holds the same data
    };
    // Over nine million characters of padding around an otherwise valid record. Its 6 hearts are
    // not taken over, because the file is turned down for its size.
    const std::string big = R"({"playerData": {"heartCurrency": 6}, "pad": ")" + std::string(9 << 20, 'x') + "\"}";
    // Damage costs as little as possible: a bad field falls back to its default and its neighbours
    // survive. For example 4294967296 does not fit an int, so the hearts become 0 while
    // playerLevel 2 is kept. In the pet list the stray 7 still yields an entry, which makes two
    // pets. The row with the byte-order mark is the one that loses nothing, so its file is not put
    // aside.
    const Case cases[] = {
        {"empty", "", "加载存档失败: ", 0, 1, 0, true},
        {"blank", " \n\t ", "加载存档失败: ", 0, 1, 0, true},
        {"not json", "hello, world", "加载存档失败: ", 0, 1, 0, true},
        {"truncated", R"({"playerData": {"heartCurrency": 5)", "加载存档失败: ", 0, 1, 0, true},
        {"array root", "[1, 2, 3]", "存档数据解析失败，创建新存档", 0, 1, 0, true},
        {"number root", "42", "存档数据解析失败，创建新存档", 0, 1, 0, true},
        {"object for list", R"({"playerData": {"heartCurrency": 7}, "petsData": {"petId": "pet_001"}})", "petsData", 7,
         1, 0, true},
        {"list for object", R"({"playerData": [1, 2], "petsData": [{"petId": "pet_002"}]})", "playerData", 0, 1, 1, true},
        {"text for number", R"({"playerData": {"heartCurrency": "many", "playerLevel": 3}})",
         "playerData.heartCurrency", 0, 3, 0, true},
        {"beyond 32 bits", R"({"playerData": {"heartCurrency": 4294967296, "playerLevel": 2}})", "out of int range", 0, 2,
         0, true},
        {"wrong element", R"({"petsData": [7, {"petId": "pet_003", "energy": true}]})", "petsData[0]", 0, 1, 2, true},
        {"byte-order mark", "\xEF\xBB\xBF{\"playerData\": {\"heartCurrency\": 9}}", "字节顺序标记", 9, 1, 0, false},
        {"invalid utf-8", "{\"playerData\": {\"selectedLockScreenPetId\": \"\xFF\xFE\"}}", "UTF-8", 0, 1, 0, true},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "加载存档失败: ", 0, 1, 0, true},
        {"very large", big, "存档文件过大", 0, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        WriteBytes(SaveFilePath(w), c.bytes);
        SaveManager* m = SaveManager::Instance();
        // Called before the load, so the summary meets the raw bad bytes first and must neither
        // crash nor change what the load finds.
        m->GetSaveFileInfo();  // the summary survives it too
        SaveData& save = m->LoadSave();
        EXPECT_TRUE(w.log().Contains(c.logFragment));
        EXPECT_EQ(save.playerData.heartCurrency, c.hearts);
        EXPECT_EQ(save.playerData.playerLevel, c.playerLevel);
        EXPECT_EQ(save.petsData.size(), c.pets);
        // Even a partly readable file counts as damaged, because the next write would otherwise
        // lose what could not be read.
        EXPECT_EQ(m->HasDamagedFilePending(), c.keptAside);

        ASSERT_TRUE(m->Save());
        auto aside = FilesStartingWith(w, "save.json.damaged-");
        if (c.keptAside) {
            ASSERT_EQ(aside.size(), 1u);
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing both contents, which run
            // to megabytes for the largest row.
            EXPECT_TRUE(ReadBytes(aside[0]) == c.bytes);
        } else {
            EXPECT_TRUE(aside.empty());
        }
        // Reads the new file into a separate record, which shows that the file on disk is valid
        // again and holds the hearts the game continued with.
        SaveData reread;
        ASSERT_EQ(ParseSaveData(ReadBytes(SaveFilePath(w)), reread), SaveParse::Ok);
        EXPECT_EQ(reread.playerData.heartCurrency, c.hearts);
    }
}

}  // namespace
