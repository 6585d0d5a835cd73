/*
 * Runs a tree of nodes against one context that holds its clock, blackboard and agent. SetRoot
 * binds the tasks to that context, Tick advances the clock and then the root, and Stop aborts
 * whatever is running.
 */
#include "platform/bt/BehaviourTree.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace pomelu::bt {

namespace {
void BindAll(Node* n, TreeContext* ctx);

void BindChildren(const std::vector<NodePtr>& kids, TreeContext* ctx) {
    for (auto& k : kids) BindAll(k.get(), ctx);
}

// Each kind of node keeps its children differently. A new kind with children that is neither a
// Composite nor a Decorator needs a branch here, or its tasks stay unbound.
void BindAll(Node* n, TreeContext* ctx) {
    if (!n) return;
    if (auto* a = dynamic_cast<ActionNode*>(n)) a->task().Bind(ctx);
    else if (auto* c = dynamic_cast<ConditionNode*>(n)) c->task().Bind(ctx);
    else if (auto* comp = dynamic_cast<Composite*>(n)) BindChildren(comp->children(), ctx);
    else if (auto* d = dynamic_cast<Decorator*>(n)) {
        BindAll(d->child(), ctx);
        // The cleanup nodes are held apart from the child and need their own walk.
        if (auto* f = dynamic_cast<Finally*>(n)) BindChildren(f->cleanup(), ctx);
    }
}
}  // namespace

BehaviourTree::BehaviourTree(std::string name, Engine* engine) : name_(std::move(name)) {
    ctx_.engine = engine ? engine : Engine::Current();
}

BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::SetRoot(NodePtr root) {
    // The old nodes must run their stop hooks before they are destroyed by the assignment below.
    Stop();
    root_ = std::move(root);
    BindAll(root_.get(), &ctx_);
}

Status BehaviourTree::Tick(float dt) {
    if (!root_) return Status::Failure;
    paused_ = false;
    ctx_.deltaTime = dt;
    // The clock moves before the root ticks, because nodes such as Cooldown and Wait read the time
    // during their tick.
    ctx_.time += dt;
    // The interrupt list is used on most updates: its buffer is kept from one update to the next.
    TickState st{&ctx_, std::move(pending_)};
    st.pending.clear();
    Status s = root_->Tick(st);
    st.FlushInterrupts();
    pending_ = std::move(st.pending);
    if (ctx_.engine && ctx_.engine->log().Enabled(LogLevel::Debug)) {
        std::string path = CurrentPath();
        // Logs a path only when it differs from the last one logged, not on every update.
        if (path != lastPath_) {
            auto* g = agent();
            ctx_.engine->log().Debug(fmt::format("[BT] {} {}: {}", g ? g->name() : std::string("-"), name_, path));
            lastPath_ = std::move(path);
        }
    }
    return s;
}

void BehaviourTree::Stop() {
    if (!root_) return;
    TickState st{&ctx_, {}};
    root_->Abort(st);
    st.FlushInterrupts();
    paused_ = false;
}

void BehaviourTree::Pause() {
    // A second Pause without a Tick between them does not run the pause hooks again.
    if (!root_ || paused_) return;
    root_->Pause();
    paused_ = true;
}

std::string BehaviourTree::CurrentPath() const {
    std::string out;
    // Follows the running child of each node until one has none.
    for (const Node* n = root_ && root_->running() ? root_.get() : nullptr; n; n = n->RunningChild()) {
        if (!out.empty()) out += " > ";
        out += n->Label();
    }
    return out;
}

}  // namespace pomelu::bt
