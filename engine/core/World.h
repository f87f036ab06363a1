#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/event/Event.h"
#include "engine/routine/RoutineScheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

/// Points of a frame where engine modules hook in, in the order they run.
enum class Stage {
    Input,         ///< read devices and scripted input
    FixedStep,     ///< once per fixed step, before FixedUpdate: physics, then trigger callbacks
    AfterRoutines, ///< game-time tweens and delayed calls
    Agents,        ///< navigation agents
    Late,          ///< after LateUpdate: camera brain (order 0), world-anchored UI (order 100)
    Unscaled,      ///< unscaled tweens
    Render,
    EndOfFrame, ///< after destroys and scene loads
};

/// Base of engine services owned by a world (physics world, tween runner, renderer...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
};

/// The running game: scenes, clocks, routines, per-frame component lists and engine systems.
/// One world is current at a time; components reach it through `World::Current()`.
///
/// Frame order: input → main-thread queue → fixed steps (FixedStep hooks, FixedUpdate) →
/// Start of new components → Update → routines → AfterRoutines → Agents → LateUpdate → Late →
/// Unscaled → Render → destroys → scene loads → EndOfFrame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    TimeState& Clock() { return time_; }
    const TimeState& Clock() const { return time_; }
    SceneManager& Scenes() { return *scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    MainThreadQueue& MainThread() { return mainThread_; }

    /// Runs one frame that lasted `realDelta` seconds of wall time.
    void Step(float realDelta);

    /// New empty object in the active scene (or under `parent`); wakes at once.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Puts a detached hierarchy into the world under `parent` (or as a root of `scene`,
    /// default the active scene) and runs its creation steps.
    GameObject* Adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr, Scene* scene = nullptr);
    /// Destroys at the end of the frame (children too).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Destroys now, running OnDisable and OnDestroy.
    void DestroyImmediate(GameObject* object);
    /// Moves the object's root into the scene that survives loads.
    void DontDestroyOnLoad(GameObject* object);
    /// A long-lived object for routines that outlive scenes.
    Component& PersistentHost();

    /// Object by "Root/Child" path in any scene, or else the first object with that name.
    GameObject* Find(std::string_view pathOrName);
    /// Roots of the active scene, then of the persistent scene.
    std::vector<GameObject*> AllRoots();

    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    /// Asks the run to end because the game cannot go on (no playable scene); the first reason
    /// is kept. The host stops after the current frame and reports it as a failure.
    void RequestFatalStop(std::string reason) {
        if (fatalStop_.empty()) fatalStop_ = reason.empty() ? "the game cannot go on" : std::move(reason);
    }
    const std::string& FatalStopReason() const { return fatalStop_; }

    /// Runs `hook` at `stage` every frame (FixedStep: every fixed step); lower order first.
    [[nodiscard]] Subscription AddHook(Stage stage, int order, std::function<void()> hook);

    template <class T, class... A> T& AddSystem(A&&... args) {
        auto sys = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *sys;
        systems_.emplace_back(std::type_index(typeid(T)), std::move(sys));
        return ref;
    }
    template <class T> T* GetSystem() const {
        for (auto& [type, sys] : systems_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
        return nullptr;
    }

    std::size_t LiveComponentCount() const { return liveCount_; }

    // Called by GameObject and Component.
    void OnAttached(Component& c);
    void OnActivated(GameObject& g);
    void OnDeactivated(GameObject& g);
    void OnBehaviourEnabled(Component& c, bool enabled);

private:
    struct Hook {
        Stage stage;
        int order;
        std::uint64_t id;
        std::function<void()> fn;
        bool removed = false;
    };

    void RunHooks(Stage stage);
    void RunPendingStarts();
    void AwakeAndEnable(Component& c);
    void MakeLive(Component& c);
    void MakeDead(Component& c);
    void DestroyNow(GameObject& g);
    void CallOnDestroy(GameObject& g);
    void CompactLive();
    void ProcessDestroys();
    template <class F> void ForEachLive(F&& f);

    TimeState time_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Component*> live_;
    std::size_t liveCount_ = 0;
    bool liveHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::shared_ptr<std::vector<std::shared_ptr<Hook>>> hooks_;
    std::string fatalStop_;
    std::vector<std::shared_ptr<Hook>> hookScratch_;
    std::uint64_t nextHookId_ = 1;
    double fixedAccumulator_ = 0.0;
    Ref<Component> persistentHost_;
    World* previous_ = nullptr;
};

} // namespace engine
