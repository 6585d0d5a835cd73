#pragma once
// The running engine: one per "process". Holds every piece of process-wide state (clocks, random,
// log, scenes, services such as the event bus), so a test makes a fresh engine and gets a fresh world.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/io/Log.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

namespace pomelu {

enum class FramePhase {
    BeginFrame,   // main-thread continuations, input
    Update,       // after component Update: coroutines
    LateUpdate,   // tweens, animators, physics sync
    Render,       // drawing
    EndOfFrame,   // end-of-frame waits; then destruction and scene loads
};

struct EngineOptions {
    uint64_t seed = 1;
    bool headless = true;
    std::string dataDir;       // persistent data folder
    std::string resourcesDir;  // authored data root ("resources/")
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (the newest one alive).
    static Engine* Current();
    static Engine& Get();  // Current(), which must exist

    const EngineOptions& options() const { return options_; }
    const std::string& dataDir() const { return options_.dataDir; }
    void SetDataDir(std::string dir) { options_.dataDir = std::move(dir); }
    const std::string& resourcesDir() const { return options_.resourcesDir; }
    bool headless() const { return options_.headless; }

    Time& time() { return time_; }
    WallClock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }
    Random& random() { return *random_; }
    void SetRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }
    Log& log() { return log_; }
    SceneManager& scenes() { return *scenes_; }

    // A process-wide object of type T, created on first use (T's constructor takes Engine& or nothing).
    // Services are destroyed in reverse order of creation when the engine goes.
    template <class T> T& Service() {
        if (T* found = FindService<T>()) return *found;
        std::shared_ptr<T> s;
        if constexpr (std::is_constructible_v<T, Engine&>) s = std::make_shared<T>(*this);
        else s = std::make_shared<T>();
        T* raw = s.get();
        // A constructor may have asked for other services meanwhile; they are older and go later.
        const size_t index = ServiceIndex<T>();
        if (services_.size() <= index) services_.resize(index + 1);
        services_[index] = raw;
        serviceOrder_.emplace_back(index, std::move(s));
        return *raw;
    }
    template <class T> T* FindService() {
        const size_t index = ServiceIndex<T>();
        return index < services_.size() ? static_cast<T*>(services_[index]) : nullptr;
    }

    // Work run once per frame at a phase, in registration order. Returns an id for RemoveFrameHook.
    int AddFrameHook(FramePhase phase, std::function<void(float dt)> fn);
    void RemoveFrameHook(int id);

    // One game step of `dt` seconds. `draw` false: the Render phase only keeps the camera sized, so a
    // window that runs several steps in one display frame draws once, after the last.
    void Step(float dt, bool draw = true);
    bool drawing() const { return drawing_; }
    int64_t frameCount() const { return time_.frameCount(); }

    // Application notifications, passed to every live component.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool paused() const { return paused_; }
    // Runs the quit path: OnApplicationQuit on every component, then marks the engine as quitting.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }  // the main loop then calls Quit()
    bool isQuitting() const { return quitting_; }

    // Timed sequences: the engine drives them; owners stop them by dying.
    CoroutineHandle StartCoroutine(Component* owner, Coroutine co);
    void StopCoroutinesOf(Component* owner);
    size_t RunningCoroutines() const { return coroutines_.size(); }

    // Engine-internal bookkeeping used by components and game objects.
    void QueueStart(Component* c) { pendingStart_.push_back(c->Handle()); }

private:
    struct Hook { int id; FramePhase phase; std::function<void(float)> fn; };
    // `state` is kept beside `co` so a sequence can be stopped while it is moved out to run.
    struct Running { std::shared_ptr<ObjectHandle> owner; Coroutine co; std::shared_ptr<CoroutineState> state; };

    void RunStarts();
    void UpdateComponents(float dt, bool late);
    void StepCoroutines(WaitPhase phase);
    void RunHooks(FramePhase phase, float dt);
    template <class F> void ForEachComponent(F&& f);
    template <class F> void ForEachIn(const std::vector<Component*>& components, F&& f);

    // The components an update pass calls, in scene order: those whose class has its own Update
    // (LateUpdate), as far as is known. Kept until the scenes change or one turns out to have none.
    // Once one instance of a class has shown it has none, no instance of that class is listed.
    struct UpdateList {
        std::vector<Component*> components;
        std::unordered_set<const std::type_info*> classesWithout;
        std::uint64_t version = 0;
        bool stale = true;
    };
    const std::vector<Component*>& Updatable(bool late);

    EngineOptions options_;
    Engine* previous_ = nullptr;
    Time time_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<Random> random_;
    Log log_;
    // Services are looked up many times a frame: keyed by an address of their own, not by type name.
    // Each service class gets a small number of its own on first use, shared by every engine.
    static size_t NextServiceIndex();
    template <class T> static size_t ServiceIndex() {
        static const size_t index = NextServiceIndex();
        return index;
    }
    std::vector<void*> services_;                                        // by ServiceIndex; null: none yet
    std::vector<std::pair<size_t, std::shared_ptr<void>>> serviceOrder_;  // ownership, by age
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::vector<std::shared_ptr<ObjectHandle>> pendingStart_;
    std::vector<Running> coroutines_;
    UpdateList updates_, lateUpdates_;
    std::vector<Component*> allComponents_;
    std::deque<std::vector<Component*>> snapshots_;  // ForEachComponent's buffers by nesting depth (stable)
    size_t snapshotDepth_ = 0;
    bool paused_ = false, focused_ = true, quitRequested_ = false, quitting_ = false, drawing_ = true;
};

// Shortcuts for code running inside the current engine.
inline Log& GameLog() { return Engine::Get().log(); }
inline DateTime Now() { return Engine::Get().clock().Now(); }

}  // namespace pomelu

namespace pomelu {
// Deferred destruction: the object (with its children) goes at the end of the frame.
inline void Destroy(GameObject* g) { if (g) g->scene()->Destroy(g); }
inline void Destroy(Component* c) { if (c && c->gameObject()) c->gameObject()->scene()->DestroyComponent(c); }
}  // namespace pomelu
