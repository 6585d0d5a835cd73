#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Assert.h"

namespace pomelu {

namespace {
thread_local Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      clock_(std::make_unique<SystemWallClock>()),
      random_(std::make_unique<Random>(options_.seed)) {
    previous_ = g_current;
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(this);
}

Engine::~Engine() {
    Engine* saved = g_current;
    g_current = this;  // components' destroy hooks may ask for the engine
    scenes_->DestroyAll();
    coroutines_.clear();
    // Newest first; a dying service can still reach the older ones it was built on.
    while (!serviceOrder_.empty()) {
        auto entry = std::move(serviceOrder_.back());
        serviceOrder_.pop_back();
        services_[entry.first] = nullptr;
        entry.second.reset();
    }
    services_.clear();
    scenes_.reset();
    g_current = saved == this ? previous_ : saved;
}

Engine* Engine::Current() { return g_current; }

size_t Engine::NextServiceIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}
Engine& Engine::Get() {
    if (POMELU_ASSERT(g_current, "code that needs the engine runs with none alive")) return *g_current;
    // Release builds go on with a detached engine of defaults rather than crash; it is never freed,
    // since anything may still hold on to it.
    static Engine* detached = [] {
        Engine* saved = g_current;
        auto* e = new Engine();
        g_current = saved;
        return e;
    }();
    return *detached;
}

int Engine::AddFrameHook(FramePhase phase, std::function<void(float)> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;  // removed after the pass, so a hook may remove itself
}

void Engine::RunHooks(FramePhase phase, float dt) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // copy: the hook list may grow while it runs
        fn(dt);
    }
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

template <class F> void Engine::ForEachIn(const std::vector<Component*>& components, F&& f) {
    // A snapshot, so hooks may add or destroy components; the buffers are kept between frames (one per
    // nesting level, since a hook may pause the application and walk the components again).
    if (snapshotDepth_ >= snapshots_.size()) snapshots_.emplace_back();
    std::vector<Component*>& list = snapshots_[snapshotDepth_];
    list.assign(components.begin(), components.end());
    ++snapshotDepth_;
    struct Leave { size_t& depth; ~Leave() { --depth; } } leave{snapshotDepth_};
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->awoken_ && c->isActiveAndEnabled()) f(c);
    }
}

template <class F> void Engine::ForEachComponent(F&& f) {
    allComponents_.clear();
    for (auto* scene : scenes_->LoadedScenes())
        for (auto& obj : scene->objects_)
            for (auto& c : obj->components_) allComponents_.push_back(c.get());
    ForEachIn(allComponents_, f);
}

const std::vector<Component*>& Engine::Updatable(bool late) {
    UpdateList& u = late ? lateUpdates_ : updates_;
    if (u.stale || u.version != scene_version::Get()) {
        u.components.clear();
        for (auto* scene : scenes_->LoadedScenes())
            for (auto& obj : scene->objects_)
                for (auto& c : obj->components_) {
                    Component& component = *c;
                    if (!(late ? c->noLateUpdate_ : c->noUpdate_) && !u.classesWithout.count(&typeid(component)))
                        u.components.push_back(c.get());
                }
        u.version = scene_version::Get();
        u.stale = false;
    }
    return u.components;
}

void Engine::RunStarts() {
    // Components created by a Start hook also start this frame.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        auto handle = pendingStart_[i];
        if (handle->destroyed || !handle->object) continue;
        auto* c = static_cast<Component*>(handle->object);
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Engine::UpdateComponents(float dt, bool late) {
    UpdateList& u = late ? lateUpdates_ : updates_;
    ForEachIn(Updatable(late), [&](Component* c) {
        if (!c->started_) return;
        if (late) c->LateUpdate(dt);
        else c->Update(dt);
        if (late ? c->noLateUpdate_ : c->noUpdate_) {
            Component& component = *c;
            u.classesWithout.insert(&typeid(component));
            u.stale = true;
        }
    });
}

CoroutineHandle Engine::StartCoroutine(Component* owner, Coroutine co) {
    if (!co.Valid()) return {};
    CoroutineHandle handle(co.State());
    if (owner && (!owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->IsDestroying())) {
        log_.Warning("[Coroutine] 对象未激活，无法启动协程: " + (owner->gameObject() ? owner->name() : std::string()));
        return {};
    }
    std::shared_ptr<CoroutineState> state = co.State();
    coroutines_.push_back({owner ? owner->Handle() : nullptr, Coroutine(), state});
    size_t index = coroutines_.size() - 1;
    // Runs at once up to its first wait, outside the list: it may start more sequences (which can
    // grow the list) or stop its owner's sequences.
    try {
        co.Step(WaitPhase::Update);
    } catch (const std::exception& e) {
        log_.Error(std::string("[Coroutine] 协程出错: ") + e.what());
        state->stopped = true;
    } catch (...) {
        log_.Error("[Coroutine] 协程出错: unknown error");
        state->stopped = true;
    }
    coroutines_[index].co = std::move(co);
    return handle;
}

void Engine::StopCoroutinesOf(Component* owner) {
    for (auto& r : coroutines_)
        if (r.owner && r.owner->object == owner) r.state->stopped = true;
}

void Engine::StepCoroutines(WaitPhase phase) {
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        // Index access: a step may start new sequences (appended after n).
        auto& r = coroutines_[i];
        auto state = r.state;
        if (state->done || state->stopped) continue;
        if (r.owner) {
            auto* owner = r.owner->destroyed ? nullptr : static_cast<Component*>(r.owner->object);
            if (!owner || owner->IsDestroying() || !owner->gameObject()->activeInHierarchy()) {
                state->stopped = true;
                continue;
            }
        }
        Coroutine co = std::move(coroutines_[i].co);  // keep it stable while it runs
        try {
            co.Step(phase);
        } catch (const std::exception& e) {
            log_.Error(std::string("[Coroutine] 协程出错: ") + e.what());
            state->stopped = true;
        } catch (...) {
            log_.Error("[Coroutine] 协程出错: unknown error");
            state->stopped = true;
        }
        coroutines_[i].co = std::move(co);
    }
}

void Engine::Step(float dt, bool draw) {
    drawing_ = draw;
    time_.BeginFrame(dt);
    RunHooks(FramePhase::BeginFrame, dt);
    RunStarts();
    float gdt = time_.deltaTime();
    UpdateComponents(gdt, false);
    StepCoroutines(WaitPhase::Update);
    RunHooks(FramePhase::Update, gdt);
    RunStarts();
    UpdateComponents(gdt, true);
    RunHooks(FramePhase::LateUpdate, gdt);
    RunHooks(FramePhase::Render, gdt);
    StepCoroutines(WaitPhase::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame, gdt);
    scenes_->FlushDestroyed();
    std::erase_if(coroutines_, [](const Running& r) { return r.co.Done() || r.state->stopped; });
    scenes_->ApplyPendingLoad();
}

void Engine::SetPaused(bool paused) {
    paused_ = paused;
    ForEachComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
    focused_ = focused;
    ForEachComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (quitting_) return;
    quitRequested_ = true;
    ForEachComponent([&](Component* c) { c->OnApplicationQuit(); });
    quitting_ = true;
}

}  // namespace pomelu
