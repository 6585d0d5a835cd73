/*
 * Turns template-shaped JSON into game objects in three steps that callers run in order: BuildRoot
 * for each tree, then ReadSettings, then Activate. Build recurses through children and hands
 * objects with a "prefab" key to BuildPrefabInstance, which builds the named template and lays the
 * instance's keys over it. Along the way component entries queue up in reads_ and finished roots
 * in roots_, so settings are read once all trees exist and roots wake last. The queue points into
 * the caller's JSON, which must stay alive until ReadSettings has run.
 */
#include "platform/data/TemplateBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/data/JsonFields.h"
#include "platform/data/Record.h"
#include "platform/data/Resources.h"

namespace pomelu {

namespace {

// The stack starts with the source itself, so at most 31 prefabs can nest below it.
constexpr size_t kMaxPrefabNesting = 32;

// The value at `key` when it is of the wanted type; otherwise a note and nullptr.
const Json* Member(const Json& object, const char* key, bool (Json::*is)() const noexcept, const char* expected,
                   ReadReport& report) {
    // A missing key is silent because it is optional; only a wrong type leaves a note.
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!((*it).*is)()) {
        record_detail::NoteWrongType(*it, expected, key, &report);
        return nullptr;
    }
    return &*it;
}

}  // namespace

std::string LastPathSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void TemplateBuilder::Warn(const std::string& source, const std::string& what) {
    engine_.log().Warning(fmt::format("[Template] {}: {}", source, what));
}

GameObject* TemplateBuilder::BuildRoot(const Json& object, Transform* parent, const std::string& source,
                                       const std::string& fallbackName) {
    // Both members describe one root at a time, so they start afresh here. Seeding the stack with
    // the source lets a template that names itself be caught at the first step.
    topActive_.reset();
    prefabStack_.assign(1, source);
    GameObject* obj = Build(object, parent, nullptr, true, source, fallbackName);
    prefabStack_.clear();
    // The wanted active state is stored, not applied: the root stays inactive until Activate. A
    // root without an "active" key counts as active.
    if (obj) roots_.push_back({Ref<GameObject>(obj), topActive_.value_or(true)});
    return obj;
}

GameObject* TemplateBuilder::Build(const Json& object, Transform* parent, GameObject* outerRoot, bool top,
                                   const std::string& source, const std::string& fallbackName) {
    if (!object.is_object()) {
        Warn(source, fmt::format("对象应为 JSON object, 实际为 {}", JsonTypeName(object)));
        return nullptr;
    }
    if (object.contains("prefab")) return BuildPrefabInstance(object, parent, outerRoot, top, source);

    std::string name = fallbackName;
    ReadReport report;
    if (auto it = object.find("name"); it != object.end()) record_detail::Read(*it, name, "name", &report);
    for (auto& n : report.notes) Warn(source, n);

    GameObject* obj = scene_.CreateObject(name, parent);
    if (top) obj->SetActive(false);  // nothing wakes before the whole tree exists
    // References in component settings start from this object. It is the outermost object of the
    // current file, and a nested template gets its own because it is built with a null outerRoot.
    GameObject& refRoot = outerRoot ? *outerRoot : *obj;
    ApplyObjectKeys(object, *obj, top, source);
    AddComponents(object, *obj, refRoot, source, nullptr);
    AddChildren(object, *obj, refRoot, source);
    return obj;
}

GameObject* TemplateBuilder::BuildPrefabInstance(const Json& object, Transform* parent, GameObject* outerRoot,
                                                 bool top, const std::string& source) {
    const Json& ref = *object.find("prefab");
    if (!ref.is_string() || ref.get<std::string>().empty()) {
        Warn(source, fmt::format("prefab 应为模板路径, 实际为 {}", JsonTypeName(ref)));
        return nullptr;
    }
    std::string path = ref.get<std::string>();
    // The stack holds the chain of templates being built, not all those used: with A -> B -> A it
    // is [A, B] when A comes up again, and the build stops. Two siblings may use the same prefab,
    // since each is popped when done.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), path) != prefabStack_.end() ||
        prefabStack_.size() >= kMaxPrefabNesting) {
        engine_.log().Error(fmt::format("[Template] 模板循环引用: {} -> {}", source, path));
        return nullptr;
    }
    const Json* tmpl = engine_.Service<Resources>().Find(path);
    if (!tmpl) {
        engine_.log().Error("[Template] 模板不存在: " + path);
        return nullptr;
    }

    prefabStack_.push_back(path);
    // The null outerRoot keeps the template's references inside its own tree, while top is passed
    // on so that a prefab used as a root also stays inactive.
    GameObject* obj = Build(*tmpl, parent, nullptr, top, path, LastPathSegment(path));
    prefabStack_.pop_back();
    if (!obj) return nullptr;

    // The instance's own keys override the template's.
    ReadReport report;
    std::string name = obj->name();
    if (auto it = object.find("name"); it != object.end()) record_detail::Read(*it, name, "name", &report);
    for (auto& n : report.notes) Warn(source, n);
    obj->SetName(name);
    // Settings written on the instance belong to the outer file, so their references start from
    // that file's root.
    GameObject& refRoot = outerRoot ? *outerRoot : *obj;
    ApplyObjectKeys(object, *obj, top, source);
    // Snapshot of the components the template made, taken before the instance adds its own. Each
    // can be claimed once: with two of one type, the first two matching entries change them and a
    // third adds a new component.
    std::vector<Component*> overridable;
    for (auto& c : obj->components()) overridable.push_back(c.get());
    AddComponents(object, *obj, refRoot, source, &overridable);
    AddChildren(object, *obj, refRoot, source);
    return obj;
}

