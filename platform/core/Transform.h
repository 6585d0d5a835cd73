#pragma once
// Position, scale and z-rotation relative to a parent; the parent/child tree of game objects.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    // Child by name; "a/b" walks down the tree.
    Transform* Find(std::string_view path) const;

    // Keeps the local values (worldPositionStays = false) or the world position.
    void SetParent(Transform* parent, bool worldPositionStays = false);

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float deg) { localRotation_ = deg; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world degrees about z
    void SetRotation(float worldDeg);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // A direction turned by the world rotation (no scale).
    Vec3 TransformDirection(Vec3 dir) const;

private:
    friend class GameObject;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace pomelu
