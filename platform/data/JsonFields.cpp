/*
 * Moves a component's settings in and out of JSON by handing its Fields method a visitor, so one
 * field list serves both directions. Plain values go through the record conversions; object
 * references become paths, made by ObjectPath and looked up again by ResolveObjectPath. The reader
 * collects its complaints in one report, and each step logs only the notes it added itself.
 */
#include "platform/data/JsonFields.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/io/Log.h"

namespace pomelu {

namespace {

std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return first;
}

// Names from `from`'s child down to `target` (from the scene root when `from` is null); false when
// `target` is not below `from`.
bool PathBelow(const GameObject* from, const GameObject* target, std::string& out) {
    std::vector<const std::string*> names;
    const GameObject* g = target;
    // The step past a root gives null, so a null `from` is met there and the names start at the
    // root. A `from` that is not an ancestor is never met, and g ends as null and fails the test
    // below.
    for (; g && g != from; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        names.push_back(&g->name());
    if (g != from) return false;
    out.clear();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return true;
}

}  // namespace

GameObject* ResolveObjectPath(GameObject* refRoot, std::string_view path) {
    if (path.empty() || !refRoot) return nullptr;
    if (path == ".") return refRoot;
    if (path.front() == '/') {
        std::string_view rest;
        std::string_view rootName = FirstSegment(path.substr(1), rest);
        if (rootName.empty() || !refRoot->scene()) return nullptr;
        for (GameObject* root : refRoot->scene()->RootObjects()) {
            // Roots may share a name: one that lacks the rest of the path is passed over and the
            // next is tried.
            if (root->name() != rootName) continue;
            if (rest.empty()) return root;
            if (Transform* t = root->transform().Find(rest)) return t->gameObject();
        }
        return nullptr;
    }
    Transform* t = refRoot->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

std::string ObjectPath(const GameObject* refRoot, const GameObject* target) {
    if (!target) return "";
    if (target == refRoot) return ".";
    std::string path;
    if (refRoot && PathBelow(refRoot, target, path)) return path;
    // A target outside refRoot, or any target when refRoot is null, gets a path from its root
    // object, such as "/Room/Bed".
    PathBelow(nullptr, target, path);  // from the scene root
    return "/" + path;
}

// ---------------------------------------------------------------------------

JsonFieldReader::JsonFieldReader(const Json& object, GameObject* refRoot, Log* log, std::string context)
    : object_(object), refRoot_(refRoot), log_(log), context_(std::move(context)) {
    // Null counts as having no settings and is accepted quietly. Any other non-object is noted
    // once here, and Find then reports every field as missing.
    if (!object_.is_object() && !object_.is_null()) {
        report_.Note("", fmt::format("settings: expected object, got {}", JsonTypeName(object_)));
        Flush(0);
    }
}

const Json* JsonFieldReader::Find(const char* name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

void JsonFieldReader::Flush(size_t firstNew) {
    if (!log_) return;
    for (size_t i = firstNew; i < report_.notes.size(); ++i)
        log_->Warning(context_.empty() ? "[JsonFields] 设置值无效: " + report_.notes[i]
                                       : fmt::format("[JsonFields] {} 设置值无效: {}", context_, report_.notes[i]));
}

void JsonFieldReader::Field(const char* name, Ref<GameObject>& v) {
    const Json* j = Find(name);
    if (!j) return;
    // The note count is the only sign of a failed conversion: if it has grown after ValueFromJson,
    // the reference keeps its old target.
    size_t before = report_.notes.size();
    if (j->is_null()) {
        v.Reset();
        return;
    }
    std::string path;
    ValueFromJson(*j, path, name, &report_);
    if (report_.notes.size() == before) {
        if (path.empty()) {
            v.Reset();
        } else if (GameObject* target = ResolveObjectPath(refRoot_, path)) {
            v.Reset(target);
        } else {
            // A well-formed path that leads nowhere clears the reference, unlike a value of the
            // wrong type. The objects referred to must therefore exist before the fields are read.
            v.Reset();
            report_.Note(name, fmt::format("no object at \"{}\"", path));
        }
    }
    Flush(before);
}

// ---------------------------------------------------------------------------

JsonFieldWriter::JsonFieldWriter(Json& out, const GameObject* refRoot) : out_(out), refRoot_(refRoot) {
    // An object passed in keeps its other keys; an array or scalar is replaced, as indexing it by
    // name would throw.
    if (!out_.is_object()) out_ = Json::object();
}

// An unset reference is written as "", which the reader turns back into an unset one.
void JsonFieldWriter::Field(const char* name, Ref<GameObject>& v) { out_[name] = ObjectPath(refRoot_, v.get()); }

ReadReport ReadComponentFields(Component& c, const Json& settings, GameObject* refRoot, Log* log, std::string context) {
    JsonFieldReader reader(settings, refRoot, log, std::move(context));
    c.Fields(reader);
    return reader.report();
}

Json WriteComponentFields(Component& c, const GameObject* refRoot) {
    Json out = Json::object();
    JsonFieldWriter writer(out, refRoot);
    c.Fields(writer);
    return out;
}

}  // namespace pomelu
