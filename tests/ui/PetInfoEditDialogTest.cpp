/*
 * Tests the dialog that edits a pet's name and introduction, together with the helpers that
 * measure and trim its texts. A DialogWorld opens the dialog on one pet and keeps what the confirm
 * callback receives, so a test can tell an accepted edit from a refused one: accepted texts arrive
 * in the callback and the dialog closes, refused ones leave a toast and the dialog open. Texts are
 * put in either directly or by simulated typing, and the two ways differ, because typing is held
 * to the field's limit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pets/PetController2D.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/ui/UIShellWorld.h"
#include "ui/PetInfoEditDialog.h"

namespace pomelu::test {
namespace {

// The room's interface with one pet and the authored edit dialog under the canvas.
struct DialogWorld : UIShellWorld {
    PetController2D* pet = nullptr;
    PetInfoEditDialog* dialog = nullptr;
    // Empty until the callback runs, which is how a refused confirm is recognised.
    std::optional<std::pair<std::string, std::string>> confirmed;
    int confirms = 0;

    DialogWorld() {
        GameObject* petObj = Instantiate(w.engine(), "Prefab/Pet/Pet_CatBrown");
        pet = petObj->GetComponent<PetController2D>();
        pet->SetPetDisplayName("小棕");
        pet->SetPetIntroduction("爱睡觉");
        GameObject* d = Instantiate(w.engine(), "UI/PetInfoEditDialog", &root->transform());
        // The tests look elements up by path, and those paths begin with this name.
        d->SetName("PetInfoEditDialog");
        dialog = d->GetComponent<PetInfoEditDialog>();
        // Gives the dialog a frame to start up; after it the dialog is hidden until opened.
        w.Step();
    }
    void Open() {
        // The callback holds this world by pointer, so the world must outlive any confirm.
        dialog->OpenDialog(pet, [this](const std::string& n, const std::string& i) {
            confirmed = {n, i};
            ++confirms;
        });
        // Long enough for the fade-in to finish; the opening test expects an alpha of 1
        // afterwards.
        w.RunFor(0.35);
    }
    // Types into a field the way a player does: tap it (which selects all), then the text.
    void Type(const std::string& field, const std::string& text) {
        Tap("PetInfoEditDialog/Card/" + field);
        in.Text(text);
        w.Step();
    }
    std::string ToastText() {
        auto* toasts = ToastManager::Instance();
        // Gives an empty string when there is no manager, no toast on show or no text element, so
        // comparing with a message also proves that a toast is visible.
        return toasts && toasts->isShowing() && toasts->toastText() ? toasts->toastText()->text : std::string();
    }
    bool Open_() const { return dialog->gameObject()->activeSelf(); }
};

TEST(PetInfoEditDialog, DisplayWidthCountsWideGlyphsTwice) {
    struct Case {
        const char* text;
        int width;
    };
    // Latin letters count 1 and ideographs and emoji 2: "小白Mimi" is 2 x 2 + 4 = 8, and "喵🐱" is 2 +
    // 2 = 4.
    for (const Case& c : {Case{"", 0}, Case{"Mimi", 4}, Case{"小白", 4}, Case{"小白Mimi", 8},
                          Case{"小白，你好", 10},  // full-width punctuation is as wide as an ideograph
                          Case{"喵🐱", 4}})
        EXPECT_EQ(PetTextDisplayWidth(c.text), c.width) << c.text;
    EXPECT_EQ(TrimWhiteSpace("  小白 \t"), "小白");
    // The ideographic space is trimmed at both ends as well, while the plain space inside the text
    // is kept.
    EXPECT_EQ(TrimWhiteSpace("\u3000小 白\u3000"), "小 白");
    EXPECT_EQ(TrimWhiteSpace("   "), "");
}

TEST(PetInfoEditDialog, OpensFilledFromThePet) {
    DialogWorld d;
    EXPECT_FALSE(d.Open_());  // hidden until opened
    d.Open();
    EXPECT_TRUE(d.Open_());
    EXPECT_EQ(d.Find("PetInfoEditDialog/Card/NameInput")->GetComponent<InputField>()->text(), "小棕");
    EXPECT_EQ(d.Find("PetInfoEditDialog/Card/IntroInput")->GetComponent<InputField>()->text(), "爱睡觉");
    EXPECT_FLOAT_EQ(d.dialog->gameObject()->GetComponent<CanvasGroup>()->alpha(), 1.0f);
    EXPECT_FALSE(d.dialog->HasUnsavedChanges());
    d.Type("NameInput", "团子");
    EXPECT_TRUE(d.dialog->HasUnsavedChanges());
}

TEST(PetInfoEditDialog, ConfirmChecksTheTextsInOrder) {
    const std::string six = "一二三四五六";
    const std::string twentySix = "一二三四五六七八九十一二三四五六七八九十一二三四五六";
    struct Case {
        const char* what;
        std::string name, intro;
        std::string toast;  // "" when accepted
        std::string acceptedName, acceptedIntro;
    };
    // The limits are widths of 10 for the name and 50 for the introduction, reported in
    // ideographs: eleven letters have width 11 and are shown as 5.5. The name is checked first, so
    // with both texts too long only the name's message appears. An empty introduction is allowed,
    // an empty name is not.
    const Case cases[] = {
        {"spaces around two ideographs", "  小白  ", "爱睡觉", "", "小白", "爱睡觉"},
        {"six ideographs", six, "", "宠物名字过长：6个汉字，最多5个（字母算半个）", "", ""},
        {"ten letters", "Abcdefghij", "", "", "Abcdefghij", ""},
        {"eleven letters", "Abcdefghijk", "", "宠物名字过长：5.5个汉字，最多5个（字母算半个）", "", ""},
        {"an empty name", "", "x", "宠物名字不能为空", "", ""},
        {"only spaces", "    ", "x", "宠物名字不能为空", "", ""},
        {"an empty introduction", "小白", "", "", "小白", ""},
        {"26 ideographs of introduction", "小白", twentySix, "宠物简介过长：26个汉字，最多25个（字母算半个）", "", ""},
        {"both too long", six, twentySix, "宠物名字过长：6个汉字，最多5个（字母算半个）", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogWorld d;
        d.Open();
        // Set directly rather than typed, so a text over the limit reaches the check made on
        // confirming.
        d.Find("PetInfoEditDialog/Card/NameInput")->GetComponent<InputField>()->SetText(c.name);
        d.Find("PetInfoEditDialog/Card/IntroInput")->GetComponent<InputField>()->SetText(c.intro);
        d.Tap("PetInfoEditDialog/Card/ConfirmButton");
        if (c.toast.empty()) {
            ASSERT_TRUE(d.confirmed.has_value());
            EXPECT_EQ(d.confirmed->first, c.acceptedName);
            EXPECT_EQ(d.confirmed->second, c.acceptedIntro);
            // The callback has already run by now; the dialog itself only disappears once its
            // closing time has passed.
            d.w.RunFor(0.3);
            EXPECT_FALSE(d.Open_());
        } else {
            EXPECT_FALSE(d.confirmed.has_value());
            EXPECT_EQ(d.ToastText(), c.toast);
            d.w.RunFor(0.3);
            // A refusal leaves the dialog open, checked after the same wait that would have closed
            // it.
            EXPECT_TRUE(d.Open_());
        }
    }
}

// What a player types or pastes: invisible controls are dropped from both texts, and width counts glyphs.
TEST(PetInfoEditDialog, TypedNamesLoseInvisibleControlsAndCountByGlyph) {
    // Four emoji held together by three zero-width joiners: one glyph, so it counts 2. The joiners
    // are invisible too but must survive, or the family would fall apart into four glyphs.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // Two regional indicators that form one flag, again a single glyph of width 2.
    const std::string flag = "\U0001F1E8\U0001F1F3";
    struct Case {
        const char* what;
        std::string name, intro;
        std::string toast;  // "" when accepted
        std::string acceptedName, acceptedIntro;
    };
    // Several names are exactly 10 wide: 糯米, the family and "abcd" give 4 + 2 + 4, the flag and
    // 糯米糯米 give 2 + 8. The combining accent adds nothing to its letter, so that name has ten
    // glyphs of width 1. In the last case 8 + 2 fills the field, and the "a" would make 11.
    const Case cases[] = {
        {"NEL", "糯\u0085米", "爱\u0085睡觉", "", "糯米", "爱睡觉"},
        {"right-to-left override", "\u202E糯米", "\u2067爱睡觉\u2069\u200F", "", "糯米", "爱睡觉"},
        {"only controls", "\u202E\u0085", "", "宠物名字不能为空", "", ""},
        {"ZWJ family", "糯米" + family + "abcd", family, "", "糯米" + family + "abcd", family},
        {"flag", flag + "糯米糯米", "", "", flag + "糯米糯米", "爱睡觉"},
        {"combining accent", "Ame\u0301lieabcd", "", "", "Ame\u0301lieabcd", "爱睡觉"},
        {"plain Chinese", "五个汉字呀", "", "", "五个汉字呀", "爱睡觉"},
        // The field keeps the limit while typing: the letter past it is not taken.
        {"one glyph too wide", "糯米糯米" + family + "a", "", "", "糯米糯米" + family, "爱睡觉"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogWorld d;
        d.Open();
        d.Type("NameInput", c.name);
        if (!c.intro.empty()) d.Type("IntroInput", c.intro);  // else the pet's own introduction stays
        d.Tap("PetInfoEditDialog/Card/ConfirmButton");
        if (c.toast.empty()) {
            ASSERT_TRUE(d.confirmed.has_value());
            EXPECT_EQ(d.confirmed->first, c.acceptedName);
            EXPECT_EQ(d.confirmed->second, c.acceptedIntro);
        } else {
            EXPECT_FALSE(d.confirmed.has_value());
            EXPECT_EQ(d.ToastText(), c.toast);
        }
    }
}

TEST(PetInfoEditDialog, TypingAndCancelling) {
    DialogWorld d;
    d.Open();
    d.Type("NameInput", "糯米");
    d.Tap("PetInfoEditDialog/Card/CancelButton");
    d.w.RunFor(0.3);
    EXPECT_FALSE(d.Open_());
    // Cancelling closes the dialog without running the callback.
    EXPECT_EQ(d.confirms, 0);
    EXPECT_EQ(d.pet->PetDisplayName(), "小棕");  // the dialog itself writes nothing

    d.Open();  // opened again: the pet's own texts, not what was typed before
    EXPECT_EQ(d.Find("PetInfoEditDialog/Card/NameInput")->GetComponent<InputField>()->text(), "小棕");
    d.Type("NameInput", "糯米");
    d.Tap("PetInfoEditDialog/Card/ConfirmButton");
    // The count also shows that the cancelled first round has not confirmed anything late.
    ASSERT_EQ(d.confirms, 1);
    EXPECT_EQ(d.confirmed->first, "糯米");
    // The introduction was not touched, but the callback still gets both texts.
    EXPECT_EQ(d.confirmed->second, "爱睡觉");
}

TEST(PetInfoEditDialog, OpeningWithoutAPetDoesNothing) {
    DialogWorld d;
    // Without a pet the call logs an error and leaves the dialog hidden.
    d.dialog->OpenDialog(nullptr, [](const std::string&, const std::string&) {});
    EXPECT_TRUE(d.w.log().Contains(LogLevel::Error, "PetInfoEditDialog: 宠物参数为空"));
    EXPECT_FALSE(d.Open_());
}

}  // namespace
}  // namespace pomelu::test
