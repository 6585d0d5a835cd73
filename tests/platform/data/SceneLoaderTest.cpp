/*
 * Checks that scene files turn into live objects. The fixture points an engine at the test
 * resources, registers Probe and installs the loader; a scene loaded by name is there after the
 * next Step, when the tests inspect its objects, the wake journal and the captured log. One test
 * passes inline JSON straight to BuildSceneObjects to cover a missing object list and a bad entry.
 */
#include <gtest/gtest.h>

#include "platform/data/SceneLoader.h"
#include "tests/platform/data/Probe.h"

using namespace pomelu;
using pomelu::test::Probe;
using pomelu::test::ProbeJournal;

namespace {

std::string TestResources() {
    // The environment variable wins over the path fixed at compile time, so the tests can also run
    // away from the source tree.
    if (const char* env = std::getenv("POMELU_RESOURCES")) return std::string(env) + "/Test";
    return std::string(POMELU_SOURCE_DIR) + "/resources/Test";
}

// An engine reading scenes from resources/Test/Scenes, with the loader installed.
struct SceneLoaderTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    void SetUp() override {
        EngineOptions opts;
        opts.resourcesDir = TestResources();
        engine = std::make_unique<Engine>(opts);
        engine->log().AddSink(log);
        pomelu::test::RegisterProbe(*engine);
        InstallSceneLoader(*engine);
    }
};

TEST_F(SceneLoaderTest, BuildsTheSceneFromItsFile) {
    engine->scenes().LoadScene("Yard");
    engine->Step(1.0f / 60);
    // Fetched after the step, because the load replaces the scene that was active before it.
    Scene& scene = engine->scenes().ActiveScene();
    EXPECT_EQ(scene.name(), "Yard");
    auto roots = scene.RootObjects();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Manager");
    EXPECT_EQ(roots[1]->name(), "Bowl");  // a template instance keeps its own name in a scene
    EXPECT_EQ(roots[2]->name(), "Kennel");
    EXPECT_EQ(roots[1]->transform().localPosition(), (Vec3{3, 0, 0}));
    EXPECT_EQ(scene.FindWithTag("Bed"), roots[2]);

    // The manager's reference points at an object built after it, and was set before it woke.
    auto* door = roots[2]->transform().Find("Door")->gameObject();
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->target.get(), door);
    // Each line was recorded as the object woke, so Door in the first one shows that the reference
    // was already resolved by then.
    EXPECT_EQ(engine->Service<ProbeJournal>().awakes,
              (std::vector<std::string>{"Manager:manager:target=Door", "Bowl:bowl:target=Food"}));
    EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
}

TEST_F(SceneLoaderTest, UnknownSceneIsReported) {
    engine->scenes().LoadScene("Nowhere");
    engine->Step(1.0f / 60);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[SceneManager] 场景不存在: Nowhere"));
}

TEST_F(SceneLoaderTest, SceneWithoutObjectListFails) {
    Scene& scene = engine->scenes().ActiveScene();
    // The list has the wrong type, is absent, or the whole text is not an object; all three must
    // give the same error.
    for (const char* text : {R"({"objects": {}})", R"({})", R"([])"}) {
        log->Clear();
        EXPECT_FALSE(BuildSceneObjects(scene, *ParseJson(text), "Scenes/Bad")) << text;
        EXPECT_TRUE(log->Contains(LogLevel::Error, "[SceneLoader] 场景文件缺少 objects 列表: Scenes/Bad")) << text;
    }
    // The stray 3 describes no object. It is passed over and the build still succeeds, which
    // leaves Lone as the only root.
    EXPECT_TRUE(BuildSceneObjects(scene, *ParseJson(R"({"objects": [{"name": "Lone"}, 3]})"), "Scenes/Mixed"));
    ASSERT_EQ(scene.RootObjects().size(), 1u);
    // The JSON gives no active state, and an object without one starts active.
    EXPECT_TRUE(scene.RootObjects()[0]->activeSelf());
}

}  // namespace
