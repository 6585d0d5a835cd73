// Reads the JSON reports of the benchmark programs and prints one table: figure, value, goal.
// Figures are only printed; a missing benchmark reads "not measured".
//
//     bench-table build/bench/bench_behaviour.json build/bench/bench_save.json ...
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// name -> the benchmark's report (only runs that did not fail).
std::map<std::string, Json> g_runs;

// Brings the report's time units to one scale: 2.5 ms becomes 2500. "us" and any unknown unit pass
// through unchanged.
double ToMicroseconds(double value, const std::string& unit) {
    if (unit == "ns") return value / 1000;
    if (unit == "ms") return value * 1000;
    if (unit == "s") return value * 1e6;
    return value;
}

// The name must match the report exactly, with its arguments and suffixes. An empty result ends up
// as "not measured" in the table, so a missing run is never shown as zero. A run without a unit is
// read as nanoseconds.
std::optional<double> TimeUs(const std::string& name) {
    auto it = g_runs.find(name);
    if (it == g_runs.end() || !it->second.contains("real_time")) return std::nullopt;
    return ToMicroseconds(it->second["real_time"].get<double>(), it->second.value("time_unit", "ns"));
}

// User counters sit in the run's JSON object beside the library's own fields, so they are looked
// up there directly. A counter that is not a number counts as missing.
std::optional<double> Counter(const std::string& name, const std::string& counter) {
    auto it = g_runs.find(name);
    if (it == g_runs.end() || !it->second.contains(counter) || !it->second[counter].is_number()) return std::nullopt;
    return it->second[counter].get<double>();
}

// One printed line. An empty value prints "not measured", and an empty goal gives no verdict.
struct Row {
    std::string figure;
    std::optional<double> value;
    std::string unit;
    std::optional<double> goal;  // at most this much
    // Only shown, never compared: the verdict comes from goal. The two are written separately, so
    // a changed limit has to be changed in both.
    std::string goalText;
};

// Figures of the measuring scripts (scripts/measure-window, scripts/measure-headless,
// scripts/measure-peer), when they ran.
Json g_window, g_headless, g_peer, g_web;

// A script that did not run leaves its Json null, which the is_object test turns into an empty
// result. The contains test has to come before the lookup, since operator[] on a const Json must
// not be given a missing key.
std::optional<double> Field(const Json& j, const char* key) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number()) return std::nullopt;
    return j[key].get<double>();
}

// Pets of a room-frame case ("BM_RoomFrame/100" and the like), from its counter.
std::optional<int> RoomPets(const std::string& name, const Json& run) {
    // rfind with position 0 tests for a prefix. The slash in it matters: it keeps
    // "BM_RoomFrameSoftware/450/800" out of the room-frame cases.
    if (name.rfind("BM_RoomFrame/", 0) != 0 || !run.contains("pets") || !run["pets"].is_number()) return std::nullopt;
    return static_cast<int>(run["pets"].get<double>());
}

