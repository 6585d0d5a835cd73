/*
 * Covers how pictures and shaders are found by name. The SpriteArt tests feed JSON text straight
 * to the parser, while the SpriteLibraryFiles tests run an engine over a temporary resources
 * folder and watch its log for warnings. The last test uses a ShaderLibrary alone and checks
 * materials made from its shaders. Lookups that fail give null, and the tests pin down when they
 * also warn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/render/ShaderLibrary.h"
#include "platform/render/SpriteLibrary.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

// Used both as parser input and as file contents below, so a width of 3 marks this picture
// wherever it was loaded from.
const char* kArt = R"({"palette": {"a": "#FF000080", "b": "#00FF00", ".": "transparent"},
                       "rows": ["a.b", "bba"], "pivot": [0.5, 0], "ppu": 8})";

TEST(SpriteArt, ParsesPaletteRowsPivotAndPpu) {
    std::string error;
    auto s = SpriteLibrary::ParseArt("x", kArt, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->width, 3);
    EXPECT_EQ(s->height, 2);
    EXPECT_EQ(s->pivot, Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 8);
    // An eight-digit colour ends in alpha: 0x80 is 128.
    EXPECT_EQ(s->PixelAt(0, 0), Color::Bytes(255, 0, 0, 128));  // top-left is the first row's first cell
    EXPECT_EQ(s->PixelAt(1, 0), Color::Clear());
    EXPECT_EQ(s->PixelAt(2, 1), Color::Bytes(255, 0, 0, 128));
    EXPECT_EQ(s->PixelAt(0, 1), Color::Bytes(0, 255, 0, 255));  // #RRGGBB is opaque

    // Pivot and ppu may be left out, and so may the error pointer.
    auto defaults = SpriteLibrary::ParseArt("d", R"({"palette": {"a": "#000000FF"}, "rows": ["a"]})");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->pivot, Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(defaults->pixelsPerUnit, 16);
}

TEST(SpriteArt, RejectsMalformedArtWithAReason) {
    struct Case { const char* json; const char* reason; };
    // The reason is a piece of text the error must contain. Row numbers count from 0, so "row 1"
    // is the second row, the one of a different length. The "ab" case also uses an undefined cell
    // 'a', yet the palette key is what gets reported, so the palette is checked before the cells.
    const Case cases[] = {
        {"not json", "JSON"},
        {R"({"rows": ["a"]})", "palette"},
        {R"({"palette": {"a": "#000"}, "rows": ["a"]})", "colour"},
        {R"({"palette": {"a": "#GG0000"}, "rows": ["a"]})", "colour"},
        {R"({"palette": {"ab": "#000000"}, "rows": ["a"]})", "one character"},
        {R"({"palette": {"a": "#000000"}, "rows": []})", "rows"},
        {R"({"palette": {"a": "#000000"}, "rows": ["aa", "a"]})", "row 1"},
        {R"({"palette": {"a": "#000000"}, "rows": ["ax"]})", "'x'"},
        {R"({"palette": {"a": "#000000"}, "rows": ["a"], "ppu": 0})", "ppu"},
        {R"({"palette": {"a": "#000000"}, "rows": ["a"], "pivot": [1]})", "pivot"},
    };
    for (const Case& c : cases) {
        // A fresh string per case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(SpriteLibrary::ParseArt("x", c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}

class SpriteLibraryFiles : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's folders.
    SpriteLibraryFiles() : root_(std::filesystem::temp_directory_path() / ("pomelu-art-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "Art/Pets");
        std::ofstream(root_ / "Art/Pets/cat.json") << kArt;
        // Valid JSON whose only cell is missing from the palette, so the file is found but its art
        // is rejected.
        std::ofstream(root_ / "Art/broken.json") << R"({"palette": {}, "rows": ["z"]})";
        // Valid art placed beside the Art folder: if "../secret" gives nothing, the name was
        // refused, not the contents.
        std::ofstream(root_ / "secret.json") << kArt;
        EngineOptions opts;
        opts.resourcesDir = root_.string();
        engine_ = std::make_unique<Engine>(opts);
        // The sink joins after the engine is built, so messages from its construction are not
        // captured.
        engine_->log().AddSink(capture_);
    }
    ~SpriteLibraryFiles() override {
        // The engine goes first, so nothing in it can still be using the folder when it is
        // deleted.
        engine_.reset();
        std::filesystem::remove_all(root_);
    }
    SpriteLibrary& lib() { return engine_->Service<SpriteLibrary>(); }

    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
};

TEST_F(SpriteLibraryFiles, LoadsArtOnFirstGetAndKeepsIt) {
    auto cat = lib().Get("Pets/cat");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->name, "Pets/cat");
    EXPECT_EQ(cat->width, 3);
    // With the file gone, the second Get can only succeed from memory.
    std::filesystem::remove(root_ / "Art/Pets/cat.json");
    EXPECT_EQ(lib().Get("Pets/cat"), cat);  // cached, same picture
    EXPECT_TRUE(capture_->entries.empty());
}

TEST_F(SpriteLibraryFiles, MissingBrokenOrEscapingNamesGiveNoneAndOneWarningEach) {
    for (const char* name : {"nope", "broken", "../secret", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        // Entries from the previous name are dropped, so the count below belongs to this name
        // alone.
        capture_->Clear();
        EXPECT_FALSE(lib().Has(name));
        EXPECT_EQ(capture_->entries.size(), 0u);  // Has never warns
        EXPECT_EQ(lib().Get(name), nullptr);
        // The second Get gives null again but adds no entry, so a failed name is remembered as
        // well.
        EXPECT_EQ(lib().Get(name), nullptr);
        ASSERT_EQ(capture_->entries.size(), 1u);
        EXPECT_EQ(capture_->entries[0].level, LogLevel::Warning);
    }
    // A later registration fills the name.
    lib().Register("nope", Sprite::Solid("", 2, 2, Color::White()));
    // Registering replaces the remembered miss, and the stored sprite carries the name it was
    // registered under.
    ASSERT_TRUE(lib().Get("nope"));
    EXPECT_EQ(lib().Get("nope")->name, "nope");
}

TEST(ShaderLibraryTest, BuiltInsMaterialsAndRemoval) {
    ShaderLibrary shaders;
    auto outline = shaders.Find("Custom/PixelPerfectOutline");
    ASSERT_TRUE(outline);
    ASSERT_TRUE(shaders.Find("Sprites/Default"));
    EXPECT_EQ(shaders.Find("Nope"), nullptr);

    Material m(outline);
    EXPECT_EQ(m.name(), "Custom/PixelPerfectOutline");
    for (const char* p : {"_OutlineColor", "_OutlineSize", "_AlphaCutoff", "_IsSelected"}) EXPECT_TRUE(m.HasProperty(p)) << p;
    EXPECT_FALSE(m.HasProperty("_MainTex"));
    EXPECT_EQ(outline->FindProperty("_OutlineColor")->type, ShaderPropertyType::Color);
    EXPECT_FLOAT_EQ(m.GetFloat("_IsSelected"), 0);
    m.SetFloat("_IsSelected", 1);
    m.SetColor("_OutlineColor", {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(m.GetFloat("_IsSelected"), 1);
    EXPECT_EQ(m.GetColor("_OutlineColor"), Color(0, 0, 1, 1));
    // Setting a property the shader does not declare adds it to the material.
    m.SetFloat("_Extra", 2);
    EXPECT_TRUE(m.HasProperty("_Extra"));

    // Both calls must return the same shared material, not equal copies.
    EXPECT_EQ(shaders.DefaultMaterial(), shaders.DefaultMaterial());
    shaders.Remove("Custom/PixelPerfectOutline");
    EXPECT_EQ(shaders.Find("Custom/PixelPerfectOutline"), nullptr);
    EXPECT_EQ(outline->name(), "Custom/PixelPerfectOutline");  // existing holders keep it
}

}  // namespace
}  // namespace pomelu
