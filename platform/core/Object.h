#pragma once
// Identity and liveness shared by game objects and components, and the weak handle Ref<T>.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/core/Assert.h"

#include "platform/core/SceneVersion.h"

namespace pomelu {

class Object;

// Outlives its object; Ref<T> reads through it.
struct ObjectHandle {
    Object* object = nullptr;
    bool destroyed = false;
};

class Object {
public:
    Object() : handle_(std::make_shared<ObjectHandle>()) { handle_->object = this; }
    virtual ~Object() {
        handle_->destroyed = true;
        handle_->object = nullptr;
        scene_version::Bump();  // references to it read as none from now on
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    // True once Destroy was asked for (the object still lives until the end of the frame).
    bool IsDestroying() const { return destroying_; }

protected:
    friend class Scene;
    friend class GameObject;
    bool destroying_ = false;

private:
    std::shared_ptr<ObjectHandle> handle_;
};

// A non-owning reference to a game object or component, or to a component through one of its
// interfaces. Reads as none once the object is gone, or has been asked to go (Destroy is deferred, but a
// reference to it is already empty).
//     Ref<ISelectionOutline> outline = gameObject()->GetComponent<ISelectionOutline>();
//     if (auto* o = outline.get()) o->SetOutlineActive(true);
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { handle_ = o.handle_; ptr_ = o.ptr_; }

    T* get() const { return handle_ && !handle_->destroyed && handle_->object && !handle_->object->IsDestroying() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Referred to an object that is gone now (a reference never set is not expired).
    bool expired() const { return handle_ && !get(); }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        handle_ = p ? HandleOf(p) : nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U> friend class Ref;
    static std::shared_ptr<ObjectHandle> HandleOf(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(p)->Handle();
        } else {
            // An interface: the liveness is the object's that implements it.
            const Object* o = dynamic_cast<const Object*>(p);
            if (!POMELU_ASSERT(o, "a Ref to an interface refers to a game object or component")) return nullptr;
            return o->Handle();
        }
    }
    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

// The same handle, named for what it holds where that reads better.
template <class I> using InterfaceRef = Ref<I>;

}  // namespace pomelu
