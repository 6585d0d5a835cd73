#pragma once
// The runtime off Android: there is no activity, no class and no object, so every call fails.
#include "platform/android/AndroidRuntime.h"

namespace pomelu {

class NoAndroidRuntime final : public AndroidRuntime {
public:
    bool IsAndroid() const override { return false; }
    JavaObject PlayerClass() override { Fail(); }
    JavaObject CurrentActivity() override { Fail(); }
    JavaObject NewObject(std::string_view, const std::vector<JavaValue>&) override { Fail(); }
    JavaValue CallStatic(std::string_view, std::string_view, const std::vector<JavaValue>&) override { Fail(); }

    static constexpr const char* MESSAGE = "当前平台不是Android，无法调用Java";

private:
    [[noreturn]] static void Fail() { throw JavaException(MESSAGE); }
};

}  // namespace pomelu
