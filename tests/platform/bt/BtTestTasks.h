#pragma once
// Small tasks that write what happens to them into a journal (an engine service).
#include <string>
#include <vector>

#include "platform/bt/TaskRegistry.h"
#include "platform/bt/TreeLoader.h"
#include "platform/core/Engine.h"

namespace pomelu::test {

struct BtJournal {
    std::vector<std::string> events;
    std::string Joined() const {
        std::string s;
        for (auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

// Runs for `frames` updates after its start (0: ends in its start hook) and ends with `succeed`.
struct Probe : bt::ActionTask {
    POMELU_BT_TASK(Probe)
    bt::BBParameter<std::string> id{std::string("?")};
    bt::BBParameter<int> frames{0};
    bt::BBParameter<bool> succeed{true};
    int updates = 0;
    void Params(bt::ParamVisitor& v) override { v("id", id); v("frames", frames); v("succeed", succeed); }
    void Note(const char* what) { engine().Service<BtJournal>().events.push_back(std::string(what) + ":" + id.Get()); }
    void OnExecute() override {
        updates = 0;
        Note("start");
        if (frames.Get() == 0) EndAction(succeed.Get());
    }
    void OnUpdate() override {
        Note("update");
        if (++updates >= frames.Get()) EndAction(succeed.Get());
    }
    void OnStop() override { Note("stop"); }
    void OnPause() override { Note("pause"); }
};

// True when its parameter is.
struct Flag : bt::ConditionTask {
    POMELU_BT_TASK(Flag)
    bt::BBParameter<bool> value{false};
    void Params(bt::ParamVisitor& v) override { v("value", value); }
    bool OnCheck() override { return value.Get(); }
};

// Writes its agent's name into a blackboard-only string variable.
struct WriteName : bt::ActionTask {
    POMELU_BT_TASK(WriteName)
    bt::BBParameter<std::string> saveTo;
    void Params(bt::ParamVisitor& v) override { v("saveTo", saveTo, true); }
    void OnExecute() override {
        saveTo.Set(agentObject() ? agentObject()->name() : "none");
        EndAction(true);
    }
};

inline void RegisterTestTasks(Engine& e) {
    auto& r = e.Service<bt::TaskRegistry>();
    r.Register<Probe>();
    r.Register<Flag>();
    r.Register<WriteName>();
}

inline std::unique_ptr<bt::BehaviourTree> TreeFromText(Engine& e, const char* text) {
    RegisterTestTasks(e);
    return bt::BuildTree(e, Json::parse(text), "Test");
}

}  // namespace pomelu::test
