// The program finds its authored data wherever the built tree is: a flag, the variable, or resources/
// beside the program or a folder above it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "app/lib/ResourcesDir.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace pomelu::test {
namespace {

// The Scenes subfolder is what lets a folder count as resources here; the "noscenes" tree is built
// without this helper for that reason.
void MakeResources(const fs::path& dir) { fs::create_directories(dir / "Scenes"); }

TEST(ResourcesDir, FlagThenVariableThenBesideTheProgram) {
    TestWorld w;
    const fs::path root = w.dataDir();
    MakeResources(root / "tree/resources");             // a checkout: tree/resources, tree/build/app/pomelu
    // No pomelu file is created in these trees: the cases pass only the path where the program
    // would stand.
    fs::create_directories(root / "tree/build/app");
    MakeResources(root / "flat/resources");             // an installed copy: the program beside resources/
    MakeResources(root / "other");
    fs::create_directories(root / "bare/bin");
    fs::create_directories(root / "noscenes/resources");  // a resources/ without scenes is not ours
    fs::create_directories(root / "noscenes/bin");
    // Kept in a named string because one case holds its c_str(), which must stay valid while the
    // cases run.
    const std::string other = (root / "other").string();
    // Both missing-folder cases place the program in flat/, which has good resources beside it, so
    // expecting "" shows that a wrong explicit choice is not replaced by the search.
    const struct {
        const char* what;
        std::string flag;
        const char* env;
        fs::path program;
        std::string found;  // "" when none
    } cases[] = {
        {"build tree inside a checkout", "", nullptr, root / "tree/build/app/pomelu", (root / "tree/resources").string()},
        {"beside the program", "", nullptr, root / "flat/pomelu", (root / "flat/resources").string()},
        {"the variable wins over the search", "", other.c_str(), root / "flat/pomelu", other},
        {"an empty variable is no choice", "", "", root / "flat/pomelu", (root / "flat/resources").string()},
        {"the flag wins over the variable", other, "/nowhere", root / "flat/pomelu", other},
        {"a missing flag folder is an error", (root / "missing").string(), nullptr, root / "flat/pomelu", ""},
        {"a missing variable folder is an error", "", "/nowhere/at/all", root / "flat/pomelu", ""},
        {"nothing around the program", "", nullptr, root / "bare/bin/pomelu", ""},
        {"a resources/ without scenes", "", nullptr, root / "noscenes/bin/pomelu", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(app::FindResourcesDir(c.flag, c.env, c.program, &error), c.found);
        // A result and an error message exclude each other: a found folder leaves `error` empty,
        // and "" must come with a message.
        EXPECT_EQ(error.empty(), !c.found.empty()) << error;
    }
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the built program in another folder, with the data beside it, runs without being told.
TEST(ResourcesDir, AMovedProgramRunsWithItsDataBesideIt) {
    TestWorld w;
    const fs::path moved = w.dataDir() / "moved";
    fs::create_directories(moved);
    fs::copy_file(POMELU_BINARY, moved / "pomelu");
    fs::create_directory_symlink(fs::path(POMELU_SOURCE_DIR) / "resources", moved / "resources");
    auto run = [&](const std::string& args) {
        // env -u drops any POMELU_RESOURCES inherited from the shell running the tests, which
        // could otherwise supply the folder. Each run truncates err.txt, so the checks see the
        // latest run's messages only.
        std::string cmd = "env -u POMELU_RESOURCES '" + (moved / "pomelu").string() + "' --headless --run-seconds 0.1 --data-dir '" +
                          (w.dataDir() / "d").string() + "' " + args + " 2>'" + (w.dataDir() / "err.txt").string() + "' >/dev/null";
        int status = std::system(cmd.c_str());
        // system() returns a wait status, not an exit code; -1 stands for an abnormal end and
        // matches neither 0 nor 1 expected below.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(""), 0) << ReadFile(w.dataDir() / "err.txt");
    // Exit code 0 alone is not enough: the run must also have written no "[E]" line.
    EXPECT_EQ(ReadFile(w.dataDir() / "err.txt").find("[E]"), std::string::npos) << ReadFile(w.dataDir() / "err.txt");

    // Removes the link itself, not the source tree's resources it points to, which the last run
    // still needs.
    fs::remove(moved / "resources");
    EXPECT_EQ(run(""), 1);
    // The failed run has to name the flag that would solve it, and the next run passes that flag
    // to the same moved program.
    EXPECT_NE(ReadFile(w.dataDir() / "err.txt").find("--resources"), std::string::npos);
    EXPECT_EQ(run("--resources '" + (fs::path(POMELU_SOURCE_DIR) / "resources").string() + "'"), 0)
        << ReadFile(w.dataDir() / "err.txt");
}

}  // namespace
}  // namespace pomelu::test
