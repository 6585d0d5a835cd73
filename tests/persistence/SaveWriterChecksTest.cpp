#include <gtest/gtest.h>

#include <fstream>

#include "persistence/SaveFile.h"
#include "tests/persistence/SaveTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;

namespace {

// The writer refuses what would replace the player's save with nothing, says why, and leaves the file
// as it was.
TEST(SaveWriterChecks, AnEmptyTextOrPathIsRefusedAndTheSaveKept) {
    test::TestWorld w;
    const std::string path = (w.dataDir() / "save.json").string();
    std::ofstream(path) << "{\"saveVersion\": 1}";
    const SaveWriteOutcome empty = WriteSaveFile(path, "", 0);
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(empty.error.empty());
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Check] the save writer is given the whole save text, never an empty one"));
    const SaveWriteOutcome noPath = WriteSaveFile("", "{}", 0);
    EXPECT_FALSE(noPath.ok);
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Check] the save writer needs the save file's path"));
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"saveVersion\": 1}");
    EXPECT_TRUE(WriteSaveFile(path, "{}", 0).ok);
}

}  // namespace
