/*
 * Ties a behaviour tree to a component's life: Start loads it, Update ticks it unless a hold is in
 * force, OnDisable pauses it and OnDestroy stops it. Holds are counted in an engine service, so
 * scopes may overlap and ticking resumes when the last one ends.
 */
#include "platform/bt/BehaviourTreeOwner.h"

#include "platform/bt/TreeLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace pomelu {

void BehaviourTreeOwner::Fields(FieldVisitor& v) { v("tree", tree); }

void BehaviourTreeOwner::Start() {
    // A tree set before Start is kept, and loaded_ limits loading to one attempt.
    if (loaded_ || tree_) return;
    loaded_ = true;
    if (!tree.empty()) SetTree(bt::LoadTree(engine(), tree));
}

void BehaviourTreeOwner::SetTree(std::unique_ptr<bt::BehaviourTree> t) {
    // Destroying a tree does not stop it, so its stop hooks are run first.
    if (tree_) tree_->Stop();
    tree_ = std::move(t);
    if (tree_) tree_->SetAgent(gameObject());
}

void BehaviourTreeOwner::Update(float dt) {
    // A held tree is not paused: no pause hooks run, and its clock stands still.
    if (tree_ && !engine().Service<BehaviourTreeHold>().held()) tree_->Tick(dt);
}

BehaviourTreeHold::Scope::Scope(Engine& engine) : engine_(&engine) { ++engine.Service<BehaviourTreeHold>().count_; }
BehaviourTreeHold::Scope::~Scope() {
    // The engine may be shutting down with the coroutine that held the trees.
    if (auto* hold = engine_->FindService<BehaviourTreeHold>()) --hold->count_;
}

void BehaviourTreeOwner::OnDisable() {
    // Going away: OnDestroy stops the tree instead.
    if (IsDestroying() || (gameObject() && gameObject()->IsDestroying())) return;
    if (tree_) tree_->Pause();
}

void BehaviourTreeOwner::OnDestroy() {
    if (tree_) tree_->Stop();
}

void BehaviourTreeOwner::StopBehaviour() {
    if (tree_) tree_->Stop();
}

void BehaviourTreeOwner::PauseBehaviour() {
    if (tree_) tree_->Pause();
}

}  // namespace pomelu
