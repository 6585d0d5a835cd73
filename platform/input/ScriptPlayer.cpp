/*
 * Plays a script of timed JSON lines as input and engine state changes. Loading checks each line
 * with ParseLine but keeps just an Entry: its time and where its text can be found again, in a
 * file held open or in text_. Start registers Tick as a frame source of Input, so what Tick feeds
 * is applied in the same frame start. Tick moves a running drag along, then takes the due entries
 * in order, has ActionOf read and parse each line again, and passes the action to Run. Invalid
 * lines are logged and skipped, and the rest of the script goes on.
 */
#include "platform/input/ScriptPlayer.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace pomelu {

namespace {
using nlohmann::json;

// ParseLine treats the last of its branches as quit without testing the name, so a key added here
// needs its own branch before that one.
constexpr const char* kActionKeys[] = {"tap", "drag", "key", "text", "wheel", "background", "pause", "resume", "focus", "quit", "note"};

// Thrown by the parsing code and caught in ParseLine, which logs the reason. It does not derive
// from std::exception, hence the separate catch there.
struct BadLine {
    std::string reason;
};

bool IsPair(const json& j) { return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number(); }

// A bare pair leaves the point's space at its default. The object form must have exactly one key,
// so a point cannot name two spaces; anything else throws BadLine, with what naming the field in
// the message.
ScriptPlayer::Point ParsePoint(const json& j, const char* what) {
    ScriptPlayer::Point p;
    if (IsPair(j)) {
        p.value = {j[0].get<float>(), j[1].get<float>()};
        return p;
    }
    if (j.is_object() && j.size() == 1) {
        auto [key, v] = *j.items().begin();
        if ((key == "screen" || key == "world") && IsPair(v)) {
            p.space = key == "screen" ? ScriptPlayer::Point::Space::Screen : ScriptPlayer::Point::Space::World;
            p.value = {v[0].get<float>(), v[1].get<float>()};
            return p;
        }
        if (key == "ui" && v.is_string() && !v.get<std::string>().empty()) {
            p.space = ScriptPlayer::Point::Space::Ui;
            p.path = v.get<std::string>();
            return p;
        }
    }
    throw BadLine{std::string(what) + " 应为 [x, y]、{\"screen\": [x, y]}、{\"world\": [x, y]} 或 {\"ui\": \"路径\"}"};
}

// Returns a view into the caller's characters, so it is valid only as long as they are. Stripping
// '\r' lets scripts with CRLF line ends work.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine) : engine_(engine) {}

ScriptPlayer::~ScriptPlayer() {
    // The frame source captures this and would otherwise be called after destruction. The Input
    // service must therefore still exist here.
    if (input_ && sourceId_) input_->RemoveFrameSource(sourceId_);
}

// Reads the file twice: one reader goes through it now to check lines and note their offsets, and
// a second stays open for ActionOf. After a read error partway, the lines before it are kept.
bool ScriptPlayer::LoadFile(const std::string& path, size_t maxLine) {
    LineReader in(maxLine);
    if (!in.Open(path)) {
        engine_.log().Error("[Script] 无法读取脚本文件: " + path + ": " + in.error());
        return false;
    }
    std::string line;
    for (;;) {
        const LineReader::Result r = in.Next(line);
        if (r == LineReader::Result::End) break;
        if (r == LineReader::Result::Error) {
            engine_.log().Error("[Script] 读取脚本文件出错，其余各行不再读取: " + path + ": " + in.error());
            break;
        }
        if (r == LineReader::Result::TooLong) {
            engine_.log().Warning("[Script] 第" + std::to_string(in.lineNumber()) + "行过长（超过 " +
                                  std::to_string(in.maxLine() / 1024) + " KiB），已跳过");
            continue;
        }
        // The source index is the slot the reader pushed below will take, so nothing may be added
        // to files_ before that. The length stays 0 because a file line is found again by its
        // offset alone.
        Keep(line, in.lineNumber(), in.lineOffset(), 0, static_cast<int>(files_.size()));
    }
    // Kept open: each line is read again when it runs.
    files_.push_back(std::make_unique<LineReader>(maxLine));
    // The reader is pushed before it is opened, so the index in the entries above stays valid even
    // when opening fails.
    if (!files_.back()->Open(path)) {
        engine_.log().Error("[Script] 无法读取脚本文件: " + path + ": " + files_.back()->error());
        return false;
    }
    return true;
}

void ScriptPlayer::LoadText(std::string_view text) {
    int number = 0;
    size_t pos = 0;
    // With <= a last line without '\n' is read like the others. If the text ends in '\n', one
    // extra empty line comes out, which Keep ignores.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        const std::string_view line = text.substr(pos, end - pos);
        Keep(line, number, 0, 0, -1);
        pos = end + 1;
    }
}

