/*
 * Runs the component life cycle of a game object and passes activity changes down the transform
 * tree. The hooks depend on activeInHierarchy, a cache that refreshes only after
 * scene_version::Bump, so a flag changes first, the version next, and hooks run last. Tag changes
 * and moves between scenes go through the owning scene, which keeps the tag index and the object's
 * storage.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace pomelu {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), transform_(this), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children are owned by the scene too; just cut the links.
    if (transform_.parent_) {
        auto& siblings = transform_.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform_), siblings.end());
    }
    for (auto* c : transform_.children_) c->parent_ = nullptr;
}

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::SetTag(std::string t) {
    if (t == tag_) return;
    // The scene looks the entry up by the current tag, so this must come before tag_ changes.
    scene_->RemoveFromTagIndex(this);
    tag_ = std::move(t);
    scene_->AddToTagIndex(this);
}

bool GameObject::ComputeActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->transform_.parent_ ? g->transform_.parent_->owner_ : nullptr)
        if (!g->active_) return false;
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_version::Bump();
    if (!activeInHierarchy()) return;
    // Set before the hook runs, so an activity change made inside Awake doesn't call it a second
    // time.
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component or deactivated the object, so all of that
    // is checked again.
    if (raw->enabled_ && !raw->IsDestroying() && activeInHierarchy()) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
        engine().QueueStart(raw);
    }
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    auto* reg = engine().FindService<ComponentRegistry>();
    if (!reg) return nullptr;
    auto c = reg->Create(typeName);
    if (!c) return nullptr;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Read before active_ changes. Under an inactive parent the old and new states are both false,
    // and no hook runs.
    bool was = activeInHierarchy();
    active_ = active;
    scene_version::Bump();
    UpdateActiveState(was);
}

void GameObject::OnParentChanged() {}

void GameObject::UpdateActiveState(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || IsDestroying()) return;
    // Copy: hooks may add components.
    std::vector<Component*> list;
    for (auto& c : components_) list.push_back(c.get());
    for (auto* c : list) {
        if (c->IsDestroying()) continue;
        if (now) {
            if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (!c->started_) engine().QueueStart(c);
            }
        } else {
            if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
            engine().StopCoroutinesOf(c);
        }
    }
    for (auto* child : std::vector<Transform*>(transform_.children_)) {
        GameObject* g = child->owner_;
        // A child whose own flag is on had the same old state as this object, so wasActive fits it
        // too; one switched off stays inactive either way.
        if (g->active_) g->UpdateActiveState(wasActive);
    }
}

void GameObject::DontDestroyOnLoad() {
    // Detached first, since a child lives in its parent's scene and only this subtree moves.
    if (transform_.parent_) transform_.SetParent(nullptr, true);
    Scene& persistent = engine().scenes().PersistentScene();
    if (scene_ != &persistent) scene_->MoveObjectTo(this, persistent);
}

}  // namespace pomelu
