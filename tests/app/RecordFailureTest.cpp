// --record never costs the game: a recording that cannot be written (a file-size limit, a full disk)
// stops with one warning naming the file and the reason, and the run goes on to its quit save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/Playthrough.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

struct ChildRun {
    int status = -1;
    std::string err;
};

// Runs the program with `args` in a child, under a file-size limit when `fileLimit` > 0.
ChildRun RunLimited(const std::vector<std::string>& args, rlim_t fileLimit, const fs::path& errPath) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (fileLimit > 0) {
            rlimit r{fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        std::vector<char*> argv{const_cast<char*>(POMELU_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(POMELU_BINARY, argv.data());
        _exit(127);
    }
    ChildRun r;
    waitpid(pid, &r.status, 0);
    r.err = Slurp(errPath);
    return r;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(RecordFailure, StopsRecordingWithOneWarningAndKeepsTheQuitSave) {
    TestWorld w;
    // Enough scripted notes that their recording passes 12 KiB well before the quit.
    const fs::path script = w.dataDir() / "notes.jsonl";
    {
        std::ofstream out(script);
        for (int i = 0; i < 300; ++i)
            out << "{\"at\": " << 0.05 * i << ", \"note\": \"" << std::string(60, 'n') << i << "\"}\n";
        out << "{\"at\": 20, \"quit\": true}\n";
    }
    struct Case {
        const char* name;
        std::string target;  // "" : a file in the work folder
        rlim_t fileLimit;
        const char* reason;
    } cases[] = {
        {"file-size limit", "", 12 * 1024, "File too large"},
        {"full disk", "/dev/full", 0, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = w.dataDir() / (std::string("d-") + c.name);
        const std::string target = c.target.empty() ? (w.dataDir() / (std::string(c.name) + ".jsonl")).string() : c.target;
        const ChildRun r = RunLimited({"--headless", "--run-seconds", "30", "--scene", "Gameplay", "--data-dir", data.string(),
                                  "--script", script.string(), "--record", target},
                                 c.fileLimit, w.dataDir() / "err.txt");
        ASSERT_TRUE(WIFEXITED(r.status)) << "ended by signal " << (WIFSIGNALED(r.status) ? WTERMSIG(r.status) : 0);
        EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.err;
        EXPECT_EQ(Count(r.err, "[App] 录制已停止"), 1u) << r.err;
        EXPECT_NE(r.err.find("录制已停止，无法写入录制文件 " + target + ": " + c.reason), std::string::npos) << r.err;
        // The game went on to the scripted quit and saved the room.
        EXPECT_NE(r.err.find("Pomelu 退出"), std::string::npos) << r.err;
        const Json save = Json::parse(Slurp(data / "save.json"), nullptr, false);
        ASSERT_TRUE(save.is_object());
        EXPECT_EQ(save["petsData"].size(), 1u);
        if (c.target.empty()) {
            // What was written is whole lines, each one a script line a replay can read.
            const std::string rec = Slurp(target);
            EXPECT_LE(rec.size(), 12u * 1024);
            EXPECT_GT(rec.size(), 0u);
            EXPECT_EQ(rec.back(), '\n');
            std::istringstream lines(rec);
            for (std::string line; std::getline(lines, line);) EXPECT_TRUE(Json::accept(line)) << line;
        }
    }
}

}  // namespace
}  // namespace pomelu::test
