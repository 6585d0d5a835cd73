#include <gtest/gtest.h>

#include <optional>

#include "platform/render/DrawList.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderService.h"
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
        // Never one character alone on the last line: the line above gives one when it keeps two.
        {"今天天气很好了", one * 3.5f, {"今天天", "气很", "好了"}},
        {"小猫饿了。", one * 3.5f, {"小猫", "饿了。"}},
        {"中中中中中", one * 2.5f, {"中中", "中中", "中"}},  // two a line: none to spare
        // Closing punctuation never starts a line: it hangs past the edge with the character before it.
        {"你好，世界", one * 2.5f, {"你好，", "世界"}},
        {"它睡着了。」然后", one * 3.5f, {"它睡着", "了。」", "然后"}},
        // An opening bracket stays with what follows.
        {"喂一点（小鱼干）", one * 4.5f, {"喂一点", "（小鱼干）"}},
        {"Hi there, cat.", fonts.LineWidth("Hi there", 40) + 1, {"Hi there,", "cat."}},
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
        field->onValueChanged.Connect([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Connect([this](const std::string& s) { ends.push_back(s); });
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

// Names are limited the way the labels count them: a Chinese character is 2 wide, a letter 1, and the
// counter speaks in Chinese characters. What does not fit is not taken, and the counter turns red.
TEST_F(InputFieldTest, AWidthLimitIsKeptWhileTypingAndTheCounterCountsInTheLabelsUnit) {
    auto* counter = u.Element("Counter", field, {0, 80}, {200, 50})->gameObject()->AddComponent<Text>();
    const Color normal = counter->color;
    field->widthLimit = 10;
    field->widthPerUnit = 2;
    field->counter = counter->gameObject();
    u.Tap({540, 960});
    struct Step {
        const char* typed;  // typed or, with "^V", pasted
        const char* value;
        const char* counter;
        bool red;
    };
    u.in.clipboard().SetText("xyz");
    const Step steps[] = {
        {"小白ab", "小白ab", "3/5", false},
        {"猫猫猫", "小白ab猫猫", "5/5", true},      // the third does not fit
        {"^BS", "小白ab猫", "4/5", false},
        {"^V", "小白ab猫xy", "5/5", true},          // a paste is cut too
        {"^BS", "小白ab猫x", "4.5/5", false},
        {"猫", "小白ab猫x", "4.5/5", true},         // one letter's room holds no Chinese character
        {"^A一二三四五六", "一二三四五", "5/5", true},  // typing over a selection frees its room first
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.typed);
        std::string typed = st.typed;
        if (typed == "^BS") u.in.Key("Backspace");
        else if (typed == "^V") u.in.Key("V", /*ctrl=*/true);
        else if (typed.rfind("^A", 0) == 0) u.in.Key("A", true), u.in.Text(typed.substr(2));
        else u.in.Text(typed);
        u.w.Step();
        EXPECT_EQ(field->text(), st.value);
        EXPECT_EQ(counter->text, st.counter);
        EXPECT_EQ(counter->color != normal, st.red);
        u.w.RunFor(1.0);  // the red fades before the next step
    }
    EXPECT_EQ(counter->color, normal);
    EXPECT_EQ(InputField::InUnits(11, 2), "5.5");
    EXPECT_EQ(InputField::InUnits(7, 1), "7");
}

// What the field draws: the selection behind the value, the caret, and a value longer than the field
// scrolled so the caret shows, all cut to the field's rectangle.
TEST_F(InputFieldTest, SelectionCaretAndALongValueAreDrawnInsideTheField) {
    auto& render = u.w.engine().Service<RenderService>();
    auto& backend = dynamic_cast<HeadlessBackend&>(render.backend());
    backend.SetSize(1080, 1920);
    u.ui.AttachToRenderer();
    const Rect box{240, 910, 600, 100};  // the field, in window pixels (= output pixels here)
    field->SetTextWithoutNotify("这是一个很长很长很长很长很长很长的名字");  // 19 wide characters, 36 px each
    shown->fontSize = 36;
    struct Drawn {
        std::optional<Rect> clip, text, selection, caret;
    };
    auto draw = [&] {
        render.Render();
        Drawn d;
        std::optional<Rect> clip;
        for (const ScreenItem& it : backend.lastDrawList().screen) {
            if (it.kind == ScreenItem::Kind::Clip) clip = it.rect;
            if (it.kind == ScreenItem::Kind::Unclip) clip.reset();
            if (!clip || !(*clip == box)) continue;
            if (it.kind == ScreenItem::Kind::TextRun && it.text == field->text()) d.text = it.rect, d.clip = clip;
            if (it.kind == ScreenItem::Kind::Rect && it.color == shown->edit.selectionColor) d.selection = it.rect;
            if (it.kind == ScreenItem::Kind::Rect && it.color == shown->edit.caretColor) d.caret = it.rect;
        }
        return d;
    };
    auto inside = [&](const Rect& r) { return r.x >= box.x - 0.01f && r.x + r.w <= box.x + box.w + 0.01f; };

    Drawn before = draw();  // not focused: the start of the value shows, cut at the field's edge
    ASSERT_TRUE(before.text);
    EXPECT_FLOAT_EQ(before.text->x, box.x);
    EXPECT_GT(before.text->w, box.w);
    EXPECT_FALSE(before.selection);
    EXPECT_FALSE(before.caret);

    u.Tap({540, 960});  // focus: everything selected, highlighted
    Drawn all = draw();
    ASSERT_TRUE(all.selection);
    EXPECT_FALSE(all.caret);

    u.in.Key("End");  // the caret at the end: the value scrolls left so the caret shows at the right edge
    u.w.RunFor(1.0);
    Drawn end = draw();
    ASSERT_TRUE(end.text && end.caret);
    EXPECT_FALSE(end.selection);
    EXPECT_LT(end.text->x, box.x);
    EXPECT_TRUE(inside(*end.caret));
    EXPECT_NEAR(end.caret->x + end.caret->w, box.x + box.w, 4.0f);

    u.in.Key("Home");  // and back
    u.w.RunFor(1.0);
    Drawn home = draw();
    ASSERT_TRUE(home.text && home.caret);
    EXPECT_FLOAT_EQ(home.text->x, box.x);
    EXPECT_TRUE(inside(*home.caret));

    // A click in the focused field puts the caret under the pointer: three characters in.
    u.Tap({box.x + 36 * 3 + 4, 960});
    EXPECT_EQ(field->caret(), 3);
    EXPECT_FALSE(field->HasSelection());
}

// A field of several lines wraps its value in the box, and a click on the second line puts the caret there.
TEST_F(InputFieldTest, AClickInAWrappedFieldPutsTheCaretOnTheLineUnderThePointer) {
    field->multiLine = true;
    shown->fontSize = 40;  // no font installed here: a Chinese character is 40 wide, 15 to a 600 line
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "字";
    field->SetTextWithoutNotify(thirty);
    u.Tap({540, 960});  // focus (selects all)
    ASSERT_TRUE(field->isFocused());
    const float lineH = shown->LineHeight(), top = 910 + (100 - 2 * lineH) / 2;
    u.Tap({240 + 2 * 40 + 4, top + lineH * 1.5f});
    EXPECT_EQ(field->caret(), 15 + 2);
    u.Tap({240 + 5 * 40 + 4, top + lineH * 0.5f});
    EXPECT_EQ(field->caret(), 5);
}

}  // namespace
}  // namespace pomelu
