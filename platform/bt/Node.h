#pragma once
// Tree nodes: leaves wrapping tasks, composites and decorators. A node is ticked by its parent and
// answers Running, Success or Failure; a running node can be aborted (stop hooks run) or paused.
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/Task.h"

namespace pomelu::bt {

enum class Status { Running, Success, Failure };

class Node;

// State of one tree update. Branches that a higher-priority branch is about to interrupt wait here
// and are aborted just before the first action of the interrupting branch starts, so their stop
// hooks run before its start hooks.
struct TickState {
    TreeContext* ctx = nullptr;
    std::vector<Node*> pending;
    void FlushInterrupts();
};

class Node {
public:
    virtual ~Node() = default;
    Status Tick(TickState& st);
    // Stops a running node and everything running below it.
    void Abort(TickState& st);
    // Tells the running tasks below that the tree is paused.
    void Pause();
    bool running() const { return running_; }

    void SetName(std::string n) { name_ = std::move(n); }
    // The authored name, else the kind of node.
    virtual std::string Label() const { return name_.empty() ? Kind() : name_; }
    virtual std::string Kind() const = 0;
    // The child that is running now (nullptr for leaves or when idle).
    virtual const Node* RunningChild() const { return nullptr; }

protected:
    virtual Status OnTick(TickState& st) = 0;
    virtual void OnAbort(TickState&) {}
    virtual void OnPause() {}
    std::string name_;

private:
    bool running_ = false;
};

using NodePtr = std::unique_ptr<Node>;

class ActionNode final : public Node {
public:
    explicit ActionNode(std::unique_ptr<ActionTask> t) : task_(std::move(t)) {}
    std::string Kind() const override { return task_->TaskName(); }
    std::string Label() const override;
    ActionTask& task() { return *task_; }
protected:
    Status OnTick(TickState& st) override;
    void OnAbort(TickState&) override;
    void OnPause() override { task_->OnPause(); }
private:
    std::unique_ptr<ActionTask> task_;
};

class ConditionNode final : public Node {
public:
    ConditionNode(std::unique_ptr<ConditionTask> t, bool invert) : task_(std::move(t)), invert_(invert) {}
    std::string Kind() const override { return task_->TaskName(); }
    ConditionTask& task() { return *task_; }
protected:
    Status OnTick(TickState&) override { return task_->OnCheck() != invert_ ? Status::Success : Status::Failure; }
private:
    std::unique_ptr<ConditionTask> task_;
    bool invert_;
};

class Composite : public Node {
public:
    void Add(NodePtr child) { children_.push_back(std::move(child)); }
    void Reserve(size_t n) { children_.reserve(n); }
    const std::vector<NodePtr>& children() const { return children_; }
protected:
    std::vector<NodePtr> children_;
};

// Runs children in order until one fails; resumes the running child on the next update.
class Sequence final : public Composite {
public:
    std::string Kind() const override { return "Sequence"; }
    const Node* RunningChild() const override;
protected:
    Status OnTick(TickState& st) override;
    void OnAbort(TickState& st) override;
    void OnPause() override;
private:
    size_t current_ = 0;
};

// Runs children in order until one succeeds; resumes the running child on the next update.
class Selector final : public Composite {
public:
    std::string Kind() const override { return "Selector"; }
    const Node* RunningChild() const override;
protected:
    Status OnTick(TickState& st) override;
    void OnAbort(TickState& st) override;
    void OnPause() override;
private:
    size_t current_ = 0;
};

// Re-checks every higher-priority child on each update; one that runs or succeeds interrupts a
// lower running child.
class PrioritySelector final : public Composite {
public:
    std::string Kind() const override { return "PrioritySelector"; }
    const Node* RunningChild() const override;
protected:
    Status OnTick(TickState& st) override;
    void OnAbort(TickState& st) override;
    void OnPause() override;
private:
    int running_ = -1;
};

class Decorator : public Node {
public:
    explicit Decorator(NodePtr child) : child_(std::move(child)) {}
    const Node* RunningChild() const override { return child_ && child_->running() ? child_.get() : nullptr; }
    Node* child() const { return child_.get(); }
protected:
    void OnAbort(TickState& st) override { child_->Abort(st); }
    void OnPause() override { child_->Pause(); }
    NodePtr child_;
};

// Runs its child `times` times (0: for ever), one run per update at most; with `untilFailure` it
// ends with success as soon as the child fails.
class Repeat final : public Decorator {
public:
    Repeat(NodePtr child, int times, bool untilFailure) : Decorator(std::move(child)), times_(times), untilFailure_(untilFailure) {}
    std::string Kind() const override { return "Repeat"; }
protected:
    Status OnTick(TickState& st) override;
    void OnAbort(TickState& st) override { count_ = 0; Decorator::OnAbort(st); }
private:
    int times_;
    bool untilFailure_;
    int count_ = 0;
};

// Keeps running until its child (a condition) succeeds; fails after `timeout` seconds when above 0.
class WaitUntil final : public Decorator {
public:
    WaitUntil(NodePtr child, float timeout) : Decorator(std::move(child)), timeout_(timeout) {}
    std::string Kind() const override { return "WaitUntil"; }
protected:
    Status OnTick(TickState& st) override;
private:
    float timeout_;
    float elapsed_ = 0;
};

// Swaps success and failure.
class Invert final : public Decorator {
public:
    using Decorator::Decorator;
    std::string Kind() const override { return "Invert"; }
protected:
    Status OnTick(TickState& st) override;
};

// After its child failed, fails at once for `seconds` without running it.
class Cooldown final : public Decorator {
public:
    Cooldown(NodePtr child, float seconds) : Decorator(std::move(child)), seconds_(seconds) {}
    std::string Kind() const override { return "Cooldown"; }
protected:
    Status OnTick(TickState& st) override;
private:
    float seconds_;
    double failedAt_ = -1;
};

// Runs its body; once the body has started, the cleanup children run when it ends in any way,
// also when it is interrupted (releasing what the body claimed).
class Finally final : public Decorator {
public:
    explicit Finally(NodePtr body) : Decorator(std::move(body)) {}
    void AddCleanup(NodePtr n) { cleanup_.push_back(std::move(n)); }
    const std::vector<NodePtr>& cleanup() const { return cleanup_; }
    std::string Kind() const override { return "Finally"; }
protected:
    Status OnTick(TickState& st) override;
    void OnAbort(TickState& st) override;
private:
    void RunCleanup(TickState& st);
    std::vector<NodePtr> cleanup_;
};

// Runs for `seconds` of tree updates, then succeeds.
class Wait final : public Node {
public:
    explicit Wait(float seconds) : seconds_(seconds) {}
    std::string Kind() const override { return "Wait"; }
protected:
    Status OnTick(TickState& st) override;
private:
    float seconds_;
    float elapsed_ = 0;
};

}  // namespace pomelu::bt
