/*
 * Builds animator controllers, either in code through the Add functions or from JSON, and keeps
 * loaded ones per resource path. AnimatorControllerCache::Get calls Load, which parses the file
 * and hands the result to FromJson, where a Reader fills one controller. Parameters and clips are
 * read before the layers, because states and transitions look their names up in them; inside a
 * layer the states come before the default state and the transitions for the same reason. A faulty
 * entry usually costs only itself and a warning, while an unreadable root or an exception gives
 * null.
 */
#include "platform/anim/AnimatorController.h"

#include <fstream>
#include <sstream>

#include "platform/anim/BehaviourRegistry.h"
#include "platform/anim/BehaviourSettingsReader.h"
#include "platform/core/Engine.h"
#include "platform/io/Log.h"

namespace pomelu {

using nlohmann::ordered_json;

// Accepts a name that is already taken. FindState returns the first match, so a second state of
// that name can't be reached by name; Machine checks before calling.
AnimatorStateDef& AnimatorLayerDef::AddState(std::string stateName, std::string clip, int machine) {
    AnimatorStateDef s;
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.machine = machine;
    states.push_back(std::move(s));
    return states.back();
}

// Appending keeps earlier indices valid, which matters because states and nested machines refer to
// their holder by index.
int AnimatorLayerDef::AddSubMachine(std::string machineName, int parent) {
    SubStateMachineDef m;
    m.name = std::move(machineName);
    m.parent = parent;
    subMachines.push_back(std::move(m));
    return static_cast<int>(subMachines.size()) - 1;
}

// Stores both ends as plain names without looking them up, so code may add a transition before the
// states it joins.
AnimatorTransitionDef& AnimatorLayerDef::AddTransition(std::string from, std::string to) {
    AnimatorTransitionDef t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

int AnimatorLayerDef::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorLayerDef::FindSubMachine(std::string_view machineName) const {
    for (size_t i = 0; i < subMachines.size(); ++i)
        if (subMachines[i].name == machineName) return static_cast<int>(i);
    return -1;
}

// With states Idle and Walk, "Walk" gives 1, while "" and an unknown name such as "Run" both give
// 0. Only a layer without states gives -1.
int AnimatorLayerDef::DefaultStateIndex() const {
    if (states.empty()) return -1;
    int i = defaultState.empty() ? 0 : FindState(defaultState);
    return i < 0 ? 0 : i;
}

// A parameter of the same name is overwritten in its slot, so the last definition wins and the
// other parameters keep their indices. Appending may reallocate the vector, so pointers from
// FindParameter don't survive an addition.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    for (auto& q : parameters)
        if (q.name == p.name) {
            q = std::move(p);
            return *this;
        }
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string n, bool def) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = def;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddFloat(std::string n, float def) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = def;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string n, int def) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = def;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string n) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = AnimatorParameterType::Trigger;
    return AddParameter(std::move(p));
}

// Names are not compared here. FindClip returns the first match, so of two clips with one name the
// earlier wins, the reverse of AddParameter.
AnimatorController& AnimatorController::AddClip(AnimationClip clip) {
    clips.push_back(std::move(clip));
    return *this;
}

