#pragma once
// Runs one behaviour tree on its object, ticked once per frame. The tree is loaded by resource path
// when the component starts; the object is the agent of every task in it.
#include <memory>
#include <string>

#include "platform/bt/BehaviourTree.h"
#include "platform/core/Component.h"

namespace pomelu {

class Engine;

// Engine service: while held, no tree ticks. A room being built holds it, so agents do not look for
// objects that are still on their way.
class BehaviourTreeHold {
public:
    bool held() const { return count_ > 0; }
    // Holds the trees for its lifetime.
    class Scope {
    public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* engine_;
    };

private:
    int count_ = 0;
};

class BehaviourTreeOwner : public Component {
public:
    POMELU_COMPONENT(BehaviourTreeOwner)

    std::string tree;  // resource path, e.g. "BT/Pet_CatBrown"

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

    // Replaces the running tree (stopping the old one); the object becomes its agent.
    void SetTree(std::unique_ptr<bt::BehaviourTree> t);
    bt::BehaviourTree* behaviour() const { return tree_.get(); }
    bt::Blackboard* blackboard() const { return tree_ ? &tree_->blackboard() : nullptr; }
    // Stops the tree (stop hooks run); it starts again from the root on the next frame.
    void StopBehaviour();
    // Pauses the tree (pause hooks run); ticking resumes on the next frame.
    void PauseBehaviour();

private:
    std::unique_ptr<bt::BehaviourTree> tree_;
    bool loaded_ = false;
};

}  // namespace pomelu
