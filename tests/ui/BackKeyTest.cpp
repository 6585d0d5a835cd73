// Back while a text field has the focus is the typing's, whichever of the field and the screen's back
// handler runs first in the frame.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "tests/platform/ui/UITestWorld.h"
#include "ui/BackKey.h"

namespace pomelu::test {
namespace {

struct BackHandler : Component {
    BackKey back;
    int backs = 0;
    bool fieldStillFocused = false;  // whether the field had not ended its edit yet when Back came
    void Update(float) override {
        Input& in = engine().Service<Input>();
        if (in.GetKeyDown("Escape") || in.GetKeyDown("AC Back"))
            fieldStillFocused = engine().Service<UIService>().focused() != nullptr;
        if (back.Pressed(engine())) ++backs;
    }
    void LateUpdate(float) override { back.NoteFrameEnd(engine()); }
};

TEST(BackKey, BackEndsTheTypingFirstWhicheverRunsFirst) {
    for (const char* key : {"Escape", "AC Back"})
        for (bool fieldFirst : {true, false}) {
            SCOPED_TRACE(std::string(key) + (fieldFirst ? ", field first" : ", handler first"));
            UIWorld u;
            auto* canvas = u.MakeCanvas();
            BackHandler* handler = fieldFirst ? nullptr : u.w.Create("Handler")->AddComponent<BackHandler>();
            GameObject* box = u.Element("Name", canvas, {0, 0}, {600, 120})->gameObject();
            box->AddComponent<Image>();  // what the tap lands on
            auto* field = box->AddComponent<InputField>();
            if (fieldFirst) handler = u.w.Create("Handler")->AddComponent<BackHandler>();
            u.w.Step();
            auto at = u.ui.ScreenPointOf("Canvas/Name");
            ASSERT_TRUE(at.has_value());
            u.Tap(*at);
            ASSERT_TRUE(field->isFocused());
            u.in.Text("团子");
            u.in.Composition("mi", 2);
            u.w.Step(0.016f, 2);

            u.in.Key(key);
            u.w.Step(0.016f, 2);
            EXPECT_EQ(handler->fieldStillFocused, !fieldFirst);  // both orders are really met
            EXPECT_EQ(handler->backs, 0);
            EXPECT_FALSE(field->isFocused());
            EXPECT_FALSE(u.in.textInputActive());
            EXPECT_EQ(u.in.compositionText(), "");
            EXPECT_EQ(field->text(), "团子");

            u.in.Key(key);
            u.w.Step(0.016f, 2);
            EXPECT_EQ(handler->backs, 1);  // nothing typed now: Back is the screen's
        }
}

}  // namespace
}  // namespace pomelu::test
