/*
 * Answers text queries about the running game with JSON. The first word of a query picks a branch
 * in Probe, which reads its arguments from the same stream and fills one JSON value that is dumped
 * at the end. The branches share the engine pointer, which has to be set before a query gets more
 * than "null", and a ring of step times that the frame loop fills through NoteFrameTime. The
 * exported C function wraps Probe for the page and keeps the answer's text alive after the call.
 */
#include "app/web/WebProbe.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "app/lib/UiTree.h"
#include "core/SharedInstance.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveManager.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/time/WallClock.h"
#include "platform/ui/UIService.h"

namespace pomelu::web {

namespace {
Engine* g_engine = nullptr;
std::deque<double> g_frames;  // the latest step times, ms
// At 60 noted frames a second this holds about 33 seconds; older times drop off the front.
constexpr size_t KEPT_FRAMES = 2000;

nlohmann::json Point(std::optional<Vec2> p) {
    if (!p) return nullptr;
    return {{"x", p->x}, {"y", p->y}};
}

// Scales camera pixels to the UI's screen size: with a camera 540 pixels wide and a screen 1080
// wide, x 270 becomes 540. The size checks also keep the division from meeting zero.
std::optional<Vec2> WorldPoint(Engine& engine, float x, float y) {
    Camera* cam = Camera::Main(engine);
    auto* ui = engine.FindService<UIService>();
    if (!cam || !ui || cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) return std::nullopt;
    const Vec3 s = cam->WorldToScreen({x, y, 0});
    const Vec2 screen = ui->screenSize();
    return Vec2{s.x * screen.x / static_cast<float>(cam->pixelWidth()), s.y * screen.y / static_cast<float>(cam->pixelHeight())};
}
}  // namespace

void SetProbeEngine(Engine* engine) { g_engine = engine; }

void NoteFrameTime(double ms) {
    g_frames.push_back(ms);
    if (g_frames.size() > KEPT_FRAMES) g_frames.pop_front();
}

std::string Probe(const std::string& query) {
    if (!g_engine) return "null";
    Engine& engine = *g_engine;
    std::istringstream in(query);
    std::string what;
    in >> what;
    nlohmann::json out;
    if (what == "ui") {
        out = app::UiTreeText(engine);
    } else if (what == "point") {  // point PATH: window pixels of a UI element's centre
        std::string path;
        // Takes the rest of the line, so a path with spaces in its names stays whole.
        std::getline(in >> std::ws, path);
        auto* ui = engine.FindService<UIService>();
        // Layout is brought up to date first, so the point fits the elements as they are now.
        if (ui) ui->RefreshLayout();
        out = ui ? Point(ui->ScreenPointOf(path)) : nullptr;
    } else if (what == "world") {  // world X Y: window pixels of a point of the room
        float x = 0, y = 0;
        in >> x >> y;
        out = Point(WorldPoint(engine, x, y));
    } else if (what == "state") {
        out["frame"] = engine.frameCount();
        out["scene"] = engine.scenes().ActiveScene().name();
        out["paused"] = engine.paused();
        out["clock"] = engine.clock().Now().ToStamp();
        // Without a player manager the key is left out, so a script must allow for its absence.
        if (auto* player = ExistingService<PlayerManager>()) out["hearts"] = player->HeartCurrency();
        if (Camera* cam = Camera::Main(engine)) {
            const Vec3 c = cam->transform().position();
            out["camera"] = {{"size", cam->orthographicSize()}, {"x", c.x}, {"y", c.y}};
        }
        // Set before the loop so that a room without pets answers an empty array.
        out["pets"] = nlohmann::json::array();
        for (auto* pet : engine.scenes().FindObjectsOfType<PetController2D>()) {
            const Vec3 p = pet->transform().position();
            // "world" is an array of two numbers, while "screen" is an object with x and y, or
            // null when there is no usable camera or UI.
            out["pets"].push_back({{"id", pet->petId}, {"name", pet->PetDisplayName()}, {"energy", pet->Energy()},
                                   {"satiety", pet->Satiety()}, {"world", {p.x, p.y}},
                                   {"screen", Point(WorldPoint(engine, p.x, p.y))}});
        }
        // Counts from the save data in memory, to compare with the live values above; left out
        // while there is none.
        if (auto* saves = ExistingService<SaveManager>(); saves && saves->GetCurrentSaveData()) {
            const SaveData& save = *saves->GetCurrentSaveData();
            out["saved"] = {{"pets", save.petsData.size()}, {"hearts", save.playerData.heartCurrency},
                            {"foods", save.worldData.foods.size()}, {"plants", save.worldData.plants.size()},
                            {"speakers", save.worldData.speakers.size()}, {"tvs", save.worldData.tvs.size()}};
        }
    } else if (what == "advance") {  // advance SECONDS: the wall clock jumps ahead
        double seconds = 0;
        in >> seconds;
        // Other kinds of clock cannot be shifted, and the answer is then false.
        if (auto* clock = dynamic_cast<SystemWallClock*>(&engine.clock())) {
            clock->AddOffset(seconds);
            out = true;
        } else {
            out = false;
        }
    } else if (what == "steps") {  // steps N: N game steps at once without drawing; their time in ms
        int n = 600;
        in >> n;
        // A bare "steps" keeps 600; "steps 0" runs 1 and "steps 9000" runs 6000. The loop holds
        // the page until it ends, hence the upper bound.
        n = std::clamp(n, 1, 6000);
        const double start = emscripten_get_now();
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f, false);
        out = {{"steps", n}, {"ms", emscripten_get_now() - start}};
    } else if (what == "frames") {  // frames N: the last N step times in ms
        size_t n = 600;
        in >> n;
        // Asking for more than is held gives all of them; with 2000 held, 600 gives entries 1400
        // to 1999, oldest first.
        n = std::min(n, g_frames.size());
        out = std::vector<double>(g_frames.end() - static_cast<std::ptrdiff_t>(n), g_frames.end());
    } else {
        out = {{"error", "unknown query: " + what}};
    }
    return out.dump();
}

}  // namespace pomelu::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* pomelu_web_probe(const char* query) {
    // Static because the returned pointer must outlive the call. The next call overwrites the
    // text, so the caller has to copy it first, as ccall does for a 'string' result.
    static std::string answer;
    answer = pomelu::web::Probe(query ? query : "");
    return answer.c_str();
}
