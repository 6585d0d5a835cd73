/*
 * Owns game objects, indexes them by tag and takes them down in two stages. Destroy only marks a
 * tree; later RunDestroyHooks calls the hooks of marked components, and FreeDestroyed releases the
 * memory once no pass finds more. SceneManager does this across the persistent and active scenes
 * together, then swaps the active scene if a load is pending. Changes to the object set bump
 * scene_version, which makes cached queries and activity states refresh.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"

namespace pomelu {

namespace {
// Lists a parent before its children, so a moved tree is adopted, and numbered, in that order.
void CollectTree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (auto* c : obj->transform().children()) CollectTree(c->gameObject(), out);
}
}  // namespace

Scene::~Scene() { DestroyAllNow(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    Adopt(std::make_unique<GameObject>(this, std::move(name)));
    scene_version::Bump();
    // Adopt appends, so the new object is last. The pointer stays good when the list grows,
    // because the list holds owning pointers and not the objects themselves.
    GameObject* obj = objects_.back().get();
    if (parent) {
        // A child lives in its parent's scene.
        Scene* target = parent->gameObject()->scene();
        // Moved before it is linked, so parent and child are in the same scene when SetParent
        // runs.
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
        // Components are marked as well, because RunDestroyHooks picks its batch by the
        // component's mark, not the object's.
        for (auto& c : g->components_) c->destroying_ = true;
        g->scene_->hasPendingDestroy_ = true;
    }
    scene_version::Bump();
}

void Scene::DestroyComponent(Component* c) {
    if (!c || c->IsDestroying()) return;
    c->destroying_ = true;
    hasPendingDestroy_ = true;
    scene_version::Bump();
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
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    // The list is in object-list order, so the first match is the one a scan of objects_ would
    // find.
    for (auto* o : it->second)
        if (!o->IsDestroying() && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (auto* o : it->second)
        if (!o->IsDestroying() && o->activeInHierarchy()) out.push_back(o);
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    // Numbered before indexing, since the tag lists are sorted by this value. The counter only
    // rises, so an object moved in from another scene goes last.
    obj->sceneOrder_ = nextOrder_++;
    objects_.push_back(std::move(obj));
    AddToTagIndex(objects_.back().get());
}

void Scene::AddToTagIndex(GameObject* obj) {
    auto& list = byTag_[obj->tag()];
    // Keeps the list sorted when an older object takes the tag: with orders 2 and 7 present, an
    // object of order 5 goes between them.
    auto at = std::upper_bound(list.begin(), list.end(), obj->sceneOrder_,
                               [](std::uint64_t order, GameObject* o) { return order < o->sceneOrder_; });
    list.insert(at, obj);
}

void Scene::RemoveFromTagIndex(GameObject* obj) {
    auto it = byTag_.find(obj->tag());
    if (it == byTag_.end()) return;
    auto& list = it->second;
    // A binary search by sceneOrder_, so the object must still have the tag and order it was
    // indexed under.
    auto at = std::lower_bound(list.begin(), list.end(), obj->sceneOrder_,
                               [](GameObject* o, std::uint64_t order) { return o->sceneOrder_ < order; });
    if (at != list.end() && *at == obj) list.erase(at);
}

void Scene::MoveObjectTo(GameObject* obj, Scene& target) {
    std::vector<GameObject*> tree;
    CollectTree(obj, tree);
    scene_version::Bump();
    for (auto* g : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == g; });
        if (it == objects_.end()) continue;
        // Must come before Adopt, which gives the object a new sceneOrder_ and would make the old
        // entry impossible to find here.
        RemoveFromTagIndex(g);
        std::unique_ptr<GameObject> moved = std::move(*it);
        objects_.erase(it);
        target.Adopt(std::move(moved));
        // The mark travels with the object, but the target skips its destroy passes unless its own
        // flag is set.
        if (g->IsDestroying()) target.hasPendingDestroy_ = true;
    }
}

bool Scene::RunDestroyHooks() {
    if (!hasPendingDestroy_) return false;
    // Hooks may mark more objects (here or in the other scene) or add components; a pass takes a
    // snapshot of what is marked and the caller repeats until a pass finds nothing new.
    std::vector<Component*> batch;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->IsDestroying() && !c->destroyHooksRun_) batch.push_back(c.get());
    for (auto* c : batch) {
        // Set before the hooks, so each component is told once however many passes follow.
        c->destroyHooksRun_ = true;
        engine_->StopCoroutinesOf(c);
        // Hooks are paired: OnDisable runs only after an OnEnable, and OnDestroy only if Awake
        // ran.
        if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
        if (c->awoken_) c->OnDestroy();
    }
    return !batch.empty();
}

void Scene::FreeDestroyed() {
    if (!hasPendingDestroy_) return;
    hasPendingDestroy_ = false;
    scene_version::Bump();
    // Takes marked components off objects that live on; those of a marked object go with it below.
    for (auto& o : objects_)
        if (!o->IsDestroying())
            std::erase_if(o->components_, [](auto& c) { return c->IsDestroying(); });
    // The tag lists hold plain pointers and the test reads through them, so they are pruned before
    // the objects are freed.
    for (auto& [tag, list] : byTag_) std::erase_if(list, [](GameObject* o) { return o->IsDestroying(); });
    std::erase_if(objects_, [](auto& o) { return o->IsDestroying(); });
    scene_version::Bump();
}

void Scene::FlushDestroyed() {
    // Hooks first (they may still look at their neighbours), then free the memory.
    while (RunDestroyHooks()) {}
    FreeDestroyed();
}

void Scene::DestroyAllNow() {
    // Hooks may create objects while the scene goes; those go too (a few rounds at most in practice).
    for (int round = 0; round < kMaxTeardownRounds && !objects_.empty(); ++round) {
        for (auto& o : objects_) {
            o->destroying_ = true;
            for (auto& c : o->components_) c->destroying_ = true;
        }
        scene_version::Bump();
        hasPendingDestroy_ = true;
        FlushDestroyed();
    }
    if (!objects_.empty())
        engine_->log().Warning("[Scene] 销毁时仍在创建对象，余下 " + std::to_string(objects_.size()) + " 个未调用销毁回调");
    byTag_.clear();
    objects_.clear();
    scene_version::Bump();
}

// ---------------------------------------------------------------------------

SceneManager::SceneManager(Engine* engine)
    : engine_(engine),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(engine, "Untitled")) {}

// Done in the body, while the manager's members still exist for hooks that use them.
SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::DestroyAll() {
    if (active_) active_->DestroyAllNow();
    if (persistent_) persistent_->DestroyAllNow();
}

// Only notes the name; a second call before the load is applied replaces the first.
void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

void SceneManager::FlushDestroyed() {
    // A hook in one scene may destroy an object in the other: drain both before any memory goes.
    bool ran = true;
    while (ran) {
        ran = false;
        // The call stands left of ||, so the second scene's pass runs even when the first found
        // something.
        for (auto* s : LoadedScenes()) ran = s->RunDestroyHooks() || ran;
    }
    for (auto* s : LoadedScenes()) s->FreeDestroyed();
}

void SceneManager::ApplyPendingLoad() {
    if (pending_.empty()) return;
    // Emptied before any hook or builder runs, so a LoadScene call from one of them is kept for
    // the next time.
    std::string name = std::exchange(pending_, {});
    // The old scene is still the active one while its hooks run, and is replaced only afterwards.
    active_->DestroyAllNow();
    FlushDestroyed();  // persistent objects the old scene destroyed on its way out
    active_ = std::make_unique<Scene>(engine_, name);
    scene_version::Bump();
    bool built = false;
    // A registered builder wins over the loader. If neither builds the scene, the error is logged,
    // the new scene stays active as it is, and listeners are still called.
    if (auto it = builders_.find(name); it != builders_.end()) {
        it->second(*active_);
        built = true;
    } else if (loader_) {
        built = loader_(*active_, name);
    }
    if (!built) engine_->log().Error("[SceneManager] 场景不存在: " + name);
    loaded_.Emit(*active_);
}

GameObject* SceneManager::FindWithTag(std::string_view tag) {
    // The persistent scene is searched first, so its match hides one in the active scene.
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
