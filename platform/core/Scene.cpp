#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace pomelu {

namespace {
void CollectTree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (auto* c : obj->transform().children()) CollectTree(c->gameObject(), out);
}
}  // namespace

Scene::~Scene() { DestroyAllNow(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* obj = objects_.back().get();
    if (parent) {
        // A child lives in its parent's scene.
        Scene* target = parent->gameObject()->scene();
        if (target != this) MoveObjectTo(obj, *target);
        obj->transform().SetParent(parent, false);
    }
    return obj;
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->IsDestroying()) return;
    std::vector<GameObject*> tree;
    CollectTree(obj, tree);
    for (auto* g : tree) {
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
        g->scene_->hasPendingDestroy_ = true;
    }
}

void Scene::DestroyComponent(Component* c) {
    if (!c || c->IsDestroying()) return;
    c->destroying_ = true;
    hasPendingDestroy_ = true;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroying()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroying() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->IsDestroying() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->IsDestroying() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroying() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

void Scene::MoveObjectTo(GameObject* obj, Scene& target) {
    std::vector<GameObject*> tree;
    CollectTree(obj, tree);
    for (auto* g : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == g; });
        if (it == objects_.end()) continue;
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        g->scene_ = &target;
        if (g->IsDestroying()) target.hasPendingDestroy_ = true;
    }
}

void Scene::FlushDestroyed() {
    if (!hasPendingDestroy_) return;
    hasPendingDestroy_ = false;
    // Hooks first (they may still look at their neighbours), then free the memory.
    std::vector<GameObject*> dying;
    for (auto& o : objects_) {
        if (o->IsDestroying()) dying.push_back(o.get());
        else
            for (auto& c : o->components_)
                if (c->IsDestroying()) { dying.push_back(o.get()); break; }
    }
    for (auto* g : dying) {
        for (auto& c : g->components_) {
            if (!c->IsDestroying()) continue;
            engine_->StopCoroutinesOf(c.get());
            if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
            if (c->awoken_) c->OnDestroy();
        }
    }
    for (auto* g : dying)
        if (!g->IsDestroying())
            std::erase_if(g->components_, [](auto& c) { return c->IsDestroying(); });
    std::erase_if(objects_, [](auto& o) { return o->IsDestroying(); });
}

void Scene::DestroyAllNow() {
    for (auto& o : objects_) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
    hasPendingDestroy_ = true;
    FlushDestroyed();
    objects_.clear();
}

// ---------------------------------------------------------------------------

SceneManager::SceneManager(Engine* engine)
    : engine_(engine),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(engine, "Untitled")) {}

SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::DestroyAll() {
    if (active_) active_->DestroyAllNow();
    if (persistent_) persistent_->DestroyAllNow();
}

void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

void SceneManager::ApplyPendingLoad() {
    if (pending_.empty()) return;
    std::string name = std::exchange(pending_, {});
    active_->DestroyAllNow();
    active_ = std::make_unique<Scene>(engine_, name);
    bool built = false;
    if (auto it = builders_.find(name); it != builders_.end()) {
        it->second(*active_);
        built = true;
    } else if (loader_) {
        built = loader_(*active_, name);
    }
    if (!built) engine_->log().Error("[SceneManager] 场景不存在: " + name);
    for (auto& l : std::vector(loadedListeners_)) l(*active_);
}

GameObject* SceneManager::FindWithTag(std::string_view tag) {
    for (auto* s : LoadedScenes())
        if (auto* g = s->FindWithTag(tag)) return g;
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto* s : LoadedScenes())
        for (auto* g : s->FindGameObjectsWithTag(tag)) out.push_back(g);
    return out;
}

GameObject* SceneManager::Find(std::string_view name) {
    for (auto* s : LoadedScenes())
        if (auto* g = s->Find(name)) return g;
    return nullptr;
}

}  // namespace pomelu
