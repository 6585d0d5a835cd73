/*
 * Works out world position, rotation and scale from values stored relative to the parent, by
 * recursion up the parent chain. Nothing is cached, so moving an object moves what hangs below it
 * at the next read. The world setters go the other way and turn the given value into a local one
 * through the parent. SetParent keeps the parent pointer and both child lists in step, and bumps
 * the scene version.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace pomelu {
namespace {
Vec3 Rotate(Vec3 v, float deg) {
    if (deg == 0) return v;
    float r = deg * PI / 180.0f, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Takes the first child of a matching name at each step and never backtracks. An empty path gives
// this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->owner_->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    POMELU_FAIL_COND(parent == this, "an object cannot be its own parent");
    bool underItself = false;
    for (auto* p = parent; p && !underItself; p = p->parent_) underItself = p == this;
    POMELU_FAIL_COND(underItself, "an object cannot be put under one of its own children (the tree would loop)");
    // Both are read before the relink, because they walk the old parent chain. Scale is not kept,
    // so the world size may change under the new parent.
    Vec3 world = position();
    float worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    scene_version::Bump();
    if (worldPositionStays) {
        SetPosition(world);
        SetRotation(worldRot);
    }
    owner_->OnParentChanged();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // With scale 2, rotation 90 and position (10, 0, 0), the local point (1, 0, 0) becomes (2, 0,
    // 0), then (0, 2, 0), then (10, 2, 0).
    Vec3 p = Rotate(Vec3::Scale(local, localScale_), localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    // A zero scale has no inverse, so that axis gives 0 rather than an infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

Vec3 Transform::TransformDirection(Vec3 dir) const { return Rotate(dir, rotation()); }

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }
void Transform::SetRotation(float worldDeg) { localRotation_ = parent_ ? worldDeg - parent_->rotation() : worldDeg; }

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

}  // namespace pomelu
