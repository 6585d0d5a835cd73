/*
 * Creates a live object tree from a template, found by resource path or passed in as JSON. Both
 * entry points end in InstantiateFrom, which builds the inactive tree, names and places it, then
 * reads settings and activates it.
 */
#include "platform/data/Template.h"

#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateBuilder.h"

namespace pomelu {

namespace {

GameObject* InstantiateFrom(Engine& engine, const Json& tmpl, const std::string& source,
                            const std::string& fallbackName, Transform* parent, std::optional<Vec3> position) {
    // A parent decides the scene; without one the object goes to the active scene.
    Scene& scene = parent ? *parent->gameObject()->scene() : engine.scenes().ActiveScene();
    TemplateBuilder builder(engine, scene);
    GameObject* root = builder.BuildRoot(tmpl, parent, source, fallbackName);
    if (!root) {
        engine.log().Error("[Template] 模板无法实例化: " + source);
        return nullptr;
    }
    root->SetName(root->name() + "(Clone)");
    // This replaces the template's own position, and comes before activation so that waking
    // components already see it.
    if (position) root->transform().SetPosition(*position);
    builder.ReadSettings();
    builder.Activate();
    return root;
}

}  // namespace

GameObject* Instantiate(Engine& engine, const std::string& resourcePath, Transform* parent,
                        std::optional<Vec3> position) {
    const Json* tmpl = engine.Service<Resources>().Find(resourcePath);
    if (!tmpl) {
        engine.log().Error("[Template] 模板不存在: " + resourcePath);
        return nullptr;
    }
    return InstantiateFrom(engine, *tmpl, resourcePath, LastPathSegment(resourcePath), parent, position);
}

GameObject* Instantiate(Engine& engine, const Json& tmpl, Transform* parent, std::optional<Vec3> position) {
    return InstantiateFrom(engine, tmpl, "<json>", "GameObject", parent, position);
}

}  // namespace pomelu
