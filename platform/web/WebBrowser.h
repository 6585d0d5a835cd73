#pragma once
// Opening a web address in the system browser (engine service). Only http and https addresses without
// spaces or control characters are opened; the desktop hands them to xdg-open directly (no shell).
// Headless runs and tests open nothing: they keep the addresses in opened().
#include <functional>
#include <string>
#include <vector>

namespace pomelu {

class Engine;

class WebBrowser {
public:
    explicit WebBrowser(Engine& engine);

    // False (with a log line) when the address is refused or could not be handed over.
    bool OpenURL(const std::string& url);
    // Whether `url` is an address OpenURL accepts.
    static bool IsOpenableUrl(const std::string& url);

    // Replaces how addresses are opened (returns false with a reason on failure).
    std::function<bool(const std::string& url, std::string* error)> opener;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    Engine& engine_;
    std::vector<std::string> opened_;
};

}  // namespace pomelu
