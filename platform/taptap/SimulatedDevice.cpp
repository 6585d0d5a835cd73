/*
 * Keeps the simulated device's privacy consent in a JSON preference file and asks the player for
 * it with a dialog. ReadAccepted reports the stored answer at once and, when it is no, opens the
 * dialog without waiting for it; the caller learns of a later yes by reading again. Accept writes
 * the file and closes the dialog, while Decline stores nothing and asks the engine to quit.
 * dialogShown_ limits the automatic dialog to one per object.
 */
#include "platform/taptap/SimulatedDevice.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Files.h"
#include "platform/taptap/SmallFile.h"
#include "platform/taptap/SimScreenKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIService.h"

namespace pomelu {

using namespace sim_ui;

SimulatedDeviceConsent::SimulatedDeviceConsent(Engine& engine, std::string prefsPath)
    : engine_(engine), path_(prefsPath.empty() ? PrefsPath(engine.dataDir()) : std::move(prefsPath)) {}

std::string SimulatedDeviceConsent::PrefsPath(const std::string& dataDir) {
    return JoinPath(dataDir, "device", "shared_prefs", std::string(PREFS_FILE) + ".json");
}

bool SimulatedDeviceConsent::ReadAccepted() {
    const std::string& path = path_;
    bool accepted = false;
    if (Exists(path)) {
        auto read = ReadSmallFile(path);
        if (!read) throw std::runtime_error(read.error);
        // Parsing without exceptions gives a discarded value for bad text, which then fails the
        // object check and is reported as a damaged file. That throw comes before PromptOnce, so
        // damage does not open the dialog.
        auto doc = nlohmann::json::parse(read.value, nullptr, false);
        if (!doc.is_object()) throw std::runtime_error("偏好文件已损坏: " + path);
        auto it = doc.find(ACCEPTED_KEY);
        // A missing key or a value that is not a boolean counts as not accepted.
        accepted = it != doc.end() && it->is_boolean() && it->get<bool>();
    }
    if (!accepted) PromptOnce();
    return accepted;
}

void SimulatedDeviceConsent::Accept() {
    const std::string& path = path_;
    nlohmann::json doc = nlohmann::json::object();
    // Other preferences in the file are carried over. A file that cannot be read or parsed is
    // replaced by one holding just this key.
    if (auto read = ReadSmallFile(path); read) {
        auto old = nlohmann::json::parse(read.value, nullptr, false);
        if (old.is_object()) doc = old;
    }
    doc[ACCEPTED_KEY] = true;
    EnsureDirectory(ParentPath(path));
    if (auto st = WriteAllTextAtomic(path, doc.dump(2)); !st) engine_.log().Error("[Device] 无法保存隐私协议记录: " + st.error);
    else engine_.log().Info("[Device] 用户已同意隐私协议");
    if (GameObject* g = engine_.Service<UIService>().FindByPath(SCREEN_NAME)) Destroy(g);
}

void SimulatedDeviceConsent::Decline() {
    engine_.log().Info("[Device] 用户不同意隐私协议，应用退出");
    // With no answer written, the next run finds no consent and asks again.
    if (GameObject* g = engine_.Service<UIService>().FindByPath(SCREEN_NAME)) Destroy(g);
    engine_.RequestQuit();
}

bool SimulatedDeviceConsent::IsDialogShowing() const {
    GameObject* g = engine_.Service<UIService>().FindByPath(SCREEN_NAME);
    return g && !g->IsDestroying() && g->activeInHierarchy();
}

void SimulatedDeviceConsent::PromptOnce() {
    if (dialogShown_) return;
    // Set before building, and not reset by Accept or Decline, so repeated reads in this run do
    // not stack dialogs.
    dialogShown_ = true;
    GameObject* root = ScreenRoot(engine_, SCREEN_NAME);
    GameObject* card = Box(root, "Card", {0, 0}, {900, 1060}, kCard, 48);
    Label(card, "Title", "用户协议与隐私政策", {0, 430}, {800, 90}, 56, kInk);
    Label(card, "Body",
          "欢迎来到 Pomelu！\n\n为了给你提供宠物陪伴、存档和账号登录等服务，我们需要在你同意后，"
          "通过 TapTap 登录获取你的账号昵称与头像，并按国家规定进行实名认证与防沉迷管理。\n\n"
          "我们不会收集与游戏无关的信息。请你仔细阅读《用户协议》和《隐私政策》，点击“同意”即表示你已阅读并同意全部内容。",
          {0, 50}, {780, 640}, 40, kMuted, TextAnchor::UpperLeft);
    auto* self = this;
    MakeButton(card, "AgreeButton", "同意", {0, -300}, {760, 130}, kBrand, Color::White(), [self] { self->Accept(); }, 48);
    MakeButton(card, "DeclineButton", "不同意并退出", {0, -445}, {760, 110}, kSoft, kMuted, [self] { self->Decline(); },
               42);
}

}  // namespace pomelu
