#pragma once
// The leaves of a behaviour tree. A condition answers true or false each time the tree reaches it; an
// action has start, update, stop and pause hooks and ends in success or failure, or keeps running.
#include <string>
#include <vector>

#include "platform/bt/BBParameter.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneVersion.h"

namespace pomelu {
class Engine;
}

namespace pomelu::bt {

// What every task of one tree shares: the agent object, the blackboard and the frame time.
struct TreeContext {
    Engine* engine = nullptr;
    Blackboard blackboard;
    float deltaTime = 0;
    double time = 0;  // seconds of tree updates since the tree was made

    // The object running the tree (none once it is gone).
    GameObject* agent() const { return agent_.get(); }
    void SetAgent(GameObject* g) {
        agent_.Reset(g);
        found_.clear();
    }

    // The agent's first component of type T, as GameObject::GetComponent finds it. The tasks ask for
    // the same few components many times an update, so each answer is kept while the scene version
    // holds: neither the agent nor its components can come, go or be marked for destruction without
    // a new version.
    template <class T> T* AgentComponent() {
        const void* type = &kTypeKey<T>;
        const std::uint64_t version = scene_version::Get();
        Found* f = nullptr;
        for (auto& e : found_)
            if (e.type == type) f = &e;
        if (f && f->version == version) return static_cast<T*>(f->typed);
        GameObject* g = agent_.get();
        T* t = g ? g->GetComponent<T>() : nullptr;
        if (!f) f = &found_.emplace_back();
        *f = {type, version, t};
        return t;
    }

private:
    template <class T> static constexpr char kTypeKey = 0;
    struct Found {
        const void* type = nullptr;
        std::uint64_t version = 0;  // the scene version the answer was found at
        void* typed = nullptr;      // the component as T*, or nullptr
    };
    Ref<GameObject> agent_;
    std::vector<Found> found_;
};

// Visits a task's parameters by name (the tree loader sets them from authored data).
class ParamVisitor {
public:
    virtual ~ParamVisitor() = default;
    // `blackboardOnly`: the parameter must be bound to a variable (the task writes its result there).
    virtual void Param(const char* name, BBParameterBase& p, bool blackboardOnly = false) = 0;
    void operator()(const char* name, BBParameterBase& p, bool blackboardOnly = false) { Param(name, p, blackboardOnly); }
};

class Task {
public:
    virtual ~Task() = default;
    // The registered name ("CheckPetEnergy").
    virtual const char* TaskName() const = 0;
    // The parameters, in declaration order.
    virtual void Params(ParamVisitor&) {}
    // One-line text shown where the tree is displayed.
    virtual std::string Summary() const { return TaskName(); }

    // The object running the tree (none once it is gone).
    GameObject* agentObject() const { return ctx_ ? ctx_->agent() : nullptr; }
    // A component of the agent object, or nullptr.
    template <class T> T* agent() const { return ctx_ ? ctx_->AgentComponent<T>() : nullptr; }
    Blackboard* blackboard() const { return ctx_ ? &ctx_->blackboard : nullptr; }
    float deltaTime() const { return ctx_ ? ctx_->deltaTime : 0.0f; }
    Engine& engine() const;

    // Called by the tree when it is built.
    void Bind(TreeContext* ctx);

private:
    TreeContext* ctx_ = nullptr;
};

class ConditionTask : public Task {
public:
    // The check, run each time the tree reaches the condition.
    virtual bool OnCheck() = 0;
};

class ActionTask : public Task {
public:
    enum class State { Idle, Running, Succeeded, Failed };

    // Hooks: start (once when reached), update (every tree update while running), stop (when it
    // ends or is interrupted), pause (when the tree is paused while it runs).
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}
    virtual void OnPause() {}

    // Ends the task from a hook with success or failure.
    void EndAction(bool success) { if (state_ == State::Running) state_ = success ? State::Succeeded : State::Failed; }
    bool isRunning() const { return state_ == State::Running; }
    State state() const { return state_; }
    // Seconds of tree updates since the start hook.
    float elapsedTime() const { return elapsed_; }

    // Driven by the tree.
    void BeginRun() { state_ = State::Running; elapsed_ = 0; }
    void AddElapsed(float dt) { elapsed_ += dt; }
    void Reset() { state_ = State::Idle; }

private:
    State state_ = State::Idle;
    float elapsed_ = 0;
};

// Declares the registered name of a task class.
#define POMELU_BT_TASK(Type) \
    static constexpr const char* kTaskName = #Type; \
    const char* TaskName() const override { return kTaskName; }

}  // namespace pomelu::bt
