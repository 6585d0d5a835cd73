/*
 * Checks loading resource files by a path relative to one folder, given without its extension. The
 * fixture runs an engine over an empty temporary folder; tests write files there, ask the
 * Resources service for them and look at the captured log. Three failures are told apart: a
 * missing file stays quiet, a file that does not parse logs an error, and a path that is malformed
 * or leads outside the folder logs a warning.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/data/Resources.h"

using namespace pomelu;
namespace fs = std::filesystem;

namespace {

// An engine whose resources live in a fresh temporary folder.
struct ResourcesTest : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();

    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the counter does
        // the same for tests within one program.
        static std::atomic<int> n{0};
        dir = fs::temp_directory_path() / ("pomelu-res-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // An earlier process with the same id may have left files here, which would make a missing
        // resource seem present.
        fs::remove_all(dir);
        fs::create_directories(dir);
        EngineOptions opts;
        opts.resourcesDir = dir.string();
        engine = std::make_unique<Engine>(opts);
        engine->log().AddSink(log);
    }
    void TearDown() override {
        // The engine goes before the folder, so nothing in it can still be using files that are
        // being deleted.
        engine.reset();
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // Binary mode keeps line ends as given. The stream is a temporary that closes at the end
        // of this statement, so the text is written out before the next load.
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    Resources& res() { return engine->Service<Resources>(); }
};

TEST_F(ResourcesTest, LoadsJsonByPathAndCachesIt) {
    Write("Data/PetDatabase.json", R"({"pets": [{"petId": "cat_01"}]})");
    auto j = res().Load("Data/PetDatabase");
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["pets"][0]["petId"], "cat_01");
    EXPECT_TRUE(res().Exists("Data/PetDatabase"));

    // The file now has no pets, but the cached copy still answers with one until ClearCache makes
    // the next load read the file again.
    Write("Data/PetDatabase.json", R"({"pets": []})");
    EXPECT_EQ((*res().Load("Data/PetDatabase"))["pets"].size(), 1u);  // cached
    res().ClearCache();
    EXPECT_EQ((*res().Load("Data/PetDatabase"))["pets"].size(), 0u);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(ResourcesTest, LoadsTextWithAnyExtension) {
    Write("Art/Cat.txt", "行1\nrow 2\n");
    EXPECT_EQ(res().LoadText("Art/Cat", ".txt"), "行1\nrow 2\n");
    EXPECT_TRUE(res().Exists("Art/Cat", ".txt"));
    // Without a second argument the JSON extension is assumed, so the text file does not count.
    EXPECT_FALSE(res().Exists("Art/Cat"));
    EXPECT_FALSE(res().LoadText("Art/Cat", ".png"));
}

TEST_F(ResourcesTest, MissingIsQuietAndBrokenIsAnError) {
    fs::create_directories(dir / "Folder.json");  // a directory is not a resource
    for (const char* path : {"Nothing", "Data/Nothing", "Folder"}) {
        EXPECT_FALSE(res().Load(path)) << path;
        EXPECT_FALSE(res().Exists(path)) << path;
    }
    EXPECT_TRUE(log->entries.empty());

    Write("Bad.json", R"({"a": 1,)");
    EXPECT_FALSE(res().Load("Bad"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[Resources] JSON 解析失败: Bad"));
    // An empty file exists but holds no JSON value, so it is an error and not a quiet miss.
    Write("Empty.json", "");
    EXPECT_FALSE(res().Load("Empty"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[Resources] JSON 解析失败: Empty"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheResourcesFolder) {
    Write("Inside.json", "{}");
    // A real file beside the folder. The first three paths below lead to it, so they fail because
    // of where they point and not because nothing is there.
    fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside.json");
    std::ofstream(outside) << "{}";
    std::string escape = "../" + dir.filename().string() + "-outside";
    // The absolute path loses its last five characters, the .json that loading adds again. The
    // path starting with Sub goes down one level and up two, so it ends outside although it begins
    // inside.
    for (const std::string& path : {escape, std::string("Sub/../../") + dir.filename().string() + "-outside",
                                   outside.string().substr(0, outside.string().size() - 5), std::string("a\\b"),
                                   std::string("C:/x"), std::string(""), std::string("Data/.."),
                                   std::string("a\nb")}) {
        // Cleared for each path, so a warning about an earlier one cannot satisfy the check below.
        log->Clear();
        EXPECT_FALSE(res().Load(path)) << path;
        EXPECT_FALSE(res().Exists(path)) << path;
        EXPECT_FALSE(res().LoadText(path, ".json")) << path;
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "[Resources] 不安全的资源路径")) << path;
    }
    EXPECT_FALSE(res().LoadText("Inside", "/../x.json"));
    // Dots inside names are fine.
    Write("Sub/a..b.json", "{}");
    EXPECT_TRUE(res().Load("Sub/a..b"));
    EXPECT_TRUE(res().Load("./Inside"));
    fs::remove(outside);
}

}  // namespace
