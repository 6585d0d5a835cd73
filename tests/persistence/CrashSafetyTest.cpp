#include <gtest/gtest.h>

#include <random>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "tests/persistence/SaveTestSupport.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

// A full save whose every pet carries `mark`, so the two texts differ throughout.
std::string FullSaveText(const std::string& mark) {
    SaveData save;
    for (int i = 0; i < 4; ++i) {
        PetSaveData pet("Pet_CatWhite");
        pet.displayName = mark + std::to_string(i);
        pet.introduction = std::string(2000, mark[0]);
        save.petsData.push_back(pet);
    }
    for (int i = 0; i < 10; ++i) save.worldData.foods.emplace_back("furniture_" + std::to_string(i), mark, "Bowl", false,
                                                                   Vec3(float(i), 1, 0), 3, 25);
    return SaveDataToText(save);
}

// A child process rewrites the save with two alternating texts until it is killed at a random moment;
// each time the file on disk must be one of the two texts, complete.
TEST(SaveCrashSafety, KillingAWriterAtAnyMomentLeavesACompleteSave) {
    TestWorld w;
    const std::string path = SaveFilePath(w);
    const std::string a = FullSaveText("A"), b = FullSaveText("B");
    ASSERT_TRUE(WriteSaveFile(path, a, 0).ok);

    std::mt19937 gen(1234);
    std::uniform_int_distribution<int> pauseMicros(0, 20000);
    constexpr int kKills = 30;
    for (int round = 0; round < kKills; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned n = 0;; ++n) WriteSaveFile(path, n % 2 ? a : b, 1.0);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(pauseMicros(gen)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string now = ReadBytes(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        SaveData read;
        ASSERT_EQ(ParseSaveData(now, read), SaveParse::Ok);
        ASSERT_EQ(read.petsData.size(), 4u);
    }
    // A killed writer's lock goes with it: the next write gets the file at once.
    EXPECT_TRUE(WriteSaveFile(path, a, 0).ok);
}

}  // namespace
