#pragma once
// Visits a component's settings by name, in declaration order. Templates read them through it and
// tools write them; the JSON side lives in platform/data.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pomelu {

class GameObject;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    // A reference to another object of the same template or scene, written as its path
    // from the template root ("Bubble/Icon"); "" is none.
    virtual void Field(const char* name, Ref<GameObject>& v) = 0;
    // Lists of plain values.
    virtual void Field(const char* name, std::vector<std::string>& v) = 0;
    virtual void Field(const char* name, std::vector<float>& v) = 0;

    // Enumerations travel as their integer value.
    template <class E> requires std::is_enum_v<E>
    void Field(const char* name, E& e) {
        int v = static_cast<int>(e);
        Field(name, v);
        e = static_cast<E>(v);
    }
    template <class T> void operator()(const char* name, T& v) { Field(name, v); }
};

}  // namespace pomelu