// Each value starts from the object's current state, so a missing or unusable key changes nothing;
// on a prefab instance that keeps what the template set.
void TemplateBuilder::ApplyObjectKeys(const Json& object, GameObject& obj, bool top, const std::string& source) {
    ReadReport report;
    std::string tag = obj.tag(), layer = obj.layer();
    if (auto it = object.find("tag"); it != object.end()) record_detail::Read(*it, tag, "tag", &report);
    if (auto it = object.find("layer"); it != object.end()) record_detail::Read(*it, layer, "layer", &report);
    obj.SetTag(tag);
    obj.SetLayer(layer);

    Transform& t = obj.transform();
    Vec3 position = t.localPosition(), scale = t.localScale();
    float rotation = t.localRotation();
    if (auto it = object.find("position"); it != object.end()) record_detail::Read(*it, position, "position", &report);
    if (auto it = object.find("scale"); it != object.end()) record_detail::Read(*it, scale, "scale", &report);
    if (auto it = object.find("rotation"); it != object.end()) record_detail::Read(*it, rotation, "rotation", &report);
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalRotation(rotation);

    if (auto it = object.find("active"); it != object.end()) {
        // For a root, a template's false recorded in topActive_ stands unless the instance gives
        // its own value, which then replaces it.
        bool active = top ? topActive_.value_or(true) : obj.activeSelf();
        record_detail::Read(*it, active, "active", &report);
        if (top) topActive_ = active;
        else obj.SetActive(active);
    }
    for (auto& n : report.notes) Warn(source, n);
}

void TemplateBuilder::AddComponents(const Json& object, GameObject& obj, GameObject& refRoot,
                                    const std::string& source, std::vector<Component*>* overridable) {
    ReadReport report;
    const Json* list = Member(object, "components", &Json::is_array, "array", report);
    for (auto& n : report.notes) Warn(source, n);
    if (!list) return;
    auto& registry = engine_.Service<ComponentRegistry>();
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        auto typeIt = entry.is_object() ? entry.find("type") : entry.end();
        const Json* type = entry.is_object() && typeIt != entry.end() ? &*typeIt : nullptr;
        if (!type || !type->is_string()) {
            Warn(source, fmt::format("components[{}] 缺少组件类型", i));
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        Component* c = nullptr;
        if (overridable) {
            auto it = std::find_if(overridable->begin(), overridable->end(),
                                   [&](Component* k) { return typeName == k->TypeName(); });
            if (it != overridable->end()) {
                c = *it;
                overridable->erase(it);
            }
        }
        if (!c) {
            if (!registry.Has(typeName) || !(c = obj.AddComponentByName(typeName))) {
                engine_.log().Warning("[Template] 未知组件类型: " + typeName);
                continue;
            }
        }
        if (auto e = entry.find("enabled"); e != entry.end()) {
            bool enabled = c->enabled();
            ReadReport r;
            record_detail::Read(*e, enabled, "enabled", &r);
            for (auto& n : r.notes) Warn(source, typeName + "." + n);
            c->SetEnabled(enabled);
        }
        // Queued, not read yet, because a reference may name an object that is still to be built.
        // An overridden component gets two entries, the template's first and the instance's
        // second, so the instance's settings are read last.
        reads_.push_back({Ref<Component>(c), &entry, Ref<GameObject>(&refRoot),
                          fmt::format("{}:{}/{}", source, obj.name(), typeName)});
    }
}

void TemplateBuilder::AddChildren(const Json& object, GameObject& obj, GameObject& refRoot,
                                  const std::string& source) {
    ReadReport report;
    const Json* list = Member(object, "children", &Json::is_array, "array", report);
    for (auto& n : report.notes) Warn(source, n);
    if (!list) return;
    // Children are added after any the template already made, not matched with them. An unusable
    // child is skipped and its siblings still build.
    for (const Json& child : *list) Build(child, &obj.transform(), &refRoot, false, source, "GameObject");
}

void TemplateBuilder::ReadSettings() {
    // Taking the list out first leaves the member empty, so a second call does not read the same
    // settings again.
    auto reads = std::move(reads_);
    reads_.clear();
    for (auto& r : reads) {
        Component* c = r.component.get();
        // A component that no longer resolves is skipped.
        if (!c || !r.settings) continue;
        ReadComponentFields(*c, *r.settings, r.refRoot.get(), &engine_.log(), r.context);
    }
}

// Wakes the roots in the order they were built; those marked inactive are left as they are.
void TemplateBuilder::Activate() {
    auto roots = std::move(roots_);
    roots_.clear();
    for (auto& r : roots)
        if (GameObject* g = r.object.get(); g && r.active) g->SetActive(true);
}

}  // namespace pomelu
