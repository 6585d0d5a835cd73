#pragma once
// A scene: the game objects loaded together, and the manager that swaps scenes by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Signal.h"

namespace pomelu {

class Engine;

class Scene {
public:
    Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    // A new active object at the root (or under `parent`).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Marks the object and its children; their hooks run and they go at the end of the frame.
    void Destroy(GameObject* obj);
    void DestroyComponent(Component* c);

    // Live objects (not being destroyed), in creation order.
    std::vector<GameObject*> Objects() const;
    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(std::string_view name) const;            // first object with that name
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    static constexpr int kMaxTeardownRounds = 8;

    void MoveObjectTo(GameObject* obj, Scene& target);  // with its children
    void Adopt(std::unique_ptr<GameObject> obj);        // at the end of the object list
    void AddToTagIndex(GameObject* obj);
    void RemoveFromTagIndex(GameObject* obj);
    bool RunDestroyHooks();  // one pass over the marked components not yet told; true if any ran
    void FreeDestroyed();    // frees what is marked; every hook must have run
    void FlushDestroyed();   // both, until nothing new is marked
    void DestroyAllNow();    // marks everything, then flushes

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t nextOrder_ = 0;
    // Every object by its tag, each list in object-list order, inactive and marked ones included:
    // the tag queries skip those as a scan of the object list would, without the scan.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> byTag_;
    bool hasPendingDestroy_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine* engine);
    ~SceneManager();

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }  // objects marked DontDestroyOnLoad
    // Replaces the active scene after the current frame.
    void LoadScene(const std::string& name);
    bool HasPendingLoad() const { return !pending_.empty(); }
    // Builds the objects of a scene by name: a registered builder, else the scene loader
    // (authored JSON). Returns false and logs when the scene is unknown.
    void RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> out;
        for (const auto& [name, builder] : builders_) out.push_back(name);
        return out;
    }
    void SetSceneLoader(std::function<bool(Scene&, const std::string&)> loader) { loader_ = std::move(loader); }
    // Called after a scene was loaded and its objects were created.
    Connection AddSceneLoadedListener(std::function<void(Scene&)> fn) { return loaded_.Connect(std::move(fn)); }

    // Both scenes, persistent first.
    std::vector<Scene*> LoadedScenes() { return {persistent_.get(), active_.get()}; }
    template <class T> T* FindObjectOfType(bool includeInactive = false) {
        for (auto* s : LoadedScenes())
            if (auto* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (auto* s : LoadedScenes())
            for (auto* t : s->FindObjectsOfType<T>(includeInactive)) out.push_back(t);
        return out;
    }
    // FindObjectsOfType<T>() (active objects only), kept until the scenes change. For per-frame
    // queries; a loop that may create, destroy or (de)activate objects iterates a copy.
    template <class T> const std::vector<T*>& ObjectsOfType() {
        auto& slot = typeQueries_[TypeKey<T>()];
        if (!slot) slot = std::make_unique<TypeQuery<T>>();
        auto& query = static_cast<TypeQuery<T>&>(*slot);
        if (query.version != scene_version::Get()) {
            query.found = FindObjectsOfType<T>();
            query.version = scene_version::Get();
        }
        return query.found;
    }
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    GameObject* Find(std::string_view name);

    // Engine-internal, at the end of a frame: destruction (drained across both scenes, so objects
    // marked inside another object's OnDestroy are told too), then a pending load.
    void FlushDestroyed();
    void ApplyPendingLoad();
    void DestroyAll();

private:
    struct TypeQueryBase {
        virtual ~TypeQueryBase() = default;
        std::uint64_t version = 0;
    };
    template <class T> struct TypeQuery final : TypeQueryBase { std::vector<T*> found; };
    template <class T> static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

    Engine* engine_;
    std::unordered_map<const void*, std::unique_ptr<TypeQueryBase>> typeQueries_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pending_;
    std::map<std::string, Builder> builders_;
    std::function<bool(Scene&, const std::string&)> loader_;
    Signal<Scene&> loaded_;
};

}  // namespace pomelu
