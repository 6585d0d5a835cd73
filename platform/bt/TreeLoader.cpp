/*
 * Turns authored JSON into a tree of nodes. BuildTree makes the tree, fills its blackboard from
 * the declared variables, then builds nodes recursively from the root: Build hands a node with a
 * "task" to Leaf and the rest to Inner, which calls Build again for nested nodes. An error is
 * logged with the path of its node and clears one shared flag, while sibling nodes are still
 * built, so one load can report several problems. The tree is handed out only if that flag was
 * never cleared.
 */
#include "platform/bt/TreeLoader.h"

#include <fmt/format.h>

#include "platform/bt/TaskRegistry.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"

namespace pomelu::bt {

namespace {

class Loader {
public:
    Loader(Engine& e, std::string name, BehaviourTree& tree) : engine_(e), name_(std::move(name)), tree_(tree) {}

    bool ok() const { return ok_; }

    // `where` is a path through the JSON that grows at each level: the child of a decorator that
    // is itself the first child of the root is "root/0/child", and a leaf there adds its task
    // name, as in "root/0/child(FindFood)".
    void Error(const std::string& where, const std::string& what) {
        ok_ = false;
        engine_.log().Error(fmt::format("[BehaviourTree] {} {}: {}", name_, where, what));
    }

    // Converts by JSON kind: 20 is stored as an int and 20.0 as a float. Null gives an empty
    // object reference, so a variable declared null still has a kind. `out` is left untouched when
    // the result is false.
    static bool PlainValue(const Json& j, Value& out) {
        if (j.is_null()) { out = Ref<GameObject>(); return true; }
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number_integer()) { out = j.get<int>(); return true; }
        if (j.is_number_float()) { out = j.get<float>(); return true; }
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        // [1, 2] becomes Vec3{1, 2, 0}; a list of another length, or one holding anything but
        // numbers, is refused.
        if (j.is_array() && j.size() >= 2 && j.size() <= 3) {
            for (auto& e : j) if (!e.is_number()) return false;
            out = Vec3{j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
            return true;
        }
        return false;
    }

    // Must run before the nodes are built, because a binding is checked against the variables
    // already on the blackboard. A bad value skips just that variable, and the rest are still
    // declared.
    void Variables(const Json& doc) {
        auto it = doc.find("variables");
        if (it == doc.end()) return;
        if (!it->is_object()) { Error("variables", "must be an object"); return; }
        for (auto& [k, v] : it->items()) {
            Value val;
            if (!PlainValue(v, val)) { Error("variables", fmt::format("\"{}\" has an unusable value", k)); continue; }
            tree_.blackboard().Set(k, std::move(val));
        }
    }

    // The task drives the reading: its Params passes its parameters to the reader, which looks
    // each one up by name in the JSON. The visit happens even without "params", so parameters that
    // need a binding are still reported.
    void Params(Task& task, const Json& node, const std::string& where) {
        const Json* params = nullptr;
        if (auto it = node.find("params"); it != node.end()) {
            if (!it->is_object()) { Error(where, "\"params\" must be an object"); return; }
            params = &*it;
        }
        struct Reader final : ParamVisitor {
            Loader* self; const Json* params; const std::string* where;
            std::vector<std::string> seen;
            void Param(const char* name, BBParameterBase& p, bool blackboardOnly) override {
                // Noted before any early return, so a parameter with a bad value is not also
                // reported as unknown below.
                seen.emplace_back(name);
                const Json* j = nullptr;
                if (params) if (auto it = params->find(name); it != params->end()) j = &*it;
                if (!j) {
                    if (blackboardOnly) self->Error(*where, fmt::format("\"{}\" must be bound to a variable", name));
                    return;
                }
                // An object is read as a binding, so a plain value can never be one.
                if (j->is_object()) {
                    auto v = j->find("var");
                    if (v == j->end() || !v->is_string() || v->get<std::string>().empty()) {
                        self->Error(*where, fmt::format("\"{}\": a binding needs a \"var\" name", name));
                        return;
                    }
                    std::string var = v->get<std::string>();
                    // The binding is made even for an unknown variable, but the error already
                    // keeps BuildTree from returning the tree.
                    if (!self->tree_.blackboard().Has(var))
                        self->Error(*where, fmt::format("\"{}\" is bound to unknown variable \"{}\"", name, var));
                    p.BindTo(var);
                    return;
                }
                if (blackboardOnly) { self->Error(*where, fmt::format("\"{}\" must be bound to a variable", name)); return; }
                Value val;
                if (!PlainValue(*j, val) || !p.SetFixed(val))
                    self->Error(*where, fmt::format("\"{}\" has a value of the wrong kind", name));
            }
        } reader;
        reader.self = this;
        reader.params = params;
        reader.where = &where;
        task.Params(reader);
        // Warns without clearing ok_, so a misspelt optional parameter leaves the tree usable,
        // with the task keeping its own value.
        if (params)
            for (auto& [k, v] : params->items())
                if (std::find(reader.seen.begin(), reader.seen.end(), k) == reader.seen.end())
                    engine_.log().Warning(fmt::format("[BehaviourTree] {} {}: unknown parameter \"{}\"", name_, where, k));
    }

