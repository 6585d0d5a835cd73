#pragma once
// A named object in a scene: tag, layer, active flag, transform and the components it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/SceneVersion.h"
#include "platform/core/Transform.h"

namespace pomelu {

class Scene;
class Engine;

class GameObject final : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    const std::string& layer() const { return layer_; }
    void SetLayer(std::string l) { layer_ = std::move(l); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        if (activeVersion_ != scene_version::Get()) {
            activeInHierarchy_ = ComputeActiveInHierarchy();
            activeVersion_ = scene_version::Get();
        }
        return activeInHierarchy_;
    }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Engine& engine() const;

    // Adds a component; Awake (and OnEnable) run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponentByName(const std::string& typeName);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent() ? g->transform_.parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Keeps the object (and its children) alive across scene loads.
    void DontDestroyOnLoad();

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend class Engine;
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void UpdateActiveState(bool wasActive);
    bool ComputeActiveInHierarchy() const;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : transform_.children()) child->gameObject()->CollectInChildren(out, includeInactive);
    }

    // What every frame reads comes first, so it shares a cache line with the object's header.
    Scene* scene_;
    bool active_ = true;
    // activeInHierarchy is asked for many times a frame and changes only with activity or parents.
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeVersion_ = 0;
    std::uint64_t sceneOrder_ = 0;  // rises with the place in its scene's object list
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string layer_ = "Default";
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pomelu
