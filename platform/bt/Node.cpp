/*
 * Ticks the nodes of a behaviour tree: leaves do the work, composites choose which child to tick,
 * and decorators change a child's result or timing. Tick records whether a node is still running,
 * and Abort and Pause act only on running nodes. A priority selector lists its running lower child
 * as pending, and an action about to start aborts the listed nodes first.
 */
#include "platform/bt/Node.h"

#include <algorithm>

namespace pomelu::bt {

void TickState::FlushInterrupts() {
    if (pending.empty()) return;
    // Aborting may start cleanup actions, which flush again: the list is taken out first.
    auto nodes = std::move(pending);
    pending.clear();
    for (Node* n : nodes) n->Abort(*this);
    // If the aborts listed nothing new, the emptied buffer goes back so that its memory is reused.
    if (pending.empty()) {
        nodes.clear();
        pending = std::move(nodes);
    }
}

Status Node::Tick(TickState& st) {
    Status s = OnTick(st);
    // Written after OnTick, so inside OnTick running() still tells whether the node was running
    // after its last tick.
    running_ = s == Status::Running;
    return s;
}

void Node::Abort(TickState& st) {
    if (!running_) return;
    // Cleared before OnAbort, so a nested Abort of this node does nothing.
    running_ = false;
    OnAbort(st);
}

void Node::Pause() {
    if (running_) OnPause();
}

// ---- leaves

std::string ActionNode::Label() const {
    std::string s = task_->Summary();
    std::string k = task_->TaskName();
    // Without a name, task "Eat" with summary "bowl" reads "Eat (bowl)"; equal texts are shown
    // once.
    return name_.empty() ? (s == k ? k : k + " (" + s + ")") : name_;
}

Status ActionNode::OnTick(TickState& st) {
    if (!running()) {
        // Interrupted actions run their stop hooks before this one's OnExecute.
        st.FlushInterrupts();
        task_->BeginRun();
        task_->OnExecute();
    } else {
        task_->AddElapsed(st.ctx->deltaTime);
        // A task that has ended since the last update gets no OnUpdate; its result is reported
        // below.
        if (task_->isRunning()) task_->OnUpdate();
    }
    if (task_->isRunning()) return Status::Running;
    Status s = task_->state() == ActionTask::State::Succeeded ? Status::Success : Status::Failure;
    task_->OnStop();
    task_->Reset();
    return s;
}

void ActionNode::OnAbort(TickState&) {
    if (!task_->isRunning()) return;
    task_->OnStop();
    task_->Reset();
}

// ---- composites

Status Sequence::OnTick(TickState& st) {
    // Resumes at current_: if child 0 succeeded and child 1 is running, the next update starts at
    // child 1.
    for (; current_ < children_.size(); ++current_) {
        Status s = children_[current_]->Tick(st);
        if (s == Status::Running) return s;
        if (s == Status::Failure) { current_ = 0; return s; }
    }
    current_ = 0;
    return Status::Success;
}
void Sequence::OnAbort(TickState& st) {
    if (current_ < children_.size()) children_[current_]->Abort(st);
    current_ = 0;
}
void Sequence::OnPause() { if (current_ < children_.size()) children_[current_]->Pause(); }
const Node* Sequence::RunningChild() const {
    return running() && current_ < children_.size() ? children_[current_].get() : nullptr;
}

// Children that failed are not tried again while a later one runs, unlike in PrioritySelector.
Status Selector::OnTick(TickState& st) {
    for (; current_ < children_.size(); ++current_) {
        Status s = children_[current_]->Tick(st);
        if (s == Status::Running) return s;
        if (s == Status::Success) { current_ = 0; return s; }
    }
    current_ = 0;
    return Status::Failure;
}
void Selector::OnAbort(TickState& st) {
    if (current_ < children_.size()) children_[current_]->Abort(st);
    current_ = 0;
}
void Selector::OnPause() { if (current_ < children_.size()) children_[current_]->Pause(); }
const Node* Selector::RunningChild() const {
    return running() && current_ < children_.size() ? children_[current_].get() : nullptr;
}

// Starts from the first child on every update, so a higher child can take over. Say child 2 is
// running and child 0 is tried: child 2 is listed as pending, and an action starting in child 0
// aborts it. If child 0 fails without starting one, child 2 is taken off the list and goes on
// undisturbed.
Status PrioritySelector::OnTick(TickState& st) {
    for (int i = 0; i < static_cast<int>(children_.size()); ++i) {
        Node* lower = running_ > i ? children_[running_].get() : nullptr;
        if (lower) st.pending.push_back(lower);
        Status s = children_[i]->Tick(st);
        bool stillPending = false;
        if (lower) {
            auto it = std::find(st.pending.begin(), st.pending.end(), lower);
            stillPending = it != st.pending.end();
            if (stillPending) st.pending.erase(it);
            else running_ = -1;  // already interrupted by an action of child i
        }
        if (s == Status::Failure) continue;
        // Child i took over without starting an action, as a Wait does, so the lower child is
        // aborted here.
        if (stillPending) lower->Abort(st);
        running_ = s == Status::Running ? i : -1;
        return s;
    }
    running_ = -1;
    return Status::Failure;
}
void PrioritySelector::OnAbort(TickState& st) {
    if (running_ >= 0) children_[running_]->Abort(st);
    running_ = -1;
}
void PrioritySelector::OnPause() { if (running_ >= 0) children_[running_]->Pause(); }
const Node* PrioritySelector::RunningChild() const {
    return running() && running_ >= 0 ? children_[running_].get() : nullptr;
}

// ---- decorators

Status Repeat::OnTick(TickState& st) {
    Status s = child_->Tick(st);
    if (s == Status::Running) return s;
    if (untilFailure_ && s == Status::Failure) { count_ = 0; return Status::Success; }
    ++count_;
    // With times_ at 3, the third finished pass ends the node with that pass's status; 0 or less
    // sets no limit.
    if (times_ > 0 && count_ >= times_) { count_ = 0; return s; }
    // The next pass waits for the next update, so a child that finishes at once cannot loop within
    // one tick.
    return Status::Running;
}

Status WaitUntil::OnTick(TickState& st) {
    if (!running()) elapsed_ = 0;
    else elapsed_ += st.ctx->deltaTime;
    Status s = child_->Tick(st);
    // Success is checked before the timeout, so it still counts on the update where time runs out.
    // A failed child is simply ticked again.
    if (s == Status::Success) return s;
    if (timeout_ > 0 && elapsed_ >= timeout_) {
        child_->Abort(st);
        return Status::Failure;
    }
    return Status::Running;
}

Status Invert::OnTick(TickState& st) {
    Status s = child_->Tick(st);
    if (s == Status::Running) return s;
    return s == Status::Success ? Status::Failure : Status::Success;
}

Status Cooldown::OnTick(TickState& st) {
    // Only a new start is refused; a running child is never cut off. With seconds_ at 5 and a
    // failure at 10, a start at 12 fails and one at 15 goes ahead. A negative failedAt_ skips the
    // check.
    if (!running() && failedAt_ >= 0 && st.ctx->time - failedAt_ < seconds_) return Status::Failure;
    Status s = child_->Tick(st);
    if (s == Status::Failure) failedAt_ = st.ctx->time;
    return s;
}

Status Finally::OnTick(TickState& st) {
    Status s = child_->Tick(st);
    if (s != Status::Running) RunCleanup(st);
    return s;
}
void Finally::OnAbort(TickState& st) {
    // The child's stop hooks run before the cleanup.
    child_->Abort(st);
    RunCleanup(st);
}
void Finally::RunCleanup(TickState& st) {
    // Each cleanup node gets one tick, whatever the others return; one still running after it is
    // aborted.
    for (auto& c : cleanup_)
        if (c->Tick(st) == Status::Running) c->Abort(st);
}

Status Wait::OnTick(TickState& st) {
    if (!running()) elapsed_ = 0;
    elapsed_ += st.ctx->deltaTime;
    // The first update's time counts too, and the small margin keeps float rounding from costing
    // an extra update.
    if (elapsed_ + 1e-6f >= seconds_) return Status::Success;
    return Status::Running;
}

}  // namespace pomelu::bt
