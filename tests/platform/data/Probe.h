/*
 * Fields hands each member to a visitor under its JSON key, so reading and writing share one list.
 * Awake appends a line to the engine's ProbeJournal, which lets a test tell what was already set
 * at that moment. RegisterProbe adds the type to one engine's ComponentRegistry.
 */
#pragma once
// A small component with one setting of every kind, that notes what it saw when it woke.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu::test {

// JSON holds the number, not the name, so these values must stay fixed.
enum class ProbeKind { Plain = 0, Fancy = 1 };

// Per-engine list of wake-ups, "<object>:<label>:target=<name or none>".
struct ProbeJournal {
    std::vector<std::string> awakes;
};

struct Probe : Component {
    POMELU_COMPONENT(Probe)
    int hp = 10;
    float speed = 1;
    bool flag = false;
    std::string label = "x";
    Vec3 offset{};
    Color tint{};
    Ref<GameObject> target;
    std::vector<std::string> names;
    std::vector<float> weights;
    ProbeKind kind = ProbeKind::Plain;

    // The writer test expects its keys in the order of these calls, so adding or moving one
    // changes that test too.
    void Fields(FieldVisitor& v) override {
        v("hp", hp);
        v("speed", speed);
        v("flag", flag);
        v("label", label);
        v("offset", offset);
        v("tint", tint);
        v("target", target);
        v("names", names);
        v("weights", weights);
        v("kind", kind);
    }
    void Awake() override {
        auto* t = target.get();
        // An unset target is recorded as none, so waking without a reference is not an error.
        engine().Service<ProbeJournal>().awakes.push_back(gameObject()->name() + ":" + label +
                                                          ":target=" + (t ? t->name() : "none"));
    }
};

inline void RegisterProbe(Engine& e) { e.Service<ComponentRegistry>().Register<Probe>(); }

}  // namespace pomelu::test
