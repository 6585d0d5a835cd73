#pragma once
// What the input service asks of the platform beyond events: the text-input (IME) area and the
// clipboard. The defaults do nothing and keep the clipboard in memory (headless runs and tests).
#include <string>

#include "platform/core/Math.h"

namespace pomelu {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // An editor wants typed text; caretArea (window pixels) is where an IME may place its window.
    virtual void StartTextInput(Rect /*caretArea*/) {}
    virtual void StopTextInput() {}
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool HasText() const = 0;
    virtual std::string GetText() const = 0;  // UTF-8, "" when empty
    virtual void SetText(const std::string& utf8) = 0;
};

// A clipboard private to the running engine.
class MemoryClipboard final : public Clipboard {
public:
    bool HasText() const override { return !text_.empty(); }
    std::string GetText() const override { return text_; }
    void SetText(const std::string& utf8) override { text_ = utf8; }

private:
    std::string text_;
};

}  // namespace pomelu