// From bench_crowd: the navigation bake, and the crowd's walking quality beside the library's crowd
// on the same rooms (ours, with the library's figure in the goal column where ours has to match it).
void CrowdQualityRows(std::vector<Row>& rows) {
    auto bakeMs = [](const std::string& name) {
        auto us = TimeUs(name);
        return us ? std::optional<double>(*us / 1000) : std::nullopt;
    };
    rows.push_back({"navigation bake, the game's room", bakeMs("BM_FloorBake/4"), "ms", std::nullopt, "-"});
    rows.push_back({"navigation bake, 200 x 120 floor, 250 pieces", bakeMs("BM_FloorBake/1000"), "ms", 1000, "<= 1000 ms"});
    for (int pets : {4, 100, 1000}) {
        // "/iterations:1" is part of the name the library reports for a benchmark with a fixed
        // iteration count; without it the lookup finds nothing.
        const std::string ours = "BM_CrowdQuality/ours/" + std::to_string(pets) + "/iterations:1";
        const std::string library = "BM_CrowdQuality/library/" + std::to_string(pets) + "/iterations:1";
        auto c = [&](const std::string& name, const char* counter) { return Counter(name, counter); };
        // Gives a goal and its text from the library's figure. Where higher is better only the
        // text is filled, because the verdict in main knows upper limits alone. A library value of
        // 0.95 then reads ">= lib 0.95" with no verdict beside it.
        auto vsLibrary = [&](const char* counter, bool higherIsBetter) -> std::pair<std::optional<double>, std::string> {
            auto lib = c(library, counter);
            if (!lib) return {std::nullopt, "-"};
            char buf[48];
            // The text is rounded to three significant digits (12.345 reads 12.3), while the
            // returned goal keeps the full value.
            std::snprintf(buf, sizeof buf, "%s lib %.3g", higherIsBetter ? ">=" : "<=", *lib);
            return {higherIsBetter ? std::nullopt : lib, buf};
        };
        const std::string at = ", " + std::to_string(pets) + " pets";
        auto [arrTimeGoal, arrTimeText] = vsLibrary("arrive_s", false);
        auto [revGoal, revText] = vsLibrary("reversals", false);
        const std::string arrivedText = vsLibrary("arrived", true).second;
        rows.push_back({"crowd: worst overlap, share of radii" + at, c(ours, "overlap_max"), "", 0.1, "<= 0.1"});
        // With an upper limit of 0, a single pet frame inside furniture is enough for "not met".
        rows.push_back({"crowd: pet frames inside furniture" + at, c(ours, "in_furniture"), "", 0, "0"});
        rows.push_back({"crowd: targets reached" + at, c(ours, "arrived"), "", std::nullopt, arrivedText});
        rows.push_back({"crowd: median time to arrive" + at, c(ours, "arrive_s"), "s", arrTimeGoal, arrTimeText});
        rows.push_back({"crowd: stuck over 2 s with a target" + at, c(ours, "stuck"), "", 0, "0"});
        rows.push_back({"crowd: heading reversals a pet-minute" + at, c(ours, "reversals"), "", revGoal, revText});
        // The wanted value is 1, a lower limit in effect, so it is given as text without a goal.
        rows.push_back({"crowd: same walk run after run" + at, c(ours, "deterministic"), "", std::nullopt, "1"});
    }
}

}  // namespace

