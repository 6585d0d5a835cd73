/*
 * Gives a Back press either to the screen or to the text field being typed in.
 */
#include "ui/BackKey.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIService.h"

namespace pomelu {

bool BackKey::Pressed(Engine& engine) {
    Input& input = engine.Service<Input>();
    if (!input.GetKeyDown("Escape") && !input.GetKeyDown("AC Back")) return false;
    UIService& ui = engine.Service<UIService>();
    if (!typingAtFrameEnd_ && !ui.focused()) return true;
    // With no focused field left, its edit ended earlier this frame; the press still counts as
    // spent.
    if (InputField* field = ui.focused()) field->EndEdit();
    return false;
}

void BackKey::NoteFrameEnd(Engine& engine) { typingAtFrameEnd_ = engine.Service<UIService>().focused() != nullptr; }

}  // namespace pomelu
