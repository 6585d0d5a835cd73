#pragma once
// Runs the real program headless on a script and gathers what a playthrough checks: the exit code, the
// save, the log and the interface elements on screen at each script note (--ui-tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/data/Json.h"

namespace pomelu::test {

namespace fs = std::filesystem;

inline std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline const std::regex& StampPattern() {
    static const std::regex stamp(R"(\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}:\d{2}(\.\d+)?)");
    return stamp;
}

// Every date-time text in the document becomes "<time>".
inline void HideStamps(Json& j) {
    if (j.is_string()) j = std::regex_replace(j.get<std::string>(), StampPattern(), "<time>");
    else if (j.is_structured())
        for (auto& e : j) HideStamps(e);
}

// TapTap client settings of the right shape for the simulated service.
inline void WriteClientSettings(const fs::path& data) {
    fs::create_directories(data);
    std::ofstream(data / "taptap.json")
        << R"({"clientId": "pomeludev000000001", "clientToken": "DevToken00000000000000000000000000000001"})";
}

struct PlayResult {
    int exitCode = -1;
    std::string err;
    Json save;                                               // null when there is none
    std::vector<std::string> log;                            // pomelu.log, each line without its time
    std::map<std::string, std::vector<std::string>> screens;  // note -> element lines ("quit" last)

    std::string Log() const {
        std::string all;
        for (const auto& l : log) all += l + "\n";
        return all;
    }
    bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.find("[E]") != std::string::npos) out.push_back(l);
        return out;
    }
    // Whether the element (a path below its canvas) is on screen at the note.
    bool OnScreen(const std::string& note, const std::string& path) const {
        auto it = screens.find(note);
        if (it == screens.end()) return false;
        for (const auto& line : it->second)
            if (line == path || line.rfind(path + "  ", 0) == 0) return true;
        return false;
    }
    // The text the element shows at the note ("" when none).
    std::string TextAt(const std::string& note, const std::string& path) const {
        auto it = screens.find(note);
        if (it == screens.end()) return {};
        for (const auto& line : it->second)
            if (line.rfind(path + "  ", 0) == 0) {
                Json t = Json::parse(line.substr(path.size() + 2), nullptr, false);
                return t.is_string() ? t.get<std::string>() : std::string();
            }
        return {};
    }
    std::string Screen(const std::string& note) const {
        std::string all;
        if (auto it = screens.find(note); it != screens.end())
            for (const auto& l : it->second) all += l + "\n";
        return all;
    }
};

inline PlayResult Play(const fs::path& data, const fs::path& script, const std::string& extraArgs = "") {
    fs::create_directories(data);
    const fs::path err = data.parent_path() / (data.filename().string() + ".stderr");
    const fs::path tree = data.parent_path() / (data.filename().string() + ".ui.txt");
    const std::string cmd = std::string("'") + POMELU_BINARY + "' --headless --run-seconds 900 --data-dir '" +
                            data.string() + "' --script '" + script.string() + "' --ui-tree '" + tree.string() +
                            "' " + extraArgs + " 2>'" + err.string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    PlayResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(err);
    if (fs::exists(data / "save.json")) r.save = Json::parse(Slurp(data / "save.json"), nullptr, false);
    std::istringstream log(Slurp(data / "pomelu.log"));
    for (std::string line; std::getline(log, line);) r.log.push_back(std::regex_replace(line, StampPattern(), "<time>"));
    std::istringstream screens(Slurp(tree));
    std::vector<std::string>* current = nullptr;
    for (std::string line; std::getline(screens, line);) {
        if (line.rfind("## ", 0) == 0) {
            std::string note = line.substr(3, line.rfind(" @ ") - 3);
            current = &r.screens[note];
        } else if (current && !line.empty() && line[0] != '#') {
            current->push_back(line);
        }
    }
    return r;
}

inline fs::path PlaythroughScript(const std::string& name) { return fs::path(POMELU_PLAYTHROUGHS) / name; }

}  // namespace pomelu::test
