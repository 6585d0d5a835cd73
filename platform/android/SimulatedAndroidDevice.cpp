/*
 * Plays the phone for a desktop run: the game's plugin calls arrive in the On handlers, which
 * change the view held here and end in Redraw. The last record is kept on disk and read back by
 * the constructor, so the widget outlives the game. A pin request is answered at once, but its
 * confirmation waits in a queue until Tick has counted down the delay and sends it to the game.
 */
#include "platform/android/SimulatedAndroidDevice.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/io/Files.h"

namespace pomelu {

namespace {
constexpr const char* TAG = "[模拟设备] ";
}

LaunchIntent SimulatedAndroidDevice::RefreshIntent(int64_t timestamp, std::string source) {
    LaunchIntent intent;
    intent.action = REFRESH_ACTION;
    intent.stringExtras["refresh_source"] = std::move(source);
    intent.longExtras["timestamp"] = timestamp;
    return intent;
}

SimulatedAndroidDevice::SimulatedAndroidDevice(Engine& engine, SimulatedDeviceSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
    SetLaunchIntent(settings_.launchIntent);
    // Only the view is restored. There is no painter yet, so a picture appears with the first
    // Redraw after SetPainter.
    LoadLastRecord();
}

void SimulatedAndroidDevice::LoadLastRecord() {
    // The home screen keeps the widget the game last sent, across runs of the game.
    std::error_code ec;
    if (engine_.dataDir().empty() || !std::filesystem::is_regular_file(RecordPath(), ec)) return;  // no FIFO
    auto text = ReadAllText(RecordPath());
    if (!text) return;
    auto record = nlohmann::json::parse(text.value, nullptr, false);
    // A failed parse gives a discarded value, which is not an object either, so this one test
    // covers both. The widget then counts as having no record.
    if (!record.is_object()) return;
    try {
        view_ = WidgetView::FromRecord(record);
        hasRecord_ = true;
    } catch (const std::exception&) {
        view_ = WidgetView{};
    }
}

// The stored view stays as it was sent; what depends on the time is worked out in the returned
// one, so the same record can show another mood later.
WidgetView SimulatedAndroidDevice::ViewNow() const { return view_.AsOf(engine_.clock().Now()); }

SimulatedAndroidDevice::~SimulatedAndroidDevice() = default;

std::string SimulatedAndroidDevice::FolderPath() const { return JoinPath(engine_.dataDir(), "device"); }
std::string SimulatedAndroidDevice::RecordPath() const { return JoinPath(FolderPath(), "widget_data.json"); }
std::string SimulatedAndroidDevice::PicturePath() const { return JoinPath(FolderPath(), "widget.png"); }
std::string SimulatedAndroidDevice::PreferencesPath(const std::string& name) const {
    return JoinPath(FolderPath(), "shared_prefs", name + ".json");
}

std::unique_ptr<PreferenceStore> SimulatedAndroidDevice::MakePreferences(const std::string& name) {
    // A name from the game never leaves the folder.
    std::string safe;
    // "a/b" becomes "a_b", an empty name "_" and ".." becomes "_..".
    for (char c : name) safe += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    if (safe.empty() || safe == "." || safe == "..") safe = "_" + safe;
    return std::make_unique<FilePreferences>(PreferencesPath(safe), &engine_.log());
}

// Parsing, conversion and writing come before the stored view changes. If one of them fails, the
// game gets a Java exception and the widget goes on showing the old data.
void SimulatedAndroidDevice::OnUpdateWidgetData(const std::string& json) {
    auto record = nlohmann::json::parse(json, nullptr, false);
    if (record.is_discarded() || !record.is_object())
        throw JavaException("org.json.JSONException: 小组件数据不是JSON对象");
    WidgetView next;
    try {
        next = WidgetView::FromRecord(record);
    } catch (const std::exception& e) {
        throw JavaException(std::string("org.json.JSONException: ") + e.what());
    }
    // The animation last asked for carries on when new data arrives.
    next.animation = view_.animation;
    IoStatus status = EnsureDirectory(FolderPath());
    // The text is stored exactly as received, so the next run parses what the game sent.
    if (status) status = WriteAllTextAtomic(RecordPath(), json);
    if (!status) throw JavaException("java.io.IOException: " + status.error);
    view_ = std::move(next);
    hasRecord_ = true;
    engine_.log().Info(std::string(TAG) + "小组件收到数据: " + (view_.hasPet ? view_.petName : "(无宠物)"));
    Redraw();
}

void SimulatedAndroidDevice::OnPlayPetAnimation(const std::string& prefab, const std::string& animation) {
    engine_.log().Info(std::string(TAG) + "小组件播放动画: " + prefab + " - " + animation);
    view_.animation = animation;
    // With a pet in the view, the record decides which one is shown; the argument counts only when
    // there is none.
    if (!view_.hasPet) view_.prefabName = prefab;
    Redraw();
}

void SimulatedAndroidDevice::OnRefreshAllWidgets() { Redraw(); }

std::string SimulatedAndroidDevice::OnGetDeviceInfo() {
    nlohmann::ordered_json info;
    info["manufacturer"] = "Pomelu";
    info["model"] = settings_.model;
    info["sdkInt"] = 34;
    info["simulated"] = true;
    return info.dump();
}

int SimulatedAndroidDevice::OnOpenWidgetPicker() {
    const int code = settings_.pinResult;
    engine_.log().Info(std::string(TAG) + "固定小组件请求，应答 " + std::to_string(code));
    // Only code 0 is followed by a confirmation; other codes are the whole answer.
    if (code == 0)
        delayed_.push_back({settings_.addedConfirmSeconds, CALLBACK_OBJECT, "OnWidgetAddedSuccess", "widget_added"});
    return code;
}

void SimulatedAndroidDevice::Tick(float dt) {
    for (size_t i = 0; i < delayed_.size();) {
        // With 1.5 seconds to wait and ticks of 0.5, the message goes out on the third tick, when
        // exactly 0 remains.
        delayed_[i].remaining -= dt;
        if (delayed_[i].remaining > 0) {
            ++i;
            continue;
        }
        // Taken out of the queue before it is sent, because the receiver may ask to pin again and
        // so grow the queue. The index stays put, as the next entry has moved into this slot.
        Delayed d = std::move(delayed_[i]);
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        if (d.method == "OnWidgetAddedSuccess") {
            // Set before the message, so a receiver that asks already finds the widget placed.
            placed_ = true;
            ++viewVersion_;
        }
        AndroidServices::Of(engine_).SendMessage(d.object, d.method, d.text);
    }
}

void SimulatedAndroidDevice::Redraw() {
    // Counted even without a painter, so whoever compares version numbers still notices the
    // change.
    ++viewVersion_;
    if (!painter_) return;
    std::string error;
    const WidgetView now = ViewNow();
    // The mood is logged when it differs from the last drawn one, not on each redraw.
    if (now.mood != drawnMood_) {
        drawnMood_ = now.mood;
        engine_.log().Info(std::string(TAG) + "小组件画面: " +
                           (now.mood == "hungry" ? "饿了" : now.mood == "sleepy" ? "困了" : "平常"));
    }
    // A failed drawing costs a warning only; the plugin call that led here still succeeds.
    if (!painter_->Paint(now, PicturePath(), &error))
        engine_.log().Warning(std::string(TAG) + "无法绘制小组件图片: " + error);
}

}  // namespace pomelu