    NodePtr Child(const Json& node, const std::string& where) {
        auto it = node.find("child");
        if (it == node.end()) { Error(where, "needs a \"child\""); return nullptr; }
        return Build(*it, where + "/child");
    }

    // A missing key gives the fallback silently. A value of the wrong kind gives it too but logs
    // an error, so the node is still made although the tree will be dropped.
    float Number(const Json& node, const char* key, float fallback, const std::string& where) {
        auto it = node.find(key);
        if (it == node.end()) return fallback;
        if (!it->is_number()) { Error(where, fmt::format("\"{}\" must be a number", key)); return fallback; }
        return it->get<float>();
    }

    NodePtr Build(const Json& node, const std::string& where) {
        if (!node.is_object()) { Error(where, "a node must be an object"); return nullptr; }
        // "task" decides first: a node with both keys becomes a leaf and its "type" is not read.
        NodePtr out = node.contains("task") ? Leaf(node, where) : Inner(node, where);
        if (out)
            if (auto n = node.find("name"); n != node.end() && n->is_string()) out->SetName(n->get<std::string>());
        return out;
    }

    NodePtr Leaf(const Json& node, const std::string& whereIn) {
        const Json& t = node["task"];
        if (!t.is_string()) { Error(whereIn, "\"task\" must be a name"); return nullptr; }
        std::string taskName = t.get<std::string>();
        std::string where = whereIn + "(" + taskName + ")";
        auto task = engine_.Service<TaskRegistry>().Create(taskName);
        if (!task) { Error(where, "unknown task"); return nullptr; }
        // The node is made right after its task, before the parameters make their temporaries, so
        // the two sit side by side in memory: an update reads both.
        bool invert = node.value("invert", false);
        // Keeps pointing at the task after ownership moves into the node below. When neither cast
        // matches, `task` still owns it, so Params can use the pointer in both cases.
        Task* raw = task.get();
        NodePtr out;
        bool action = false;
        if (auto* c = dynamic_cast<ConditionTask*>(raw)) {
            task.release();
            out = std::make_unique<ConditionNode>(std::unique_ptr<ConditionTask>(c), invert);
        } else if (auto* a = dynamic_cast<ActionTask*>(raw)) {
            task.release();
            out = std::make_unique<ActionNode>(std::unique_ptr<ActionTask>(a));
            action = true;
        }
        Params(*raw, node, where);
        if (action && invert) Error(where, "only conditions can be inverted");
        if (!out) Error(where, "neither a condition nor an action");
        return out;
    }

