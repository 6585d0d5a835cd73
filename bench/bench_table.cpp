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

double ToMicroseconds(double value, const std::string& unit) {
    if (unit == "ns") return value / 1000;
    if (unit == "ms") return value * 1000;
    if (unit == "s") return value * 1e6;
    return value;
}

std::optional<double> TimeUs(const std::string& name) {
    auto it = g_runs.find(name);
    if (it == g_runs.end() || !it->second.contains("real_time")) return std::nullopt;
    return ToMicroseconds(it->second["real_time"].get<double>(), it->second.value("time_unit", "ns"));
}

std::optional<double> Counter(const std::string& name, const std::string& counter) {
    auto it = g_runs.find(name);
    if (it == g_runs.end() || !it->second.contains(counter) || !it->second[counter].is_number()) return std::nullopt;
    return it->second[counter].get<double>();
}

struct Row {
    std::string figure;
    std::optional<double> value;
    std::string unit;
    std::optional<double> goal;  // at most this much
    std::string goalText;
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        Json report = Json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (!report.is_object() || !report.contains("benchmarks")) continue;
        for (auto& b : report["benchmarks"]) {
            if (b.value("error_occurred", false) || b.value("run_type", "iteration") != "iteration") continue;
            g_runs[b.value("name", "")] = b;
        }
    }

    // Cost per pet and frame, from the room frames that ran; flat when the largest is within 1.5x of
    // the smallest.
    std::optional<double> flatness;
    {
        std::vector<double> perPet;
        for (const char* n : {"BM_RoomFrame/4", "BM_RoomFrame/100", "BM_RoomFrame/1000"})
            if (auto v = Counter(n, "per_pet")) perPet.push_back(*v);
        if (perPet.size() >= 2)
            flatness = *std::max_element(perPet.begin(), perPet.end()) / *std::min_element(perPet.begin(), perPet.end());
    }
    const std::vector<Row> rows = {
        {"room frame, 4 pets", TimeUs("BM_RoomFrame/4"), "us", std::nullopt, "-"},
        {"room frame, 100 pets", TimeUs("BM_RoomFrame/100"), "us", 150, "<= 150 us"},
        {"room frame, 1000 pets (200 x 120)", TimeUs("BM_RoomFrame/1000"), "us", 1700, "<= 1700 us"},
        {"cost per pet, largest / smallest", flatness, "x", 1.5, "<= 1.5 x"},
        {"pet controllers frame, 1000 pets", TimeUs("BM_PetFrame/1000"), "us", std::nullopt, "-"},
        {"software-drawn room frame 450 x 800", TimeUs("BM_RoomFrameSoftware/450/800"), "us", std::nullopt, "-"},
        {"room start-up, saved room", TimeUs("BM_RoomStartup/1/manual_time"), "us", std::nullopt, "-"},
        {"blocking save write (4 pets)", TimeUs("BM_SaveBlocking"), "us", std::nullopt, "-"},
        {"save write / raw write", Counter("BM_SaveOverFloorRatio/iterations:3", "ratio"), "x", std::nullopt, "-"},
        {"save load (4 pets)", TimeUs("BM_Load"), "us", std::nullopt, "-"},
        {"save writes a game-second, 4 pets awake",
         Counter("BM_SaveWritesPerGameSecond/iterations:1", "writes_per_s"), "/s", 1.0, "<= 1 /s"},
    };

    std::printf("\n%-42s %14s  %-12s %s\n", "figure", "value", "goal", "");
    std::printf("%s\n", std::string(78, '-').c_str());
    for (const auto& r : rows) {
        std::string value = "not measured";
        std::string verdict;
        if (r.value) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.*f %s", *r.value < 10 ? 2 : 1, *r.value, r.unit.c_str());
            value = buf;
            if (r.goal) verdict = *r.value <= *r.goal ? "met" : "not met";
        }
        std::printf("%-42s %14s  %-12s %s\n", r.figure.c_str(), value.c_str(), r.goalText.c_str(), verdict.c_str());
    }
    return 0;
}
