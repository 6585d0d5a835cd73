#include <gtest/gtest.h>

#include "platform/sdl/SdlFonts.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestWorld.h"

namespace pomelu {
namespace {

TEST(TextMetricsTest, PreferredSizesAndWrappingUseTheRealFont) {
    test::UIWorld u;
    auto& fonts = u.w.engine().Service<FontLibrary>();
    fonts.SetMetrics(std::make_shared<SdlFonts>());
    ASSERT_FALSE(fonts.fontPath().empty()) << "the CJK font is installed on this machine";
    auto* canvas = u.MakeCanvas();
    auto* text = u.Element("T", canvas, {0, 0}, {1000, 100})->gameObject()->AddComponent<Text>();
    text->fontSize = 40;

    text->text = "中";
    float one = text->PreferredWidth();
    EXPECT_GT(one, 30);
    text->text = "中中中";
    EXPECT_NEAR(text->PreferredWidth(), 3 * one, 0.5f);
    text->text = "短\n长长长长";  // the widest line counts
    EXPECT_NEAR(text->PreferredWidth(), 4 * one, 0.5f);
    EXPECT_NEAR(text->PreferredHeight(), 2 * text->LineHeight(), 0.01f);

    // Chinese breaks between any characters; Latin words stay whole; a word longer than a line is cut.
    struct Case { std::string text; float width; std::vector<std::string> lines; };
    float w = fonts.LineWidth("hello ", 40);
    const Case cases[] = {
        {"中中中中中", one * 2.5f, {"中中", "中中", "中"}},
        {"hello world", w + 5, {"hello", "world"}},
        {"你好 world", fonts.LineWidth("你好 wor", 40), {"你好", "world"}},
        {"abcdefghij", fonts.LineWidth("abcde", 40) + 1, {"abcde", "fghij"}},
        {"中中", 10000, {"中中"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fonts.WrapLines(c.text, 40, c.width), c.lines);
    }
    text->text = "中中中中中";
    text->gameObject()->GetComponent<RectTransform>()->sizeDelta.x = one * 2.5f;
    EXPECT_NEAR(text->PreferredHeight(), 3 * text->LineHeight(), 0.01f);
    text->wrap = false;
    EXPECT_NEAR(text->PreferredHeight(), text->LineHeight(), 0.01f);
}

struct InputFieldTest : ::testing::Test {
    std::vector<std::string> changes, ends;  // outlive the world: its teardown still ends the edit
    test::UIWorld u;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;

    void SetUp() override {
        auto* canvas = u.MakeCanvas();
        auto* rt = u.Element("Name", canvas, {0, 0}, {600, 100});
        rt->gameObject()->AddComponent<Image>();
        field = rt->gameObject()->AddComponent<InputField>();
        shown = u.Element("Text", rt, {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
        hint = u.Element("Placeholder", rt, {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
        hint->text = "请输入名字";
        field->textComponent = shown->gameObject();
        field->placeholder = hint->gameObject();
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        u.w.Step();
    }
};

TEST_F(InputFieldTest, ClickFocusesAndSelectsAllThenTypingReplacesIt) {
    field->SetTextWithoutNotify("旧名字");
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    u.Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(u.in.textInputActive());
    EXPECT_TRUE(field->HasSelection());
    u.in.Text("小白");
    u.w.Step();
    EXPECT_EQ(field->text(), "小白");
    u.in.Key("Backspace");
    u.in.Text("黑");
    u.w.Step();
    EXPECT_EQ(field->text(), "小黑");
    u.in.Key("Left");
    u.in.Key("Backspace");
    u.w.Step();
    EXPECT_EQ(field->text(), "黑");
    EXPECT_EQ(changes, (std::vector<std::string>{"小白", "小黑", "黑"}));
    u.in.Key("Return");
    u.w.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(u.in.textInputActive());
    EXPECT_EQ(ends, std::vector<std::string>{"黑"});
    EXPECT_EQ(shown->text, "黑");
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilCommitted) {
    u.Tap({540, 960});
    u.in.Text("小");
    u.w.Step();
    u.in.Composition("bai", 3);
    u.w.Step();
    EXPECT_EQ(field->text(), "小");  // not part of the value yet
    EXPECT_EQ(field->DisplayText(), "小bai");
    EXPECT_TRUE(changes.size() == 1);
    u.in.Text("白");
    u.w.Step();
    EXPECT_EQ(field->text(), "小白");
    EXPECT_EQ(field->DisplayText(), "小白");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAndAClickElsewhereEndsTheEdit) {
    field->characterLimit = 4;
    u.Tap({540, 960});
    u.in.Text("一二三四五六");
    u.w.Step();
    EXPECT_EQ(field->text(), "一二三四");
    u.in.Text("七");  // full: ignored
    u.w.Step();
    EXPECT_EQ(field->text(), "一二三四");
    field->SetText("abcdefg");
    EXPECT_EQ(field->text(), "abcd");
    u.in.Key("A", /*ctrl=*/true);  // select all, then the typed text replaces it
    u.in.Text("x\ny");              // one line only
    u.w.Step();
    EXPECT_EQ(field->text(), "xy");
    u.Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"xy"});
    field->SetText("");
    u.w.Step();
    EXPECT_TRUE(hint->gameObject()->activeSelf());
}

}  // namespace
}  // namespace pomelu
