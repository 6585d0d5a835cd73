// Every game file reaches its name through the atomic write (or the Move helper beside it) in
// platform/io/Files.cpp: a rename anywhere else is a write that may skip the syncs. This scans the
// product folders' sources for one.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/io/TempFolder.h"

namespace pomelu {
namespace {

namespace fs = std::filesystem;

const char* const kProductFolders[] = {"account", "app",  "behaviour", "catalogue", "core",    "flow", "furniture",
                                       "persistence", "pets", "platform",  "tools",     "ui",      "widgets"};
constexpr const char* kTheOnePlace = "platform/io/Files.cpp";

// "folder/file.cpp:line" of every rename call outside the one place.
std::vector<std::string> RenamesOutsideFiles(const fs::path& root) {
    // rename(, ::rename(, std::rename(, renameat(, renameat2(, fs::rename( ...
    static const std::regex call(R"((^|[^A-Za-z0-9_])rename(at2?)?\s*\()");
    std::vector<std::string> found;
    for (const char* folder : kProductFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (rel == kTheOnePlace) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const auto comment = line.find("//");
                if (std::regex_search(comment == std::string::npos ? line : line.substr(0, comment), call))
                    found.push_back(rel + ":" + std::to_string(n));
            }
        }
    }
    return found;
}

TEST(OneRename, NoProductSourceRenamesOutsideTheAtomicWrite) {
    EXPECT_THAT(RenamesOutsideFiles(POMELU_SOURCE_DIR), ::testing::IsEmpty());
}

TEST(OneRename, TheScanFindsAPlantedRename) {
    test::TempFolder dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "widgets");
    fs::create_directories(root / "platform/io");
    std::ofstream(root / "widgets/Picture.cpp") << "void F() {\n  // rename( in a comment is fine\n"
                                                   "  std::rename(a, b);\n  Rename(a, b);\n}\n";
    std::ofstream(root / "platform/io/Files.cpp") << "int x = ::rename(a, b);\n";
    EXPECT_THAT(RenamesOutsideFiles(root), ::testing::ElementsAre("widgets/Picture.cpp:3"));
}

}  // namespace
}  // namespace pomelu
