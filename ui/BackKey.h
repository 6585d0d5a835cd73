#pragma once
// Back (Esc, or the phone's back) as a screen's back handler takes it. While a text field is being typed
// in, Back belongs to the typing: it ends the edit (the keyboard goes down, an unfinished composition is
// dropped, the typed text stays) and closes nothing; the next Back is the screen's. The field may end its
// own edit on the key before the handler's update runs, so whether one had the focus is also noted at the
// end of each frame.
namespace pomelu {

class Engine;

class BackKey {
public:
    // True when Back was pressed this frame and was not spent on ending the typing.
    bool Pressed(Engine& engine);
    // Call from the handler's LateUpdate.
    void NoteFrameEnd(Engine& engine);

private:
    bool typingAtFrameEnd_ = false;
};

}  // namespace pomelu