    NodePtr Inner(const Json& node, const std::string& where) {
        auto ti = node.find("type");
        if (ti == node.end() || !ti->is_string()) { Error(where, "needs a \"type\" or a \"task\""); return nullptr; }
        std::string type = ti->get<std::string>();
        if (type == "Sequence" || type == "Selector" || type == "PrioritySelector") {
            std::unique_ptr<Composite> c;
            if (type == "Sequence") c = std::make_unique<Sequence>();
            else if (type == "Selector") c = std::make_unique<Selector>();
            else c = std::make_unique<PrioritySelector>();
            auto kids = node.find("children");
            if (kids == node.end() || !kids->is_array() || kids->empty()) {
                Error(where, "needs a non-empty \"children\" list");
                return nullptr;
            }
            c->Reserve(kids->size());  // the list of children next to its node, read at every update
            // A child that fails to build has already logged its error and is left out, and the
            // loop goes on to check its siblings.
            for (size_t i = 0; i < kids->size(); ++i)
                if (auto k = Build((*kids)[i], fmt::format("{}/{}", where, i))) c->Add(std::move(k));
            return c;
        }
        if (type == "Wait") return std::make_unique<Wait>(Number(node, "seconds", 1, where));
        if (type == "Repeat") {
            auto child = Child(node, where);
            if (!child) return nullptr;
            // The cast drops the fraction, so 2.9 gives 2 runs; without "times" the count is 0,
            // which repeats for ever.
            return std::make_unique<Repeat>(std::move(child), static_cast<int>(Number(node, "times", 0, where)),
                                            node.value("untilFailure", false));
        }
        if (type == "WaitUntil") {
            auto child = Child(node, where);
            return child ? std::make_unique<WaitUntil>(std::move(child), Number(node, "timeout", 0, where)) : nullptr;
        }
        if (type == "Invert") {
            auto child = Child(node, where);
            return child ? std::make_unique<Invert>(std::move(child)) : nullptr;
        }
        if (type == "Cooldown") {
            auto child = Child(node, where);
            return child ? std::make_unique<Cooldown>(std::move(child), Number(node, "seconds", 1, where)) : nullptr;
        }
        if (type == "Finally") {
            auto child = Child(node, where);
            if (!child) return nullptr;
            auto f = std::make_unique<Finally>(std::move(child));
            if (auto c = node.find("cleanup"); c != node.end()) {
                if (!c->is_array()) { Error(where, "\"cleanup\" must be a list"); return nullptr; }
                for (size_t i = 0; i < c->size(); ++i)
                    if (auto k = Build((*c)[i], fmt::format("{}/cleanup/{}", where, i))) f->AddCleanup(std::move(k));
            }
            return f;
        }
        Error(where, fmt::format("unknown node type \"{}\"", type));
        return nullptr;
    }

private:
    Engine& engine_;
    std::string name_;
    BehaviourTree& tree_;
    // Goes from true to false at the first error and never back.
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<BehaviourTree> BuildTree(Engine& engine, const Json& doc, const std::string& name) {
    auto tree = std::make_unique<BehaviourTree>(name, &engine);
    Loader l(engine, name, *tree);
    if (!doc.is_object()) { l.Error("", "a tree must be an object"); return nullptr; }
    l.Variables(doc);
    auto root = doc.find("root");
    if (root == doc.end()) { l.Error("", "needs a \"root\""); return nullptr; }
    NodePtr r = l.Build(*root, "root");
    // The root can be non-null although something below it failed, so both are checked; returning
    // here destroys the partial tree and its nodes.
    if (!l.ok() || !r) return nullptr;
    tree->SetRoot(std::move(r));
    return tree;
}

std::unique_ptr<BehaviourTree> LoadTree(Engine& engine, const std::string& path) {
    const Json* doc = engine.Service<Resources>().Find(path);
    if (!doc) {
        engine.log().Error(fmt::format("[BehaviourTree] 找不到行为树: {}", path));
        return nullptr;
    }
    // Messages name the tree by the part after the last slash: "BT/Pet_CatBrown" gives
    // "Pet_CatBrown".
    auto slash = path.rfind('/');
    return BuildTree(engine, *doc, slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace pomelu::bt