// Stores where the line is rather than the parsed action, so a long script costs little memory. A
// negative source means the text has no file to be read from again and is copied into text_.
void ScriptPlayer::Keep(std::string_view raw, int number, uint64_t offset, uint32_t length, int source) {
    std::string_view line = Trim(raw);
    if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line = Trim(line.substr(3));  // UTF-8 BOM
    if (line.empty() || line.front() == '#') return;
    auto a = ParseLine(line, number);
    // Also the way out for a valid record line, which sets header_ but is no action.
    if (!a) return;
    Entry e{a->at, offset, length, number, source};
    if (source < 0) {
        // Kept in text_ (LoadText): the trimmed line itself.
        e.offset = text_.size();
        e.length = static_cast<uint32_t>(line.size());
        text_.append(line);
    }
    // Keeps file order among actions at the same time.
    auto at = std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(next_), entries_.end(), e.at,
                               [](double t, const Entry& x) { return t < x.at; });
    // The search starts at next_, so entries that already ran are not disturbed. A line whose time
    // has passed lands among those still to come and runs on the next Tick. Adding time 2 to 1, 2,
    // 3 puts it after the existing 2.
    entries_.insert(at, e);
}

std::optional<ScriptPlayer::Action> ScriptPlayer::ActionOf(const Entry& e) {
    std::string line;
    if (e.source >= 0) {
        if (files_[static_cast<size_t>(e.source)]->ReadAt(e.offset, line) != LineReader::Result::Line) {
            engine_.log().Warning("[Script] 第" + std::to_string(e.line) + "行无法再次读取，已跳过");
            return std::nullopt;
        }
    } else {
        line.assign(text_, e.offset, e.length);
    }
    std::string_view v = Trim(line);
    // A file line comes back raw, so it needs the same BOM removal as in Keep.
    if (e.line == 1 && v.substr(0, 3) == "\xEF\xBB\xBF") v = Trim(v.substr(3));
    // Checked once already; a file changed since is reported.
    return ParseLine(v, e.line);
}

// Reads and parses every remaining line again, so it costs file access, and lines that can no
// longer be read are logged and left out.
std::vector<ScriptPlayer::Action> ScriptPlayer::pending() {
    std::vector<Action> out;
    for (size_t i = next_; i < entries_.size(); ++i)
        if (auto a = ActionOf(entries_[i])) out.push_back(std::move(*a));
    return out;
}

