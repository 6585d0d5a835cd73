/*
 * Hands a task its tree's context and passes that context's blackboard to the task's parameters
 * through a small visitor; engine() falls back to Engine::Get().
 */
#include "platform/bt/Task.h"

#include "platform/core/Engine.h"

namespace pomelu::bt {

Engine& Task::engine() const { return ctx_ && ctx_->engine ? *ctx_->engine : Engine::Get(); }

void Task::Bind(TreeContext* ctx) {
    ctx_ = ctx;
    struct Binder final : ParamVisitor {
        Blackboard* bb;
        void Param(const char*, BBParameterBase& p, bool) override { p.SetBlackboard(bb); }
    } binder;
    binder.bb = &ctx->blackboard;
    Params(binder);
}

}  // namespace pomelu::bt
