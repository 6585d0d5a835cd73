#pragma once
// Base of every behaviour attached to a game object, with the engine's lifecycle hooks.
#include <cstdint>
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneVersion.h"

namespace pomelu {

class Engine;
class GameObject;
class Transform;
class FieldVisitor;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and on an active object. Asked for several times a frame; the answer is kept while the
    // scene version holds (enabling, activity, parents and destruction all make a new one).
    bool isActiveAndEnabled() const {
        if (activeVersion_ != scene_version::Get()) {
            activeAndEnabled_ = ComputeActiveAndEnabled();
            activeVersion_ = scene_version::Get();
        }
        return activeAndEnabled_;
    }

    // The type name this component is registered under ("PetController2D").
    virtual const char* TypeName() const { return "Component"; }
    // Settings that templates set and records read/write, in declaration order.
    virtual void Fields(FieldVisitor&) {}

    // Timed sequences owned by this component; they stop when it is destroyed.
    CoroutineHandle StartCoroutine(Coroutine co);
    void StopCoroutine(CoroutineHandle& handle);
    void StopAllCoroutines();

    // Lifecycle hooks, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class without its own Update (LateUpdate) gets these, which tell the engine to stop calling it.
    virtual void Update(float /*dt*/) { noUpdate_ = true; }
    virtual void LateUpdate(float /*dt*/) { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    bool ComputeActiveAndEnabled() const;
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyHooksRun_ = false;  // OnDisable/OnDestroy ran for its destruction
    bool noUpdate_ = false, noLateUpdate_ = false;  // the class has no Update (LateUpdate) of its own
    mutable bool activeAndEnabled_ = false;
    mutable std::uint64_t activeVersion_ = 0;
};

// Declares the registered type name of a component class.
#define POMELU_COMPONENT(Type) \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override { return kTypeName; }

}  // namespace pomelu
