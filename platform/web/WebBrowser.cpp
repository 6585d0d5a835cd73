/*
 * Opens web addresses in the desktop browser. OpenURL checks the address with IsOpenableUrl,
 * records it in opened_ and passes it to opener, which the constructor sets to SpawnXdgOpen unless
 * the engine is headless.
 */
#include "platform/web/WebBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/core/Engine.h"

extern char** environ;

namespace pomelu {

namespace {
bool SpawnXdgOpen(const std::string& url, std::string* error) {
    pid_t pid = 0;
    std::string program = "xdg-open";
    // argv needs writable strings, hence the copies. The address travels as one argument with no
    // shell between, so characters like & stay literal.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is used, not errno.
        if (error) *error = std::string("xdg-open: ") + std::strerror(rc);
        return false;
    }
    // xdg-open hands over to the browser and ends quickly; collect it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "xdg-open 未能打开地址";
        return false;
    }
    return true;
}
}  // namespace

WebBrowser::WebBrowser(Engine& engine) : engine_(engine) {
    if (!engine_.headless()) opener = SpawnXdgOpen;
}

bool WebBrowser::IsOpenableUrl(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    // Unsigned, so bytes above 0x7F pass; as negative chars they would count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return url.find("://") + 3 < url.size();
}

bool WebBrowser::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine_.log().Warning("[WebBrowser] 拒绝打开无效网址: " + url);
        return false;
    }
    opened_.push_back(url);
    // With no opener, the recorded address counts as success.
    if (!opener) {
        engine_.log().Info("[WebBrowser] 打开网址: " + url);
        return true;
    }
    std::string error;
    if (!opener(url, &error)) {
        engine_.log().Error("[WebBrowser] 无法打开网址 " + url + ": " + error);
        return false;
    }
    engine_.log().Info("[WebBrowser] 已在浏览器中打开: " + url);
    return true;
}

}  // namespace pomelu
