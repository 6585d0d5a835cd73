#pragma once
// Component settings (FieldVisitor) read from and written to JSON objects by field name.
//
// Object references are written as paths: "Bubble/Icon" below the reference root, "." for the root
// itself, "/Room/Bed" from a root object of the root's scene, "" for none.
#include <string>
#include <vector>  // before FieldVisitor.h, which uses it

#include "platform/core/FieldVisitor.h"
#include "platform/data/Json.h"
#include "platform/data/Record.h"

namespace pomelu {

class Component;
class GameObject;
class Log;

// Sets each field found in `object`; missing fields stay, unusable values stay and are noted
// (and logged as warnings when `log` is given, prefixed by `context`).
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const Json& object, GameObject* refRoot, Log* log = nullptr, std::string context = {});

    const ReadReport& report() const { return report_; }

    void Field(const char* name, int& v) override { ReadPlain(name, v); }
    void Field(const char* name, float& v) override { ReadPlain(name, v); }
    void Field(const char* name, bool& v) override { ReadPlain(name, v); }
    void Field(const char* name, std::string& v) override { ReadPlain(name, v); }
    void Field(const char* name, Vec2& v) override { ReadPlain(name, v); }
    void Field(const char* name, Vec3& v) override { ReadPlain(name, v); }
    void Field(const char* name, Color& v) override { ReadPlain(name, v); }
    void Field(const char* name, Ref<GameObject>& v) override;
    void Field(const char* name, std::vector<std::string>& v) override { ReadPlain(name, v); }
    void Field(const char* name, std::vector<float>& v) override { ReadPlain(name, v); }
    using FieldVisitor::Field;

private:
    template <class T> void ReadPlain(const char* name, T& v) {
        if (const Json* j = Find(name)) {
            size_t before = report_.notes.size();
            ValueFromJson(*j, v, name, &report_);
            Flush(before);
        }
    }
    const Json* Find(const char* name) const;
    void Flush(size_t firstNew);  // logs notes added since `firstNew`

    const Json& object_;
    GameObject* refRoot_;
    Log* log_;
    std::string context_;
    ReadReport report_;
};

// Writes every field into `out` (made an object), in visiting order.
class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter(Json& out, const GameObject* refRoot);

    void Field(const char* name, int& v) override { out_[name] = ValueToJson(v); }
    void Field(const char* name, float& v) override { out_[name] = ValueToJson(v); }
    void Field(const char* name, bool& v) override { out_[name] = ValueToJson(v); }
    void Field(const char* name, std::string& v) override { out_[name] = ValueToJson(v); }
    void Field(const char* name, Vec2& v) override { out_[name] = ValueToJson(v); }
    void Field(const char* name, Vec3& v) override { out_[name] = ValueToJson(v); }
    void Field(const char* name, Color& v) override { out_[name] = ValueToJson(v); }
    void Field(const char* name, Ref<GameObject>& v) override;
    void Field(const char* name, std::vector<std::string>& v) override { out_[name] = ValueToJson(v); }
    void Field(const char* name, std::vector<float>& v) override { out_[name] = ValueToJson(v); }
    using FieldVisitor::Field;

private:
    Json& out_;
    const GameObject* refRoot_;
};

// The object a reference path names, or nullptr ("" and unknown paths).
GameObject* ResolveObjectPath(GameObject* refRoot, std::string_view path);
// The path that names `target` from `refRoot` ("" for none).
std::string ObjectPath(const GameObject* refRoot, const GameObject* target);

// Shortcuts over the visitors for one component.
ReadReport ReadComponentFields(Component& c, const Json& settings, GameObject* refRoot, Log* log = nullptr,
                               std::string context = {});
Json WriteComponentFields(Component& c, const GameObject* refRoot);

}  // namespace pomelu
