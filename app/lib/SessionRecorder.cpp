#include "app/lib/SessionRecorder.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/lib/Options.h"
#include "platform/io/LineReader.h"
#include "platform/core/Engine.h"
#include "platform/time/WallClock.h"

namespace pomelu::app {

namespace {
using nlohmann::json;

constexpr float TAP_SLOP_PX = 8;  // a press that moved less than this is a tap

std::string PointText(Vec2 p) {
    // Window pixels; one decimal keeps a resized window's fractional positions.
    return fmt::format("[{}, {}]", std::round(p.x * 10) / 10, std::round(p.y * 10) / 10);
}
}  // namespace

ReplayHeader ReadReplayHeader(const std::string& scriptPath) {
    ReplayHeader h;
    LineReader in;
    std::string line;
    if (!in.Open(scriptPath) || in.Next(line) != LineReader::Result::Line) return h;
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    json j = json::parse(line, nullptr, false);
    if (!j.is_object() || j.size() != 1 || !j.contains("record") || !j["record"].is_object()) return h;
    const json& r = j["record"];
    if (r.contains("seed") && r["seed"].is_number_unsigned()) h.seed = r["seed"].get<uint64_t>();
    if (r.contains("start") && r["start"].is_string()) h.start = DateTime::ParseStamp(r["start"].get<std::string>());
    if (r.contains("scene") && r["scene"].is_string() && !r["scene"].get<std::string>().empty())
        h.scene = r["scene"].get<std::string>();
    if (r.contains("platform") && r["platform"].is_string()) h.platform = r["platform"].get<std::string>();
    if (r.contains("dt") && r["dt"].is_number() && r["dt"].get<double>() > 0 && r["dt"].get<double>() <= 1)
        h.dt = r["dt"].get<double>();
    if (r.contains("window") && r["window"].is_array() && r["window"].size() == 2 && r["window"][0].is_number_integer() &&
        r["window"][1].is_number_integer()) {
        const int w = r["window"][0].get<int>(), hgt = r["window"][1].get<int>();
        if (w >= 90 && hgt >= 160 && w <= 4096 && hgt <= 4096) h.window = std::make_pair(w, hgt);
    }
    h.noSignIn = r.contains("noSignIn") && r["noSignIn"] == true;
    return h;
}

int SessionRecorder::Open(const std::string& path, std::string* why) {
    // Past a file-size limit the kernel ends the program unless the signal is ignored; ignored, the
    // write fails with EFBIG and the recording stops while the game (and its quit save) goes on.
    std::signal(SIGXFSZ, SIG_IGN);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return -1;
    }
    // Opened without blocking (a FIFO with no reader is refused); the writes block as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

SessionRecorder::SessionRecorder(Engine& engine, int fd, std::string path)
    : engine_(engine), fd_(fd), path_(std::move(path)) {
    hookId_ = engine_.AddFrameHook(FramePhase::BeginFrame, [this](float) { BeginFrame(); });
}

SessionRecorder::~SessionRecorder() {
    engine_.RemoveFrameHook(hookId_);
    if (fd_ >= 0) ::close(fd_);
}

void SessionRecorder::Write(const std::string& text) {
    // Written at once, so a session that ends in a crash still replays up to it.
    if (fd_ < 0) return;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const std::string why = n < 0 ? std::strerror(errno) : "写入了 0 字节";
        // A torn last line would be read as a bad line: the file keeps the whole lines before it.
        if (::ftruncate(fd_, written_) != 0) {}
        ::close(fd_);
        fd_ = -1;
        engine_.log().Warning(fmt::format("[App] 录制已停止，无法写入录制文件 {}: {}（游戏继续，录制只含此前的输入）", path_, why));
        return;
    }
    written_ += static_cast<long long>(text.size());
}

void SessionRecorder::WriteHeader(const AppOptions& o, DateTime start, std::pair<int, int> window) {
    json r = json::object();
    r["seed"] = o.seed;
    r["start"] = start.ToStamp();
    r["scene"] = o.scene;
    r["platform"] = PlatformName(o.platform);
    r["headless"] = o.headless;
    r["window"] = {window.first, window.second};
    r["dt"] = o.dt;
    if (o.noSignIn) r["noSignIn"] = true;
    Write(json{{"record", r}}.dump() + "\n");
}

void SessionRecorder::Line(double at, const std::string& body) {
    Write(fmt::format("{{\"at\": {}, {}}}\n", at, body));
}

void SessionRecorder::Scripted(const std::string& body, double at, bool isQuit) {
    if (isQuit) {
        if (quitWritten_) return;
        quitWritten_ = true;
    }
    Line(at, body);
}

void SessionRecorder::WindowInput(const InputEvent& e, int windowW, int windowH) {
    using T = InputEvent::Type;
    Pending p{e, e.position};
    if (e.type == T::FingerDown || e.type == T::FingerMove || e.type == T::FingerUp)
        p.position = {e.position.x * static_cast<float>(windowW), e.position.y * static_cast<float>(windowH)};
    pending_.push_back(std::move(p));
}

void SessionRecorder::BeginFrame() {
    // The input service applies the window's events in this frame: they happen at this frame's time.
    const double now = engine_.time().time();
    for (const auto& p : pending_) Apply(p, now);
    pending_.clear();
}

void SessionRecorder::Apply(const Pending& p, double at) {
    using T = InputEvent::Type;
    const InputEvent& e = p.event;
    const bool touch = e.type == T::FingerDown || e.type == T::FingerMove || e.type == T::FingerUp;
    switch (e.type) {
        case T::MouseDown:
        case T::FingerDown:
            if (!press_) press_ = Press{p.position, p.position, at, touch, e.fingerId};
            return;
        case T::MouseMove:
        case T::FingerMove:
            if (press_ && press_->touch == touch && (!touch || press_->fingerId == e.fingerId)) press_->last = p.position;
            return;
        case T::MouseUp:
        case T::FingerUp: {
            if (!press_ || press_->touch != touch || (touch && press_->fingerId != e.fingerId)) return;
            const Press pr = *press_;
            press_.reset();
            const Vec2 to = p.position;
            // A replayed tap lets go one step after the press: a press held longer is written as a drag
            // (from and to may be the same point), so the replay lets go when the window did.
            const double held = std::max(0.0, at - pr.at);
            const double step = engine_.time().deltaTime() > 0 ? engine_.time().deltaTime() : 0;
            if (std::hypot(to.x - pr.from.x, to.y - pr.from.y) < TAP_SLOP_PX && held <= step + 1e-6) {
                Line(pr.at, "\"tap\": " + PointText(pr.from));
            } else {
                Line(pr.at, fmt::format("\"drag\": {{\"from\": {}, \"to\": {}, \"seconds\": {}}}", PointText(pr.from),
                                        PointText(to), held));
            }
            return;
        }
        case T::Wheel:
            if (e.value != 0) Line(at, fmt::format("\"wheel\": {}", e.value));
            return;
        case T::Key:
            if (!e.repeat && !e.text.empty()) Line(at, "\"key\": " + json(e.text).dump());
            return;
        case T::Text:
            if (!e.text.empty()) Line(at, "\"text\": " + json(e.text).dump());
            return;
        case T::FocusLost:
            press_.reset();  // the input service lets go of everything held
            return;
        case T::Composition:
        case T::WindowResized:
            return;
    }
}

void SessionRecorder::Finish(double at) {
    if (!quitWritten_) Line(at, "\"quit\": true");
    quitWritten_ = true;
}

}  // namespace pomelu::app