// A negative index means layer 0. On an empty controller Layer(2) creates layers 0, 1 and 2, the
// first two with default contents.
AnimatorLayerDef& AnimatorController::Layer(int i) {
    if (i < 0) i = 0;
    while (static_cast<int>(layers.size()) <= i) layers.emplace_back();
    return layers[i];
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view n) const {
    for (auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

const AnimationClip* AnimatorController::FindClip(std::string_view n) const {
    for (auto& c : clips)
        if (c.name == n) return &c;
    return nullptr;
}

// ---- authored data ----

namespace {

// Fills one controller during a single FromJson call. The static getters return the given default
// when a key is missing or its value has another type, so such mistakes don't throw.
class Reader {
public:
    Reader(AnimatorController& c, Log& log) : c_(c), log_(log) {}

    void Warn(const std::string& text) { log_.Warning("[AnimatorController] " + c_.name + ": " + text); }

    static std::string Str(const ordered_json& j, const char* key, const std::string& def = "") {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : def;
    }
    static float Num(const ordered_json& j, const char* key, float def) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() ? it->get<float>() : def;
    }
    static bool Bool(const ordered_json& j, const char* key, bool def) {
        auto it = j.find(key);
        return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
    }
    static const ordered_json& List(const ordered_json& j, const char* key) {
        // Static because the function returns a reference: a local empty array would be gone
        // before the caller's loop starts.
        static const ordered_json kEmpty = ordered_json::array();
        auto it = j.find(key);
        return it != j.end() && it->is_array() ? *it : kEmpty;
    }

    void Parameters(const ordered_json& list) {
        for (auto& p : list) {
            std::string n = p.is_object() ? Str(p, "name") : "";
            auto type = p.is_object() ? ParseParameterType(Str(p, "type")) : std::nullopt;
            if (n.empty() || !type) {
                Warn("参数定义无效，已跳过: " + p.dump());
                continue;
            }
            AnimatorParameter param;
            param.name = n;
            param.type = *type;
            auto def = p.find("default");
            // A number fills all three defaults, whatever the declared type: 2.7 gives float 2.7,
            // int 2 (the cast drops the fraction) and bool true. A boolean sets only the bool.
            if (def != p.end()) {
                if (def->is_boolean()) param.defaultBool = def->get<bool>();
                else if (def->is_number()) {
                    param.defaultFloat = def->get<float>();
                    param.defaultInt = def->is_number_integer() ? def->get<int>() : static_cast<int>(def->get<double>());
                    param.defaultBool = param.defaultFloat != 0;
                }
            }
            // A trigger starts unset even when the data gives it a default of true.
            if (param.type == AnimatorParameterType::Trigger) param.defaultBool = false;
            // Has to come before AddParameter, after which the name would always be found. The
            // later definition still replaces the earlier one.
            if (c_.FindParameter(n)) Warn("参数重复定义: " + n);
            c_.AddParameter(std::move(param));
        }
    }

    void Clips(const ordered_json& list) {
        for (auto& j : list) {
            if (!j.is_object() || Str(j, "name").empty()) {
                Warn("动画片段定义无效，已跳过");
                continue;
            }
            AnimationClip clip;
            clip.name = Str(j, "name");
            for (auto& f : List(j, "frames"))
                if (f.is_string()) clip.frames.push_back(f.get<std::string>());
            // A missing or non-numeric rate becomes 12 silently; only a written rate of 0 or less
            // reaches the warning below.
            clip.frameRate = Num(j, "frameRate", 12);
            clip.loop = Bool(j, "loop", true);
            if (clip.frameRate <= 0) {
                Warn("动画片段 " + clip.name + " 的帧率无效，使用 12");
                clip.frameRate = 12;
            }
            c_.AddClip(std::move(clip));
        }
    }

    // Returns factories, not instances: the type is checked now, so a bad one is reported at load,
    // but each behaviour is built when its factory is called.
    std::vector<BehaviourFactory> Behaviours(const ordered_json& list, const std::string& where) {
        std::vector<BehaviourFactory> out;
        auto& registry = Engine::Get().Service<BehaviourRegistry>();
        for (auto& j : list) {
            std::string type = j.is_object() ? Str(j, "type") : "";
            if (!registry.Has(type)) {
                Warn(where + " 的行为类型未注册: " + (type.empty() ? j.dump() : type));
                continue;
            }
            // Copied because the factories outlive the JSON tree, which in Load is a local
            // variable.
            ordered_json settings = j;
            std::string owner = c_.name + "/" + where + "/" + type;
            out.push_back([type, settings, owner]() -> std::unique_ptr<StateMachineBehaviour> {
                auto b = Engine::Get().Service<BehaviourRegistry>().Create(type);
                // Create may give null; the factory then passes null on to its caller.
                if (b) {
                    BehaviourSettingsReader reader(settings, owner);
                    b->Fields(reader);
                }
                return b;
            });
        }
        return out;
    }

    // Reads one level and recurses into nested machines. `machine` is the index of the level being
    // read, -1 for the layer itself, whose JSON uses the same keys.
    void Machine(AnimatorLayerDef& layer, const ordered_json& j, int machine) {
        for (auto& s : List(j, "states")) {
            std::string n = s.is_object() ? Str(s, "name") : "";
            if (n.empty()) {
                Warn("状态没有名字，已跳过");
                continue;
            }
            // Names are unique across the whole layer, not per machine, since transitions name a
            // state without its machine.
            if (layer.FindState(n) >= 0) {
                Warn("状态名重复，已跳过: " + n);
                continue;
            }
            auto& state = layer.AddState(n, Str(s, "clip"), machine);
            state.speed = Num(s, "speed", 1);
            state.speedParameter = Str(s, "speedParameter");
            if (!state.clip.empty() && !c_.FindClip(state.clip)) Warn("状态 " + n + " 的动画片段不存在: " + state.clip);
            state.behaviours = Behaviours(List(s, "behaviours"), n);
        }
        for (auto& m : List(j, "subStateMachines")) {
            std::string n = m.is_object() ? Str(m, "name") : "";
            // Skipping a machine also drops the states and machines nested in it, so transitions
            // naming those states are skipped later too.
            if (n.empty() || layer.FindSubMachine(n) >= 0) {
                Warn("子状态机没有名字或名字重复，已跳过: " + n);
                continue;
            }
            // Added before the recursion, so a parent's index is lower than its children's: A
            // holding B, followed by C, gives A 0, B 1, C 2.
            int index = layer.AddSubMachine(n, machine);
            layer.subMachines[index].behaviours = Behaviours(List(m, "behaviours"), n);
            Machine(layer, m, index);
        }
    }

    void Transitions(AnimatorLayerDef& layer, const ordered_json& list) {
        for (auto& j : list) {
            if (!j.is_object()) continue;
            std::string from = Str(j, "from"), to = Str(j, "to");
            // "Any" is accepted as a source without a lookup. The target gets no such exception
            // and must be an existing state.
            if (from != kAnyState && layer.FindState(from) < 0) {
                Warn("过渡的起始状态不存在，已跳过: " + from);
                continue;
            }
            if (layer.FindState(to) < 0) {
                Warn("过渡的目标状态不存在，已跳过: " + to);
                continue;
            }
            AnimatorTransitionDef t;
            t.from = from;
            t.to = to;
            t.hasExitTime = Bool(j, "hasExitTime", false);
            t.exitTime = Num(j, "exitTime", 1);
            t.canTransitionToSelf = Bool(j, "canTransitionToSelf", true);
            // One invalid condition drops the whole transition. Leaving out just that condition
            // would let the transition fire more easily than authored. The flag is needed because
            // `break` only leaves the inner loop.
            bool ok = true;
            for (auto& c : List(j, "conditions")) {
                std::string param = c.is_object() ? Str(c, "param") : "";
                auto mode = c.is_object() ? ParseConditionMode(Str(c, "mode", "If")) : std::nullopt;
                if (param.empty() || !mode) {
                    Warn("过渡 " + from + " -> " + to + " 的条件无效: " + c.dump());
                    ok = false;
                    break;
                }
                // An undeclared parameter only warns; the condition stays in the transition.
                if (!c_.FindParameter(param)) Warn("过渡 " + from + " -> " + to + " 的条件引用了未声明的参数: " + param);
                t.conditions.push_back({param, *mode, Num(c, "threshold", 0)});
            }
            if (!ok) continue;
            if (t.conditions.empty() && !t.hasExitTime) Warn("过渡 " + from + " -> " + to + " 既没有条件也没有退出时间");
            layer.transitions.push_back(std::move(t));
        }
    }

    void Layer(const ordered_json& j, int index) {
        auto& layer = c_.Layer(index);
        layer.name = Str(j, "name", index == 0 ? "Base Layer" : "Layer " + std::to_string(index));
        Machine(layer, j, -1);
        layer.defaultState = Str(j, "defaultState");
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0) {
            Warn("默认状态不存在: " + layer.defaultState);
            // Cleared so the stored name is either empty or an existing state; DefaultStateIndex
            // then takes the first state.
            layer.defaultState.clear();
        }
        Transitions(layer, List(j, "transitions"));
    }

private:
    AnimatorController& c_;
    Log& log_;
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const ordered_json& json, const std::string& name,
                                                                 Log& log) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (!json.is_object()) {
        log.Error("[AnimatorController] " + name + ": 动画控制器不是 JSON 对象");
        return nullptr;
    }
    try {
        Reader r(*c, log);
        r.Parameters(Reader::List(json, "parameters"));
        r.Clips(Reader::List(json, "clips"));
        auto& layers = Reader::List(json, "layers");
        // A missing, empty or non-array "layers" makes the root object itself layer 0.
        if (!layers.empty()) {
            // Counts only objects, so a stray entry leaves no gap: object, 5, object become layers
            // 0 and 1.
            int i = 0;
            for (auto& l : layers)
                if (l.is_object()) r.Layer(l, i++);
        } else {
            r.Layer(json, 0);  // a single state machine written at the top
        }
    } catch (const std::exception& e) {
        log.Error("[AnimatorController] " + name + ": 动画控制器读取失败: " + e.what());
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    Engine& engine = Engine::Get();
    std::string file = engine.resourcesDir() + "/" + resourcePath + ".json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine.log().Error("[AnimatorController] 无法读取动画控制器: " + resourcePath);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns off parse exceptions; bad text yields a discarded value, tested next.
    ordered_json json = ordered_json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        engine.log().Error("[AnimatorController] 动画控制器不是有效的 JSON: " + resourcePath);
        return nullptr;
    }
    return FromJson(json, resourcePath, engine.log());
}

// Compares paths as exact text. Callers share one controller, and those holding it keep it alive
// after Clear, while the next Get loads a new one.
std::shared_ptr<const AnimatorController> AnimatorControllerCache::Get(const std::string& resourcePath) {
    for (auto& [path, c] : cache_)
        if (path == resourcePath) return c;
    std::shared_ptr<const AnimatorController> c = AnimatorController::Load(resourcePath);
    // Failures aren't stored, so a later Get for that path tries the file again and logs again.
    if (c) cache_.emplace_back(resourcePath, c);
    return c;
}

}  // namespace pomelu
