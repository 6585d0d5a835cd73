/*
 * Checks how the data folder's path is picked from the two environment values and what
 * DefaultDataFolder then does on disk. The first test passes the values in directly. The other two
 * point XDG_DATA_HOME at a temporary folder through ScopedEnv, so the user's real data folder
 * stays out of the tests.
 */
#include "platform/io/DataFolder.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "tests/platform/io/TempFolder.h"

namespace pomelu {
namespace {

TEST(DataFolder, ResolvesFromXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data/Pomelu"},
        {"/xdg/data/", "/home/u", "/xdg/data/Pomelu"},
        {nullptr, "/home/u", "/home/u/.local/share/Pomelu"},
        {"", "/home/u", "/home/u/.local/share/Pomelu"},          // empty means unset
        {"relative/dir", "/home/u", "/home/u/.local/share/Pomelu"},  // relative is ignored
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveDataFolder(c.xdg, c.home), c.expected);
    // Without HOME the user's home still comes from the system, never a relative folder.
    EXPECT_EQ(ResolveDataFolder(nullptr, nullptr).front(), '/');
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, because the destructor needs it again; it must outlive
    // the object, as a string literal does.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate what getenv returned. old_ stays empty only
        // when the variable was unset, so the destructor can tell that from a variable set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, DefaultFolderIsCreated) {
    test::TempFolder tmp;
    ScopedEnv xdg("XDG_DATA_HOME", tmp / "share");
    // The starting text shows that success leaves the caller's error string alone.
    std::string error = "untouched";
    const std::string folder = DefaultDataFolder(&error);
    EXPECT_EQ(folder, tmp / "share/Pomelu");
    EXPECT_TRUE(IsDirectory(folder));
    EXPECT_EQ(error, "untouched");
}

TEST(DataFolder, UncreatableFolderReportsWhy) {
    test::TempFolder tmp;
    // A plain file named share makes share/Pomelu impossible to create; the path is still
    // returned, and the error has to contain it.
    ASSERT_TRUE(WriteAllText(tmp / "share", "a file, not a folder"));
    ScopedEnv xdg("XDG_DATA_HOME", tmp / "share");
    std::string error;
    EXPECT_EQ(DefaultDataFolder(&error), tmp / "share/Pomelu");
    EXPECT_NE(error.find(tmp / "share/Pomelu"), std::string::npos) << error;
}

}  // namespace
}  // namespace pomelu
