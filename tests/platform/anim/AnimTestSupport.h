/*
 * Lets a test assert the exact order of animator hooks as a list of strings. Record sets up a
 * Recorder on a state or machine definition; when an animator runs its instance of it, the hooks
 * append entries such as "idle:enter Idle" to the caller's log. MakeAnimator supplies that
 * animator, with its controller set before any frame has run.
 */
#pragma once
// Helpers for animator tests: a behaviour that records its hooks, and an animator on a fresh object.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

struct Recorder : StateMachineBehaviour {
    POMELU_BEHAVIOUR(Recorder)
    std::vector<std::string>* log = nullptr;
    std::string tag;
    bool recordUpdates = true;
    void Add(const std::string& s) { if (log) log->push_back(tag + ":" + s); }
    void OnStateEnter(Animator&, const StateInfo& i) override { Add("enter " + i.name); }
    void OnStateUpdate(Animator&, const StateInfo& i) override { if (recordUpdates) Add("update " + i.name); }
    void OnStateExit(Animator&, const StateInfo& i) override { Add("exit " + i.name); }
    void OnStateMachineEnter(Animator&, const std::string& m) override { Add("machine enter " + m); }
    void OnStateMachineExit(Animator&, const std::string& m) override { Add("machine exit " + m); }
};

// Adds a recorder tagged `tag` writing into `log`.
template <class Def>
void Record(Def& def, std::vector<std::string>& log, std::string tag, bool updates = true) {
    // The tag is copied into the callback but the log is held by reference, so the log has to
    // outlive the animators built from this definition.
    def.template AddBehaviour<Recorder>([&log, tag, updates](Recorder& r) {
        r.log = &log;
        r.tag = tag;
        r.recordUpdates = updates;
    });
}

inline Animator* MakeAnimator(TestWorld& w, std::shared_ptr<AnimatorController> c, const std::string& name = "Pet") {
    auto* a = w.Create(name)->AddComponent<Animator>();
    a->SetController(std::move(c));
    return a;
}

}  // namespace pomelu::test