// Gives nothing for an invalid line and for a record line alike. With warn false, problems are not
// logged and header_ is left as it is.
std::optional<ScriptPlayer::Action> ScriptPlayer::ParseLine(std::string_view line, int number, bool warn) {
    try {
        json j = json::parse(line.begin(), line.end());
        if (!j.is_object()) throw BadLine{"不是 JSON 对象"};
        if (j.size() == 1 && j.contains("record")) {
            if (!j["record"].is_object()) throw BadLine{"record 应为对象"};
            // Loaded entries or an earlier header make a record invalid. Comment and blank lines
            // may precede it, since Keep drops them before parsing.
            if (!header_.empty() || !entries_.empty()) throw BadLine{"record 只能出现在第一行"};
            if (warn) header_ = j["record"].dump();
            return std::nullopt;
        }
        if (!j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0)
            throw BadLine{"缺少有效的 \"at\"（游戏时间秒数，不小于 0）"};
        Action a{};
        a.at = j["at"].get<double>();
        a.line = number;
        std::string actionKey;
        for (auto& [key, value] : j.items()) {
            if (key == "at") continue;
            if (std::find(std::begin(kActionKeys), std::end(kActionKeys), key) == std::end(kActionKeys))
                throw BadLine{"未知的键 \"" + key + "\""};
            // Exactly one key besides "at" is allowed, so the order of keys in the object does not
            // matter.
            if (!actionKey.empty()) throw BadLine{"一行只能有一个动作"};
            actionKey = key;
        }
        if (actionKey.empty()) throw BadLine{"缺少动作"};
        const json& v = j[actionKey];
        // The action written out again in a uniform form, for example "tap": [10,20], whatever
        // spacing the script used.
        a.body = json(actionKey).dump() + ": " + v.dump();
        if (actionKey == "tap") {
            a.kind = Action::Kind::Tap;
            a.from = ParsePoint(v, "tap");
        } else if (actionKey == "drag") {
            a.kind = Action::Kind::Drag;
            if (!v.is_object() || !v.contains("from") || !v.contains("to")) throw BadLine{"drag 需要 from 和 to"};
            a.from = ParsePoint(v["from"], "from");
            a.to = ParsePoint(v["to"], "to");
            a.seconds = 0.5;
            if (v.contains("seconds")) {
                // Zero is allowed: the drag then ends on the next Tick, which tests for the end
                // before it divides by seconds.
                if (!v["seconds"].is_number() || v["seconds"].get<double>() < 0) throw BadLine{"seconds 应为不小于 0 的数"};
                a.seconds = v["seconds"].get<double>();
            }
        } else if (actionKey == "key" || actionKey == "text") {
            if (!v.is_string() || v.get<std::string>().empty()) throw BadLine{actionKey + " 应为非空字符串"};
            a.kind = actionKey == "key" ? Action::Kind::Key : Action::Kind::Text;
            a.text = v.get<std::string>();
        } else if (actionKey == "note") {
            if (!v.is_string()) throw BadLine{"note 应为字符串"};
            a.kind = Action::Kind::Note;
            a.text = v.get<std::string>();
        } else if (actionKey == "wheel") {
            if (!v.is_number()) throw BadLine{"wheel 应为数字"};
            a.kind = Action::Kind::Wheel;
            a.amount = v.get<float>();
        } else if (actionKey == "background") {
            if (!v.is_number() || v.get<double>() < 0) throw BadLine{"background 应为不小于 0 的秒数"};
            a.kind = Action::Kind::Background;
            a.seconds = v.get<double>();
        } else if (actionKey == "resume") {
            if (!v.is_number() || v.get<double>() < 0) throw BadLine{"resume 应为不小于 0 的秒数"};
            a.kind = Action::Kind::Resume;
            a.seconds = v.get<double>();
        } else if (actionKey == "pause") {
            if (!v.is_boolean() || !v.get<bool>()) throw BadLine{"pause 应为 true"};
            a.kind = Action::Kind::Pause;
        } else if (actionKey == "focus") {
            if (!v.is_boolean()) throw BadLine{"focus 应为 true 或 false"};
            a.kind = Action::Kind::Focus;
            a.on = v.get<bool>();
        } else {
            if (!v.is_boolean() || !v.get<bool>()) throw BadLine{"quit 应为 true"};
            a.kind = Action::Kind::Quit;
        }
        return a;
    } catch (const BadLine& bad) {
        if (warn) engine_.log().Warning("[Script] 第" + std::to_string(number) + "行无效，已跳过: " + bad.reason);
    } catch (const std::exception& e) {
        // Covers what the JSON library throws, such as syntax errors.
        if (warn) engine_.log().Warning("[Script] 第" + std::to_string(number) + "行无效，已跳过: " + e.what());
    }
    return std::nullopt;
}

void ScriptPlayer::Start() {
    // A second call does nothing; otherwise Tick would run twice per frame.
    if (input_) return;
    input_ = &engine_.Service<Input>();
    sourceId_ = input_->AddFrameSource([this] { Tick(); });
}

void ScriptPlayer::Tick() {
    constexpr double kEpsilon = 1e-6;  // frame times add up with rounding
    double now = engine_.time().time();
    if (drag_) {
        double elapsed = now - drag_->start;
        // A 0.5 second drag begun at 2.0 ends on the first Tick at or after 2.5. The last move
        // goes to the exact target, wherever the previous step had got to.
        if (elapsed + kEpsilon >= drag_->seconds) {
            input_->PointerMove(drag_->to.x, drag_->to.y);
            input_->PointerUp(drag_->to.x, drag_->to.y);
            drag_.reset();
        } else {
            // At 2.1 that drag is 0.1 / 0.5 = 0.2 of the way, so from x = 0 to x = 100 it is at
            // 20. The max keeps a negative elapsed time from placing it before the start.
            Vec2 p = Vec2::Lerp(drag_->from, drag_->to, static_cast<float>(std::max(0.0, elapsed / drag_->seconds)));
            input_->PointerMove(p.x, p.y);
        }
    }
    // Actions run in order; one may start a drag that the next one (same frame) ends early.
    while (next_ < entries_.size() && entries_[next_].at <= now + kEpsilon) {
        // Copied, and next_ advanced, before running: the onRun callback may load more lines,
        // which can move the contents of entries_.
        const Entry e = entries_[next_++];
        if (auto a = ActionOf(e)) Run(*a);
    }
    // Offsets in entries point into text_, so the two are cleared together and only once
    // everything has run.
    if (next_ == entries_.size() && next_ > 0) {
        entries_.clear();
        next_ = 0;
        text_.clear();
    }
}