// Works in three steps: read all reports into g_runs and the script globals, build the rows in the
// order they are to appear, then print them. The exit code is 0 whatever the verdicts say.
int main(int argc, char** argv) {
    std::map<std::string, Json> medians;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        // With exceptions off, a missing or broken file yields a discarded value, which is not an
        // object and is skipped by the next line. The other reports still count.
        Json report = Json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (!report.is_object()) continue;
        // For the script sections the last file that has one wins, unlike single benchmark runs,
        // where the first is kept.
        if (report.contains("window")) g_window = report["window"];
        if (report.contains("headless")) g_headless = report["headless"];
        if (report.contains("peer")) g_peer = report["peer"];
        if (report.contains("web")) g_web = report["web"];
        if (!report.contains("benchmarks")) continue;
        for (auto& b : report["benchmarks"]) {
            // A run that reported an error is left out, so its row reads "not measured" instead of
            // showing a meaningless time.
            if (b.value("error_occurred", false)) continue;
            // Repetitions of a case share one name, and try_emplace keeps the first of them until
            // a median replaces it below.
            if (b.value("run_type", "iteration") == "iteration") g_runs.try_emplace(b.value("name", ""), b);
            // A case run several times counts by its median.
            else if (b.value("aggregate_name", "") == "median") medians[b.value("run_name", "")] = b;
        }
    }
    // Done after all files are read, so a median wins over single runs whatever the order of the
    // arguments. The key is run_name, which lacks the "_median" ending, so the lookups by plain
    // name find it.
    for (auto& [name, median] : medians) g_runs[name] = median;

    std::vector<Row> rows;
    // Every room-frame case that ran, by its number of pets; the cost per pet is flat when the largest
    // is within 1.5x of the smallest.
    std::map<int, std::string> roomCases;
    // Keyed by the pet count as a number, so the rows come out as 4, 100, 1000 and not in the
    // order of the names as text.
    for (const auto& [name, run] : g_runs)
        if (auto pets = RoomPets(name, run)) roomCases[*pets] = name;
    std::vector<double> perPet;
    std::vector<Row> perPetRows;
    for (const auto& [pets, name] : roomCases) {
        std::optional<double> goal;
        // Only these two sizes have a limit; any other count is listed with "-" and no verdict.
        if (pets == 100) goal = 150;
        if (pets == 1000) goal = 1700;
        std::string figure = "room frame, " + std::to_string(pets) + " pets";
        if (pets == 1000) figure += " (200 x 120)";
        rows.push_back({figure, TimeUs(name), "us", goal, goal ? "<= " + std::to_string(static_cast<int>(*goal)) + " us" : "-"});
        // Kept in the report's own unit, since the unit cancels out in the ratio below.
        if (auto v = Counter(name, "per_pet")) perPet.push_back(*v);
        // per_pet is an inverted rate: seconds per pet.
        auto v = Counter(name, "per_pet");
        perPetRows.push_back({"room frame cost per pet, " + std::to_string(pets) + " pets",
                              v ? std::optional<double>(*v * 1e6) : std::nullopt, "us", std::nullopt, "-"});
    }
    // The per-pet rows were held back so that they follow all the frame times as one block.
    rows.insert(rows.end(), perPetRows.begin(), perPetRows.end());
    // Keeps a visible "not measured" line when no room-frame case ran, as the loop above then adds
    // nothing.
    if (roomCases.empty()) rows.push_back({"room frame", std::nullopt, "us", std::nullopt, "-"});
    std::optional<double> flatness;
    // One case alone would be divided by itself and always pass with 1, so at least two are
    // needed.
    if (perPet.size() >= 2)
        flatness = *std::max_element(perPet.begin(), perPet.end()) / *std::min_element(perPet.begin(), perPet.end());
    rows.push_back({"cost per pet, largest / smallest", flatness, "x", 1.5, "<= 1.5 x"});

    const std::vector<Row> others = {
        {"pet controllers frame, 1000 pets", TimeUs("BM_PetFrame/1000"), "us", std::nullopt, "-"},
        {"software-drawn room frame 450 x 800", TimeUs("BM_RoomFrameSoftware/450/800"), "us", std::nullopt, "-"},
        {"room start-up, saved room", TimeUs("BM_RoomStartup/1/manual_time"), "us", std::nullopt, "-"},
        {"blocking save write (4 pets)", TimeUs("BM_SaveBlocking"), "us", std::nullopt, "-"},
        {"save write / raw write", Counter("BM_SaveOverFloorRatio/iterations:3", "ratio"), "x", std::nullopt, "-"},
        {"save load (4 pets)", TimeUs("BM_Load"), "us", std::nullopt, "-"},
        {"save writes a game-second, 4 pets awake",
         Counter("BM_SaveWritesPerGameSecond/iterations:1", "writes_per_s"), "/s", 1.0, "<= 1 /s"},
    };
    rows.insert(rows.end(), others.begin(), others.end());

    // The whole program, from the scripts.
    std::optional<double> cpu = Field(g_headless, "cpu_s"), wall = Field(g_headless, "wall_s");
    std::optional<double> gameSeconds = Field(g_headless, "game_seconds");
    std::optional<double> writes;
    // Needs both write counts and the game time, or the rate stays empty. For example, 30
    // background and 6 blocking writes in 60 s give 0.6 a second.
    if (auto a = Field(g_headless, "async_writes"), b = Field(g_headless, "blocking_writes"); a && b && gameSeconds)
        writes = (*a + *b) / *gameSeconds;
    rows.push_back({"headless run, CPU time (4 pets, game time below)", cpu, "s", std::nullopt, "-"});
    // A ratio well above 1 is time spent waiting rather than computing: 9 s of wall time for 6 s
    // of CPU gives 1.5, which still meets the goal.
    rows.push_back({"headless run, wall / CPU", cpu && wall && *cpu > 0 ? std::optional<double>(*wall / *cpu) : std::nullopt,
                    "x", 1.5, "<= 1.5 x"});
    rows.push_back({"headless run, save files a game-second", writes, "/s", 1.0, "<= 1 /s"});
    std::optional<double> ours = Field(g_peer, "ours_cpu_s"), peer = Field(g_peer, "peer_cpu_s");
    std::optional<double> inMemory = Field(g_peer, "ours_memory_cpu_s");
    auto over = [&](std::optional<double> a) { return a && peer && *peer > 0 ? std::optional<double>(*a / *peer) : std::nullopt; };
    rows.push_back({"headless run, fsyncs a game-minute (4 pets awake)", Field(g_headless, "fsyncs_per_minute"), "", 15,
                    "<= 15"});
    // The start-up's one-time writes fall in the first two minutes.
    rows.push_back({"  the same, first 120 s only", Field(g_headless, "fsyncs_per_minute_first_120s"), "", std::nullopt, "-"});
    rows.push_back({"whole program CPU / Godot peer's (4 pets, 600 s)", over(ours), "x", 0.75, "<= 0.75 x"});
    rows.push_back({"  the same, data folder in memory (no disk)", over(inMemory), "x", 0.6, "<= 0.6 x"});
    // The big rooms, data folder in memory, on the peer's floor sizes.
    auto ratio = [](std::optional<double> a, std::optional<double> b) {
        // Empty when either side is missing or the divisor is not positive, so a partial peer
        // report loses single rows and not the whole table.
        return a && b && *b > 0 ? std::optional<double>(*a / *b) : std::nullopt;
    };
    rows.push_back({"  100 pets, 20 x 12, 600 s, in memory",
                    ratio(Field(g_peer, "pets100_ours_cpu_s"), Field(g_peer, "pets100_peer_cpu_s")), "x", 0.6, "<= 0.6 x"});
    rows.push_back({"  1000 pets, 200 x 120, 60 s, in memory",
                    ratio(Field(g_peer, "pets1000_ours_cpu_s"), Field(g_peer, "pets1000_peer_cpu_s")), "x", 1.0, "<= 1.0 x"});
    rows.push_back({"  1000 pets: start-up", Field(g_peer, "pets1000_ours_startup_s"), "s", 1.5, "<= 1.5 s"});
    rows.push_back({"  1000 pets: peak memory / the peer's",
                    ratio(Field(g_peer, "pets1000_ours_peak_mb"), Field(g_peer, "pets1000_peer_peak_mb")), "x", 2.0, "<= 2 x"});
    // Whole-program CPU per pet and game second, from 4 to 1000 pets.
    std::optional<double> flatWhole;
    // Divides each CPU time by its pet-seconds: 4 * 600 = 2400 and 1000 * 60 = 60,000. With 2.4 s
    // and 66 s that is 1 ms against 1.1 ms, a ratio of 1.1. The run lengths are written in here,
    // so they have to follow the lengths the peer script measures.
    if (auto c4 = Field(g_peer, "ours_memory_cpu_s"), c1000 = Field(g_peer, "pets1000_ours_cpu_s"); c4 && c1000 && *c4 > 0)
        flatWhole = (*c1000 / (1000 * 60)) / (*c4 / (4 * 600));
    rows.push_back({"  whole-program cost per pet, 1000 / 4 pets", flatWhole, "x", 1.5, "<= 1.5 x"});
    rows.push_back({"idle window, CPU (software forced, Xvfb)", Field(g_window, "gameplay_cpu_percent"), "%", 5, "<= 5 %"});
    rows.push_back({"idle window, resident memory (software forced)", Field(g_window, "gameplay_rss_mb"), "MB", 60, "<= 60 MB"});
    rows.push_back({"idle window as a player starts it, CPU", Field(g_window, "default_gameplay_cpu_percent"), "%", 5, "<= 5 %"});
    rows.push_back({"idle window as a player starts it, memory", Field(g_window, "default_gameplay_rss_mb"), "MB", 60,
                    "<= 60 MB"});

    CrowdQualityRows(rows);

    // The browser build (scripts/measure-web): its room frame against the native four-pet room frame.
    std::optional<double> webFrame = Field(g_web, "room_frame_us");
    // The count test comes first because operator[] on the map would insert an empty name for a
    // missing case.
    std::optional<double> nativeFrame = roomCases.count(4) ? TimeUs(roomCases[4]) : std::nullopt;
    rows.push_back({"browser: first frame after opening", Field(g_web, "first_frame_s"), "s", 1.5, "<= 1.5 s"});
    rows.push_back({"browser: title ready (returning player)", Field(g_web, "title_ready_s"), "s", 2.5, "<= 2.5 s"});
    rows.push_back({"browser: room ready after start (4 pets)", Field(g_web, "room_ready_s"), "s", 2.5, "<= 2.5 s"});
    rows.push_back({"browser: room frame, 4 pets (mean of 600)", webFrame, "us", std::nullopt, "-"});
    std::optional<double> webStep = Field(g_web, "room_step_us");
    rows.push_back({"browser: room step without drawing, 4 pets", webStep, "us", std::nullopt, "-"});
    // The page steps the whole game (panels, furniture, saves); bench_behaviour's room is pets, bowls
    // and a bed alone. The goal compares the same work: the same save stepped by the desktop program.
    std::optional<double> desktopStep = Field(g_web, "native_step_us");
    rows.push_back({"  the same save's room, desktop program, headless", desktopStep, "us", std::nullopt, "-"});
    rows.push_back({"browser room step / desktop, same room (4 pets)", webStep && desktopStep && *desktopStep > 0
                        ? std::optional<double>(*webStep / *desktopStep) : std::nullopt, "x", 2.0, "<= 2 x"});
    // Has no goal because the two sides do different work; it stands here for comparison only.
    rows.push_back({"  browser room step / bench_behaviour's room", webStep && nativeFrame && *nativeFrame > 0
                        ? std::optional<double>(*webStep / *nativeFrame) : std::nullopt, "x", std::nullopt, "-"});
    // bench_behaviour's own room (the same workload, built for the browser) in a page of its own.
    std::optional<double> benchRoom = Field(g_web, "bench_room_frame_us");
    rows.push_back({"browser: bench_behaviour's room frame, 4 pets", benchRoom, "us", std::nullopt, "-"});
    rows.push_back({"browser / native, bench_behaviour's room (4 pets)", benchRoom && nativeFrame && *nativeFrame > 0
                        ? std::optional<double>(*benchRoom / *nativeFrame) : std::nullopt, "x", 2.0, "<= 2 x"});
    rows.push_back({"browser: download, gzip (offline cache)", Field(g_web, "download_mb"), "MB", 8, "<= 8 MB"});
    // Resident size counts Chromium's own code and fonts, shared with its other processes (a blank
    // page is most of it); the proportional size charges the tab its share of those.
    rows.push_back({"browser: page memory (renderer proportional)", Field(g_web, "page_pss_mb"), "MB", 150, "<= 150 MB"});
    rows.push_back({"  renderer private", Field(g_web, "page_private_mb"), "MB", std::nullopt, "-"});
    rows.push_back({"  renderer resident", Field(g_web, "page_rss_mb"), "MB", std::nullopt, "-"});
    rows.push_back({"  renderer resident over a blank WebGL page", Field(g_web, "game_rss_mb"), "MB", std::nullopt, "-"});
    rows.push_back({"  GPU process private (software GL)", Field(g_web, "gpu_private_mb"), "MB", std::nullopt, "-"});
    std::optional<double> heap = Field(g_web, "js_heap_total_mb"), wasm = Field(g_web, "wasm_memory_mb");
    // The sum needs both parts: one alone would look like a small total.
    rows.push_back({"  performance.memory heap + WebAssembly memory", heap && wasm ? std::optional<double>(*heap + *wasm)
                        : std::nullopt, "MB", std::nullopt, "-"});

    // The column widths here and in the row format below have to stay the same, or the headings
    // drift from their columns.
    std::printf("\n%-50s %14s  %-12s %s\n", "figure", "value", "goal", "");
    std::printf("%s\n", std::string(86, '-').c_str());
    for (const auto& r : rows) {
        std::string value = "not measured";
        std::string verdict;
        if (r.value) {
            char buf[64];
            // Two decimals below 10, one from there on: 1.234 prints as 1.23 and 12.34 as 12.3.
            std::snprintf(buf, sizeof buf, "%.*f %s", *r.value < 10 ? 2 : 1, *r.value, r.unit.c_str());
            value = buf;
            // Compares the unrounded value, and the limit itself still counts as met. A ratio of
            // 1.504 therefore prints as 1.50 and yet reads "not met" against 1.5.
            if (r.goal) verdict = *r.value <= *r.goal ? "met" : "not met";
        }
        std::printf("%-50s %14s  %-12s %s\n", r.figure.c_str(), value.c_str(), r.goalText.c_str(), verdict.c_str());
    }
    // The closing lines give the conditions behind each script's figures, or name the script to
    // run when its section is absent.
    if (gameSeconds) std::printf("headless run: %.0f s of game time (scripts/measure-headless)\n", *gameSeconds);
    else std::printf("headless run: not measured (scripts/measure-headless)\n");
    if (g_window.is_object()) std::printf("idle window: %.0f s untouched (scripts/measure-window)\n", Field(g_window, "seconds").value_or(0));
    else std::printf("idle window: not measured; scripts/measure-window needs Xvfb (scripts/install-deps --window-tools)\n");
    if (g_web.is_object()) std::printf("browser: headless Chromium, page from loopback (scripts/measure-web)\n");
    else std::printf("browser: not measured; scripts/measure-web needs make web and chromium (scripts/install-deps --web)\n");
    if (g_peer.is_object()) std::printf("Godot peer: medians of %.0f rounds A B A B on one core (scripts/measure-peer)\n", Field(g_peer, "rounds").value_or(0));
    else std::printf("Godot peer: not measured; scripts/measure-peer needs godot3-server (scripts/install-deps --peer-tools)\n");
    return 0;
}
