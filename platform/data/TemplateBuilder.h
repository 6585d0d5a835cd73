#pragma once
// Builds game-object trees from template-shaped JSON; used by Instantiate and the scene loader.
//
// Object shape: {"name", "tag", "layer", "active", "position": {x,y,z}, "scale": {x,y,z}, "rotation",
//   "components": [{"type": "SpriteRenderer", "enabled": true, <settings by field name>}],
//   "children": [<objects>], "prefab": "Prefab/Other"}.
// With "prefab", the object is an instance of that template; its other keys override the template's:
// object keys replace, a component entry whose type matches one on the template's root overrides those
// settings (others are added), and children are added.
//
// Trees are built inactive. Settings are read only once every object exists (so references resolve),
// then Activate switches on the roots that ask to be active, so Awake sees the finished tree.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/data/Json.h"

namespace pomelu {

class Component;
class Engine;
class GameObject;
class Scene;
class Transform;

class TemplateBuilder {
public:
    TemplateBuilder(Engine& engine, Scene& scene) : engine_(engine), scene_(scene) {}

    // Builds one root (inactive) under `parent`. `source` names the data in log lines; `fallbackName`
    // is used when the object has no "name". Nullptr (logged) when nothing could be built.
    // `object` must outlive ReadSettings.
    GameObject* BuildRoot(const Json& object, Transform* parent, const std::string& source,
                          const std::string& fallbackName);
    // Reads the settings of every component built so far.
    void ReadSettings();
    // Activates each built root whose "active" is true (default), in build order.
    void Activate();

private:
    struct PendingRead {
        Ref<Component> component;
        const Json* settings;
        Ref<GameObject> refRoot;
        std::string context;
    };
    struct Root {
        Ref<GameObject> object;
        bool active = true;
    };

    GameObject* Build(const Json& object, Transform* parent, GameObject* outerRoot, bool top,
                      const std::string& source, const std::string& fallbackName);
    GameObject* BuildPrefabInstance(const Json& object, Transform* parent, GameObject* outerRoot, bool top,
                                    const std::string& source);
    void ApplyObjectKeys(const Json& object, GameObject& obj, bool top, const std::string& source);
    void AddComponents(const Json& object, GameObject& obj, GameObject& refRoot, const std::string& source,
                       std::vector<Component*>* overridable);
    void AddChildren(const Json& object, GameObject& obj, GameObject& refRoot, const std::string& source);
    void Warn(const std::string& source, const std::string& what);

    Engine& engine_;
    Scene& scene_;
    std::vector<PendingRead> reads_;
    std::vector<Root> roots_;
    std::optional<bool> topActive_;
    std::vector<std::string> prefabStack_;  // templates being expanded, to stop cycles
};

// "Prefab/Pet/Cat" -> "Cat".
std::string LastPathSegment(const std::string& path);

}  // namespace pomelu