// Turns a script point into the position given to Input. World and ui points depend on callbacks
// set from outside; an unset callback counts as a failure, which is logged, and the caller then
// skips the action.
std::optional<Vec2> ScriptPlayer::Resolve(const Point& p, int line) {
    std::optional<Vec2> out;
    switch (p.space) {
    case Point::Space::Screen:
        return p.value;
    case Point::Space::World:
        if (worldToScreen) out = worldToScreen(p.value);
        if (!out)
            engine_.log().Warning("[Script] 第" + std::to_string(line) + "行: 无法把世界坐标换算为屏幕坐标 (" +
                                  std::to_string(p.value.x) + ", " + std::to_string(p.value.y) + ")");
        return out;
    case Point::Space::Ui:
        if (uiToScreen) out = uiToScreen(p.path);
        if (!out) engine_.log().Warning("[Script] 找不到界面元素: " + p.path);
        return out;
    }
    return out;
}

// The time spent away passes on the wall clock, then the game comes back to the front and the held
// clock runs again.
void ScriptPlayer::ComeBack(const Action& a) {
    if (advanceWallClock) advanceWallClock(a.seconds);
    else engine_.log().Warning("[Script] 第" + std::to_string(a.line) + "行: 未设置墙钟推进，后台时间不计");
    // Callers must hold the clock first. It is released last so the handlers run by these two
    // calls see no time pass beyond the scripted seconds.
    engine_.SetPaused(false);
    engine_.SetFocused(true);
    engine_.clock().Release();
}

void ScriptPlayer::Run(const Action& a) {
    // Called before the action takes effect, and also for actions that then do nothing, such as a
    // note or a tap whose target is not found.
    if (onRun) onRun(a, engine_.time().time());
    switch (a.kind) {
    case Action::Kind::Tap:
        if (auto p = Resolve(a.from, a.line)) input_->Tap(p->x, p->y);
        return;
    case Action::Kind::Drag: {
        // This comes before the new points are resolved, so the old drag ends even if the new one
        // cannot start. Input then shows the new press on a later frame than the old release.
        if (drag_) {  // a new drag ends the one in progress where it is aimed
            input_->PointerMove(drag_->to.x, drag_->to.y);
            input_->PointerUp(drag_->to.x, drag_->to.y);
            drag_.reset();
        }
        auto from = Resolve(a.from, a.line);
        // Both points are resolved before either is checked, so each failure gets logged. The
        // target is fixed here and does not follow an element that moves during the drag.
        auto to = Resolve(a.to, a.line);
        if (!from || !to) return;
        input_->PointerDown(from->x, from->y);
        drag_ = Drag{*from, *to, engine_.time().time(), a.seconds};
        return;
    }
    case Action::Kind::Key:
        input_->Key(a.text);
        return;
    case Action::Kind::Text:
        input_->Text(a.text);
        return;
    case Action::Kind::Wheel:
        input_->Wheel(a.amount);
        return;
    case Action::Kind::Background:
        // The clock stands still through the pause and resume handlers (a save on pause can take a
        // while), so every component sees exactly the scripted seconds go by.
        engine_.clock().Hold();
        engine_.SetPaused(true);
        engine_.SetFocused(false);
        ComeBack(a);
        return;
    case Action::Kind::Pause:
        engine_.clock().Hold();
        engine_.SetPaused(true);
        engine_.SetFocused(false);
        // The clock is held only during the handlers. The engine stays paused and unfocused until
        // a resume action, which takes its own hold for ComeBack to release.
        engine_.clock().Release();
        return;
    case Action::Kind::Resume:
        engine_.clock().Hold();
        ComeBack(a);
        return;
    case Action::Kind::Focus:
        engine_.SetFocused(a.on);
        return;
    case Action::Kind::Quit:
        engine_.RequestQuit();
        return;
    case Action::Kind::Note:
        return;
    }
}

}  // namespace pomelu
