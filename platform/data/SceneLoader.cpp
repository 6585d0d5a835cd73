/*
 * Builds a scene from JSON with one TemplateBuilder, which creates the object trees, reads the
 * component settings and then activates the roots. The installed callback finds the JSON by scene
 * name through Resources and returns false when there is none.
 */
#include "platform/data/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateBuilder.h"

namespace pomelu {

bool BuildSceneObjects(Scene& scene, const Json& sceneJson, const std::string& source) {
    auto objects = sceneJson.is_object() ? sceneJson.find("objects") : sceneJson.end();
    if (!sceneJson.is_object() || objects == sceneJson.end() || !objects->is_array()) {
        scene.engine().log().Error("[SceneLoader] 场景文件缺少 objects 列表: " + source);
        return false;
    }
    TemplateBuilder builder(scene.engine(), scene);
    // An unusable entry yields null and is skipped; the rest of the scene still builds.
    for (const Json& object : *objects) builder.BuildRoot(object, nullptr, source, "GameObject");
    builder.ReadSettings();
    builder.Activate();
    return true;
}

void InstallSceneLoader(Engine& engine) {
    engine.scenes().SetSceneLoader([&engine](Scene& scene, const std::string& name) {
        std::string path = "Scenes/" + name;
        const Json* json = engine.Service<Resources>().Find(path);
        if (!json) return false;
        return BuildSceneObjects(scene, *json, path);
    });
}

}  // namespace pomelu
