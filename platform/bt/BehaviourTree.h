#pragma once
// One tree: its nodes, blackboard and agent. Ticked once per update; when the root ends, the next
// update starts it again.
#include <memory>
#include <string>

#include "platform/bt/Node.h"

namespace pomelu::bt {

class BehaviourTree {
public:
    explicit BehaviourTree(std::string name, Engine* engine = nullptr);
    ~BehaviourTree();

    const std::string& name() const { return name_; }
    TreeContext& context() { return ctx_; }
    Blackboard& blackboard() { return ctx_.blackboard; }
    void SetAgent(GameObject* agent) { ctx_.SetAgent(agent); }
    GameObject* agent() const { return ctx_.agent(); }

    // Takes the root; binds every task below it to this tree.
    void SetRoot(NodePtr root);
    Node* root() const { return root_.get(); }

    // One update of `dt` seconds; resumes a paused tree. Returns the root's status.
    Status Tick(float dt);
    // Aborts everything running (stop hooks run); the next Tick starts from the root.
    void Stop();
    // Pause hooks of the running tasks; the next Tick resumes where it was.
    void Pause();
    bool paused() const { return paused_; }
    bool running() const { return root_ && root_->running(); }

    // The labels from the root down to the running leaf, " > "-separated ("" when idle).
    std::string CurrentPath() const;

private:
    std::string name_;
    TreeContext ctx_;
    NodePtr root_;
    bool paused_ = false;
    std::string lastPath_;
    std::vector<Node*> pending_;  // the interrupt list's buffer between updates
};

}  // namespace pomelu::bt
