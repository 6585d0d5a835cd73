/*
 * Runs an animator controller: it keeps the parameter values and, per layer, a current state with
 * its time in passes of the clip. A controller comes by path or is handed in; Use then builds
 * fresh values, behaviour objects and plans, in which names are already indexes. Evaluate moves
 * each layer's time, takes at most one transition per layer and calls the state hooks. While a
 * hook runs, hookDepth_ is above zero: Play is stored for later and a change of controller is
 * refused, so the layers stay in place under the running loops.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu {

namespace {
// Accessors that return a reference hand out these two when there is no state, so they must
// outlive the calls.
const std::string kNoName;
const std::vector<int> kNoChain;
constexpr int kMaxChainedPlays = 8;  // Play from enter hooks that keep switching

// Counts up from 1 across all animators, so a parameter handle resolved against one animator or
// controller does not match the stamp of another.
std::uint64_t NewControllerStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

Animator::Animator() : controllerStamp_(NewControllerStamp()) {}
Animator::~Animator() = default;

// The visitor may write controllerPath_, so the path is marked pending on each visit. A visit that
// leaves it unchanged costs one string comparison in EnsureController and keeps the running
// states.
void Animator::Fields(FieldVisitor& v) {
    pathPending_ = true;
    v("controller", controllerPath_);
    EnsureController();  // a template may just have set the path
}

void Animator::SetControllerPath(std::string path) {
    controllerPath_ = std::move(path);
    pathPending_ = true;
    EnsureController();
}

// Loads the controller when the path differs from the one last loaded. An empty path leaves the
// animator without a controller. The parameter calls, Play and Evaluate come through here first,
// so the usual case is a single flag test.
void Animator::EnsureController() {
    if (!pathPending_) return;
    pathPending_ = false;
    if (controllerPath_ == loadedPath_) return;
    loadedPath_ = controllerPath_;
    std::shared_ptr<const AnimatorController> c;
    if (!controllerPath_.empty()) c = Engine::Get().Service<AnimatorControllerCache>().Get(controllerPath_);
    Use(std::move(c), true);
}

const AnimatorController* Animator::controller() {
    EnsureController();
    return controller_.get();
}

// A controller handed in directly may still be edited by its owner between two calls: its plans are
// made for this animator alone.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) { Use(std::move(controller), false); }

// Swaps the controller and starts over: parameter values, current states and behaviour objects of
// the old one are dropped. Refused inside a hook, because the callers up the stack are still
// walking layers_ and the behaviour lists.
void Animator::Use(std::shared_ptr<const AnimatorController> controller, bool shared) {
    if (hookDepth_ > 0) {
        Engine::Get().log().Warning("[Animator] " + name() + ": 状态回调中不能更换动画控制器");
        return;
    }
    // Marks the present path as dealt with, so a controller handed in directly stays until a
    // different path is set.
    loadedPath_ = controllerPath_;
    controller_ = std::move(controller);
    // A new stamp makes each parameter handle look its name up again, as its stored index belongs
    // to the old controller.
    controllerStamp_ = NewControllerStamp();
    values_.clear();
    index_.clear();
    nameMemo_ = {};
    layers_.clear();
    plans_.reset();
    if (!controller_) return;
    for (size_t i = 0; i < controller_->parameters.size(); ++i) {
        auto& p = controller_->parameters[i];
        ParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever default the controller gives it.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        v.bit = ParamBit(static_cast<int>(i));
        values_.push_back(v);
        // With two parameters of one name, the later one overwrites the entry and is the one
        // reached by name.
        index_[p.name] = static_cast<int>(i);
    }
    for (auto& def : controller_->layers) {
        // The behaviour lists are filled in the order of the definition's states and machines, so
        // a state or machine index also finds its list. The objects are made here for this
        // animator; a factory that returns null adds nothing. No enter hook runs yet: Evaluate
        // calls those for a layer not yet entered.
        LayerState l;
        l.state = def.DefaultStateIndex();
        for (auto& s : def.states) {
            BehaviourList list;
            for (auto& f : s.behaviours)
                if (auto b = f()) list.push_back(std::move(b));
            l.stateBehaviours.push_back(std::move(list));
        }
        for (auto& m : def.subMachines) {
            BehaviourList list;
            for (auto& f : m.behaviours)
                if (auto b = f()) list.push_back(std::move(b));
            l.machineBehaviours.push_back(std::move(list));
        }
        layers_.push_back(std::move(l));
    }
    plans_ = shared ? SharedPlans(controller_) : BuildPlans(*controller_);
}

// Keeps one set of plans per live controller, found by the identity of the object and not by its
// path or content. The weak pointers let a controller go once its last animator drops it.
std::shared_ptr<const Animator::Plans> Animator::SharedPlans(const std::shared_ptr<const AnimatorController>& controller) {
    struct Entry {
        std::weak_ptr<const AnimatorController> controller;
        std::shared_ptr<const Plans> plans;
    };
    static std::vector<Entry> entries;
    // Controllers that are gone take their plans along (their clip pointers would dangle).
    std::erase_if(entries, [](const Entry& e) { return e.controller.expired(); });
    for (const Entry& e : entries)
        if (e.controller.lock() == controller) return e.plans;
    entries.push_back({controller, BuildPlans(*controller)});
    return entries.back().plans;
}

// Resolves the names in a controller to indexes and clip pointers once, so that Evaluate compares
// numbers. The clip pointers lead into the controller, which must therefore outlive the plans.
std::shared_ptr<const Animator::Plans> Animator::BuildPlans(const AnimatorController& controller) {
    // As the animator's name index: of two parameters with one name, the later one.
    auto index = [&](std::string_view name) {
        for (int i = static_cast<int>(controller.parameters.size()) - 1; i >= 0; --i)
            if (controller.parameters[i].name == name) return i;
        return -1;
    };
    auto plans = std::make_shared<Plans>();
    for (auto& def : controller.layers) {
        LayerPlan plan;
        plan.fromState.resize(def.states.size());
        auto resolve = [&](const AnimatorTransitionDef& t) {
            // An unknown parameter gets index -1. Its condition then fails in ConditionHolds, so
            // the whole transition is not taken.
            TransitionPlan tp{def.FindState(t.to), t.hasExitTime, t.canTransitionToSelf, t.exitTime, 0, {}};
            for (auto& c : t.conditions) {
                int p = index(c.param);
                auto type = p >= 0 ? controller.parameters[p].type : AnimatorParameterType::Bool;
                tp.conditions.push_back({p, type, c.mode, c.threshold});
                // Collects the parameters this transition depends on; Evaluate uses the bits to
                // skip it while none of them has changed.
                if (p >= 0) tp.paramBits |= ParamBit(p);
            }
            return tp;
        };
        // Transitions are appended in authored order, which is their priority in Evaluate. Where
        // several states share the name in `from`, each of them gets the transition.
        for (auto& t : def.transitions) {
            if (t.from == kAnyState) {
                plan.fromAny.push_back(resolve(t));
                continue;
            }
            for (size_t i = 0; i < def.states.size(); ++i)
                if (def.states[i].name == t.from) plan.fromState[i].push_back(resolve(t));
        }
        for (auto& state : def.states) {
            plan.clips.push_back(state.clip.empty() ? nullptr : controller.FindClip(state.clip));
            int speed = state.speedParameter.empty() ? -1 : index(state.speedParameter);
            // A speed parameter that is missing or not a Float is ignored, and the state runs at
            // its own speed.
            if (speed >= 0 && controller.parameters[speed].type != AnimatorParameterType::Float) speed = -1;
            plan.speedParams.push_back(speed);
            std::vector<int> chain;
            // Walks from the state's own machine to the outermost, then turns the list round:
            // machine 2 inside machine 0 gives {0, 2}. The parent links must end in a negative
            // index for the walk to stop.
            for (int m = state.machine; m >= 0; m = def.subMachines[m].parent) chain.push_back(m);
            std::reverse(chain.begin(), chain.end());
            plan.chains.push_back(std::move(chain));
        }
        plans->push_back(std::move(plan));
    }
    return plans;
}

// ---- parameters ----

int Animator::ParamIndex(std::string_view n) const {
    // The address of the text picks a memo slot, which saves the map lookup when the same literal
    // is passed again. The address is only a hint, as other text may later lie there, so the name
    // is compared too.
    NameMemo& memo = nameMemo_[(reinterpret_cast<std::uintptr_t>(n.data()) >> 3) % nameMemo_.size()];
    if (memo.data == n.data() && memo.index >= 0 && controller_->parameters[memo.index].name == n) return memo.index;
    auto it = index_.find(n);
    if (it == index_.end()) return -1;
    memo = {n.data(), it->second};
    return it->second;
}

// Null means that the name is unknown or has another type; callers treat both alike. `value` may
// be null when just the existence matters. Without a controller the index is empty, so the lookup
// ends before controller_ is used.
const AnimatorParameter* Animator::Param(std::string_view n, AnimatorParameterType type, ParamValue** value) {
    EnsureController();
    int i = ParamIndex(n);
    if (i < 0) return nullptr;
    const AnimatorParameter& p = controller_->parameters[i];
    if (p.type != type) return nullptr;
    if (value) *value = &values_[i];
    return &p;
}

void Animator::WarnOnce(std::string_view n) {
    if (!warned_.insert(std::string(n)).second) return;
    std::string owner = gameObject() ? name() : std::string("?");
    Engine::Get().log().Warning("[Animator] " + owner + ": 动画控制器没有参数 \"" + std::string(n) + "\"（或类型不符），已忽略");
}

// The handle keeps its index with the stamp it was resolved under, so repeated use needs no name
// lookup. A failed lookup is remembered as -1 in the same way. One handle used on two animators in
// turn is resolved again at each change.
Animator::ParamValue* Animator::Value(const AnimatorParameterId& id, AnimatorParameterType type) {
    EnsureController();
    if (id.controllerStamp_ != controllerStamp_) {
        auto it = index_.find(id.name_);
        id.index_ = it == index_.end() ? -1 : it->second;
        id.controllerStamp_ = controllerStamp_;
        id.warned_ = false;
    }
    if (id.index_ < 0 || controller_->parameters[id.index_].type != type) return nullptr;
    return &values_[id.index_];
}

void Animator::WarnOnce(const AnimatorParameterId& id) {
    // The per-name record is kept for the animator's life, so a handle that warned need not ask again.
    if (id.warned_) return;
    id.warned_ = true;
    WarnOnce(id.name_);
}

bool Animator::HasParameter(std::string_view n, AnimatorParameterType type) { return Param(n, type, nullptr); }

// Setters write through Store and not straight into the value: Evaluate skips transitions by the
// bits in changedSinceQuiet, and a change missing there could leave a transition untested.
void Animator::SetBool(std::string_view n, bool value) {
    ParamValue* v = nullptr;
    if (Param(n, AnimatorParameterType::Bool, &v)) Store(*v, v->b, value);
    else WarnOnce(n);
}

// Reading a missing parameter gives the zero value without a warning, unlike the setters.
bool Animator::GetBool(std::string_view n) {
    ParamValue* v = nullptr;
    return Param(n, AnimatorParameterType::Bool, &v) ? v->b : false;
}

void Animator::SetFloat(std::string_view n, float value) {
    ParamValue* v = nullptr;
    if (Param(n, AnimatorParameterType::Float, &v)) Store(*v, v->f, value);
    else WarnOnce(n);
}

float Animator::GetFloat(std::string_view n) {
    ParamValue* v = nullptr;
    return Param(n, AnimatorParameterType::Float, &v) ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view n, int value) {
    ParamValue* v = nullptr;
    if (Param(n, AnimatorParameterType::Int, &v)) Store(*v, v->i, value);
    else WarnOnce(n);
}

int Animator::GetInteger(std::string_view n) {
    ParamValue* v = nullptr;
    return Param(n, AnimatorParameterType::Int, &v) ? v->i : 0;
}

// The trigger stays set until a transition with a condition on it is taken, or until ResetTrigger.
void Animator::SetTrigger(std::string_view n) {
    ParamValue* v = nullptr;
    if (Param(n, AnimatorParameterType::Trigger, &v)) Store(*v, v->b, true);
    else WarnOnce(n);
}

void Animator::ResetTrigger(std::string_view n) {
    ParamValue* v = nullptr;
    if (Param(n, AnimatorParameterType::Trigger, &v)) Store(*v, v->b, false);
    else WarnOnce(n);
}

bool Animator::GetTrigger(std::string_view n) {
    ParamValue* v = nullptr;
    return Param(n, AnimatorParameterType::Trigger, &v) ? v->b : false;
}

void Animator::SetBool(const AnimatorParameterId& id, bool value) {
    if (ParamValue* v = Value(id, AnimatorParameterType::Bool)) Store(*v, v->b, value);
    else WarnOnce(id);
}

bool Animator::GetBool(const AnimatorParameterId& id) {
    ParamValue* v = Value(id, AnimatorParameterType::Bool);
    return v ? v->b : false;
}

void Animator::SetFloat(const AnimatorParameterId& id, float value) {
    if (ParamValue* v = Value(id, AnimatorParameterType::Float)) Store(*v, v->f, value);
    else WarnOnce(id);
}

float Animator::GetFloat(const AnimatorParameterId& id) {
    ParamValue* v = Value(id, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(const AnimatorParameterId& id, int value) {
    if (ParamValue* v = Value(id, AnimatorParameterType::Int)) Store(*v, v->i, value);
    else WarnOnce(id);
}

int Animator::GetInteger(const AnimatorParameterId& id) {
    ParamValue* v = Value(id, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetTrigger(const AnimatorParameterId& id) {
    if (ParamValue* v = Value(id, AnimatorParameterType::Trigger)) Store(*v, v->b, true);
    else WarnOnce(id);
}

void Animator::ResetTrigger(const AnimatorParameterId& id) {
    if (ParamValue* v = Value(id, AnimatorParameterType::Trigger)) Store(*v, v->b, false);
    else WarnOnce(id);
}

bool Animator::GetTrigger(const AnimatorParameterId& id) {
    ParamValue* v = Value(id, AnimatorParameterType::Trigger);
    return v ? v->b : false;
}

// ---- states ----

const std::string& Animator::CurrentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= LayerCount() || layers_[layer].state < 0) return kNoName;
    return controller_->layers[layer].states[layers_[layer].state].name;
}

// Counts passes and is not wrapped: 2.5 is halfway through the third pass.
float Animator::NormalizedTime(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].time : 0.0f;
}

// Without a current state just the layer number is filled in. A state without a clip reports a
// length of 1 s, the same length Evaluate uses to move its time.
StateInfo Animator::CurrentStateInfo(int layer) const {
    StateInfo info;
    info.layer = layer;
    if (!controller_ || layer < 0 || layer >= LayerCount() || layers_[layer].state < 0) return info;
    auto& def = controller_->layers[layer];
    auto& s = def.states[layers_[layer].state];
    info.name = s.name;
    if (s.machine >= 0) info.machine = def.subMachines[s.machine].name;
    info.normalizedTime = layers_[layer].time;
    const AnimationClip* clip = (*plans_)[layer].clips[layers_[layer].state];
    info.length = clip ? clip->Length() : 1.0f;
    info.speed = StateSpeed(layer, layers_[layer].state);
    return info;
}

// The parameter multiplies the state's own speed: 1.5 with a parameter value of 2 gives 3.
float Animator::StateSpeed(int layer, int state) const {
    float speed = controller_->layers[layer].states[state].speed;
    if (int p = (*plans_)[layer].speedParams[state]; p >= 0) speed *= values_[p].f;
    return speed;
}

// Layer 0 alone decides the picture; other layers have states and hooks but show no frames here.
int Animator::CurrentFrameIndex() const {
    if (!controller_ || layers_.empty() || layers_[0].state < 0) return -1;
    const AnimationClip* clip = (*plans_)[0].clips[layers_[0].state];
    return clip ? clip->FrameIndexAt(layers_[0].time) : -1;
}

const std::string& Animator::CurrentFrame() const {
    int i = CurrentFrameIndex();
    if (i < 0) return kNoName;
    return (*plans_)[0].clips[layers_[0].state]->frames[i];
}

// A state is looked for first, so it hides a machine of the same name. The objects belong to the
// layer, and the pointers go stale when the controller is replaced.
std::vector<StateMachineBehaviour*> Animator::Behaviours(std::string_view stateOrMachine, int layer) const {
    std::vector<StateMachineBehaviour*> out;
    if (!controller_ || layer < 0 || layer >= LayerCount()) return out;
    auto& def = controller_->layers[layer];
    const BehaviourList* list = nullptr;
    if (int s = def.FindState(stateOrMachine); s >= 0) list = &layers_[layer].stateBehaviours[s];
    else if (int m = def.FindSubMachine(stateOrMachine); m >= 0) list = &layers_[layer].machineBehaviours[m];
    if (list)
        for (auto& b : *list) out.push_back(b.get());
    return out;
}

const std::vector<int>& Animator::MachineChain(int layer, int state) const {
    return state < 0 ? kNoChain : (*plans_)[layer].chains[state];
}

// Called from a hook, this merely notes the request on the layer, and a later request replaces an
// earlier one. The switch happens once the hooks have returned, so a hook still sees its old state
// after calling Play.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureController();
    if (!controller_ || layer < 0 || layer >= LayerCount()) {
        Engine::Get().log().Warning("[Animator] " + name() + ": 无法播放状态 " + std::string(stateName));
        return;
    }
    int target = controller_->layers[layer].FindState(stateName);
    if (target < 0) {
        Engine::Get().log().Warning("[Animator] " + name() + ": 状态不存在: " + std::string(stateName));
        return;
    }
    auto& l = layers_[layer];
    if (hookDepth_ > 0) {
        l.hasPendingPlay = true;
        l.pendingPlay = target;
        l.pendingPlayTime = normalizedTime;
        return;
    }
    SwitchState(layer, target, normalizedTime);
    RunPendingPlay(layer);
}

// A switch made here can run hooks that call Play again, hence the loop. After kMaxChainedPlays
// switches the remaining request is dropped, so two states that keep playing each other cannot
// hang the frame.
void Animator::RunPendingPlay(int layer) {
    for (int n = 0; n < kMaxChainedPlays && layers_[layer].hasPendingPlay; ++n) {
        auto& l = layers_[layer];
        // Cleared before the switch, since the hooks inside it may set it anew.
        l.hasPendingPlay = false;
        SwitchState(layer, l.pendingPlay, l.pendingPlayTime);
    }
    layers_[layer].hasPendingPlay = false;
}

// Enters the state a layer starts in, where there is nothing to exit. Machines are told from the
// outermost inwards, then the state, then the machines again about the state.
void Animator::EnterCurrent(int layer) {
    auto& l = layers_[layer];
    auto& def = controller_->layers[layer];
    ++hookDepth_;
    l.entered = true;
    std::vector<int> chain = MachineChain(layer, l.state);
    for (int m : chain)
        for (auto& b : l.machineBehaviours[m]) b->OnStateMachineEnter(*this, def.subMachines[m].name);
    // Taken after the machine hooks, so a speed parameter they set is already counted.
    StateInfo info = CurrentStateInfo(layer);
    for (auto& b : l.stateBehaviours[l.state]) b->OnStateEnter(*this, info);
    for (int m : chain)
        for (auto& b : l.machineBehaviours[m]) b->OnStateEnter(*this, info);
    --hookDepth_;
}

// Leaves the current state and enters the target, telling just the machines that are really left
// or entered. From chain {0, 1} to {0, 2}, machine 1 exits and machine 2 enters, while machine 0
// hears only of the state change. A switch to the same state runs its exit and enter hooks and
// restarts its time, but no machine is left.
void Animator::SwitchState(int layer, int target, float normalizedTime) {
    auto& l = layers_[layer];
    auto& def = controller_->layers[layer];
    // A state whose enter hooks have not run gets no exit hooks either, so its chain counts as
    // empty and the target's machines are entered in full.
    std::vector<int> oldChain = l.entered ? MachineChain(layer, l.state) : std::vector<int>{};
    std::vector<int> newChain = MachineChain(layer, target);
    size_t common = 0;
    while (common < oldChain.size() && common < newChain.size() && oldChain[common] == newChain[common]) ++common;

    ++hookDepth_;
    if (l.entered && l.state >= 0) {
        StateInfo info = CurrentStateInfo(layer);
        for (auto& b : l.stateBehaviours[l.state]) b->OnStateExit(*this, info);
        // Exits run from the innermost machine outwards, the reverse of entering.
        for (auto it = oldChain.rbegin(); it != oldChain.rend(); ++it)
            for (auto& b : l.machineBehaviours[*it]) b->OnStateExit(*this, info);
        for (size_t i = oldChain.size(); i-- > common;)
            for (auto& b : l.machineBehaviours[oldChain[i]]) b->OnStateMachineExit(*this, def.subMachines[oldChain[i]].name);
    }
    // The state changes between the exit and enter hooks, so CurrentStateInfo describes the old
    // state to the first and the new one to the second.
    l.state = target;
    l.time = std::max(0.0f, normalizedTime);
    l.entered = true;
    for (size_t i = common; i < newChain.size(); ++i)
        for (auto& b : l.machineBehaviours[newChain[i]]) b->OnStateMachineEnter(*this, def.subMachines[newChain[i]].name);
    StateInfo info = CurrentStateInfo(layer);
    for (auto& b : l.stateBehaviours[target]) b->OnStateEnter(*this, info);
    for (int m : newChain)
        for (auto& b : l.machineBehaviours[m]) b->OnStateEnter(*this, info);
    --hookDepth_;
}

// ---- evaluation ----

bool Animator::ConditionHolds(const ConditionPlan& c) const {
    // An unresolved parameter fails in each mode, IfNot included.
    if (c.param < 0) return false;
    const auto& v = values_[c.param];
    // Int and float values both fit a double exactly, so Equals on a large integer does not suffer
    // from rounding.
    double value = 0;
    switch (c.type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: value = v.b ? 1 : 0; break;
    case AnimatorParameterType::Int: value = v.i; break;
    case AnimatorParameterType::Float: value = v.f; break;
    }
    double th = c.threshold;
    switch (c.mode) {
    case ConditionMode::If: return value != 0;
    case ConditionMode::IfNot: return value == 0;
    case ConditionMode::Greater: return value > th;
    case ConditionMode::Less: return value < th;
    case ConditionMode::Equals: return value == th;
    case ConditionMode::NotEqual: return value != th;
    }
    return false;
}

// Needs the exit time, if there is one, and then all conditions. An exit time of 1 or more is a
// plain threshold that stays met. Below 1 it is met in the step that crosses it: for 0.75, going
// from 1.7 to 1.8 lifts the floor from 0 to 1, while 1.8 to 1.9 leaves it at 1. Conditions that
// come true just after the crossing wait for the next pass.
bool Animator::TransitionReady(const TransitionPlan& t, float prevTime, float time) const {
    if (t.hasExitTime) {
        if (t.exitTime >= 1) {
            if (time < t.exitTime) return false;
        } else if (!(std::floor(prevTime - t.exitTime) < std::floor(time - t.exitTime))) {
            return false;  // below one pass: once per pass, when the time crosses it
        }
    }
    for (auto& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    return true;
}

// Moves the layers in index order by dt seconds. Each layer is finished before the next begins, so
// a parameter changed by its hooks, or a trigger it uses up, already counts for the layers after
// it.
void Animator::Evaluate(float dt) {
    EnsureController();
    if (!controller_) return;
    for (int li = 0; li < LayerCount(); ++li) {
        if (layers_[li].state < 0) continue;
        // Picks up a Play that a hook of another layer asked of this one.
        RunPendingPlay(li);
        // In the call that enters a layer, its time stands still and no update hook runs, but its
        // transitions are tested, so it can leave at once.
        bool justEntered = false;
        if (!layers_[li].entered) {
            EnterCurrent(li);
            RunPendingPlay(li);
            justEntered = true;
        }
        auto& l = layers_[li];
        const LayerPlan& plan = (*plans_)[li];
        float prev = l.time;
        if (!justEntered) {
            const AnimationClip* clip = plan.clips[l.state];
            const float length = clip ? clip->Length() : 1.0f;
            // Turns seconds into passes: 0.1 s at speed 2 on a 0.5 s clip adds 0.4. The lower
            // bound on the length keeps the division sound for extremely short clips, and a
            // negative speed runs back to 0 and stops there.
            l.time = std::max(0.0f, l.time + dt * StateSpeed(li, l.state) / std::max(length, 1e-4f));
        }
        // Any-state transitions first, then the current state's, in authored order; at most one. When
        // none was ready in this state at the last look, one without an exit time whose parameters
        // have not changed since is still not ready: only the others need testing.
        const bool quiet = l.quietState == l.state;
        const std::uint64_t changed = l.changedSinceQuiet;
        auto stillNotReady = [&](const TransitionPlan& t) {
            return quiet && !t.hasExitTime && !(t.paramBits & changed);
        };
        const TransitionPlan* taken = nullptr;
        for (auto& t : plan.fromAny) {
            if (stillNotReady(t)) continue;
            // Without canTransitionToSelf, an any-state transition whose conditions stay true
            // would restart its own target on each call.
            if (t.to < 0 || (!t.canTransitionToSelf && t.to == l.state)) continue;
            if (!TransitionReady(t, prev, l.time)) continue;
            taken = &t;
            break;
        }
        if (!taken)
            for (auto& t : plan.fromState[l.state]) {
                if (stillNotReady(t)) continue;
                // canTransitionToSelf is not asked here: a transition listed on the state itself
                // may lead back to it.
                if (t.to < 0 || !TransitionReady(t, prev, l.time)) continue;
                taken = &t;
                break;
            }
        // Noted before the update hooks run, so that what they set counts as a change at the next
        // look.
        if (!taken) {
            l.quietState = l.state;
            l.changedSinceQuiet = 0;
        }
        if (taken) {
            // Triggers are used up before the switch, so the enter hooks see them unset and may
            // set them again for a later transition.
            for (auto& c : taken->conditions)
                if (c.param >= 0 && c.type == AnimatorParameterType::Trigger) Store(values_[c.param], values_[c.param].b, false);
            SwitchState(li, taken->to, 0);
        } else if (!justEntered) {
            // The hooks are told about the state only when there are any.
            const int state = layers_[li].state;
            const std::vector<int>& chain = MachineChain(li, state);
            bool hooked = !layers_[li].stateBehaviours[state].empty();
            for (int m : chain) hooked = hooked || !layers_[li].machineBehaviours[m].empty();
            if (hooked) {
                ++hookDepth_;
                // Update hooks run only when no transition was taken, so a state being left gets
                // its exit without a last update.
                StateInfo info = CurrentStateInfo(li);
                for (auto& b : layers_[li].stateBehaviours[state]) b->OnStateUpdate(*this, info);
                for (int m : chain)
                    for (auto& b : layers_[li].machineBehaviours[m]) b->OnStateUpdate(*this, info);
                --hookDepth_;
            }
        }
        // Carries out a Play requested by the hooks above, so the new state is in place before the
        // next layer is evaluated.
        RunPendingPlay(li);
    }
}

}  // namespace pomelu
