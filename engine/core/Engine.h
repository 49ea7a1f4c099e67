#pragma once
// Engine: owns the scene graph and its context (platform::EngineSystems, in
// engine/runtime), which creates the other systems and runs one frame per
// Step() in the order EngineSystems::Frame() states. The constructor is
// defined next to the context it makes; this layer only holds it as an
// EngineContext. One Engine is current at a time (tests make
// a fresh one per case); its systems live exactly as long as it does.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace engine {

namespace platform {
class EngineSystems;
}
class InstancePool;
class Template;

// Where code outside the engine's systems joins the frame. AfterInput: once
// this frame's touches and UI pointer events are in, before physics (the
// game's split of touches between UI and gameplay). EndOfFrame: after audio,
// before pause delivery (a bot, a run report, a test's input driver).
enum class Phase { AfterInput, EndOfFrame };

class Engine {
public:
    // The clock is not owned; null uses the system clock.
    explicit Engine(IClock* clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance() { return s_instance; }

    // Runs one frame that lasted unscaledDt seconds of real time.
    void Step(float unscaledDt);

    // The systems this engine created; null only while it is being built or torn down.
    platform::EngineSystems* systems() const { return m_context; }

    // Hooks of a phase run in the order they were added.
    using HookId = uint32_t;
    HookId AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Scenes: builders registered by name; a load happens at the end of the
    // frame, destroying every root not marked to survive.
    using SceneBuilder = std::function<void()>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    void LoadScene(const std::string& name);
    void LoadSceneImmediate(const std::string& name);
    const std::string& activeSceneName() const { return m_sceneName; }
    static inline Event<const std::string&> sceneLoaded;

    const std::vector<Node*>& roots() const { return m_roots; }
    void DontDestroyOnLoad(Node* node);

    // Lifecycle requests
    void Destroy(Node* node);
    void Destroy(Component* component);
    void SetApplicationPaused(bool paused); // delivered at the end of the frame
    bool applicationPaused() const { return m_paused; }
    // A pause or resume is waiting for the end of the next frame.
    bool pauseDeliveryPending() const { return m_pauseChanged; }
    void Quit(); // OnApplicationQuit now, then quitRequested()
    bool quitRequested() const { return m_quitRequested; }

    RoutineScheduler& routines() { return m_routines; }
    // The pool of a template's instances (see InstancePool.h), made on first use.
    InstancePool& PoolOf(const Template& tpl);
    // Every pool made so far: what the templates in use keep built.
    std::vector<const InstancePool*> pools() const;
    IClock& clock() const { return *m_clock; }

    // While a construction scope is open (template and scene builds), new
    // components wait; closing the outermost scope wakes them in order.
    void BeginConstruction() { ++m_constructionDepth; }
    void EndConstruction();

    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

private:
    friend class Node;
    friend class Component;
    friend class platform::EngineSystems;
    friend class InstancePool;

    // The pieces of a frame, run in order by EngineSystems::Frame().
    void AdvanceTime(float unscaledDt);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Deferred destroys, a pending scene load, compaction of the update lists.
    void EndFrame();
    void DeliverPendingPause();
    void RunHooks(Phase phase);

    void AddRoot(Node* n) { m_roots.push_back(n); }
    void RemoveRoot(Node* n);
    void OnComponentAttached(Component* c);
    void WakeSubtree(Node* n);
    // Awake for every component below n not yet awoken, active or not (pre-warmed pool instances).
    void AwakeSubtree(Node* n);
    void SleepSubtree(Node* n, bool stopRoutines);
    void TryGoLive(Component* c);
    void GoDormant(Component* c);
    void FlushDestroyed();
    void DestroyNow(Node* n);
    void AnnounceFree(Node* n);
    void AnnounceFree(const void* object);
    void DisableAndDestroyCallbacks(Node* n);
    void DeliverPause(Node* n, bool paused);
    void DeliverQuit(Node* n);
    void DestroyAll();
    void BuildScene(const std::string& name);

    static inline Engine* s_instance = nullptr;

    IClock* m_clock;
    double m_startReal;
    std::vector<Node*> m_roots; // owned
    std::vector<Component*> m_updateList;
    std::vector<Component*> m_lateList;
    bool m_updateListDirty = false;
    std::vector<Component*> m_startQueue;
    std::vector<Component*> m_pendingWake;
    std::vector<Node*> m_destroyNodes;
    std::vector<Component*> m_destroyComponents;
    RoutineScheduler m_routines;
    std::unordered_map<const void*, std::unique_ptr<InstancePool>> m_pools;
    std::unique_ptr<EngineContext> m_systems;
    platform::EngineSystems* m_context = nullptr; // m_systems, as the context it is
    struct Hook {
        HookId id;
        Phase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> m_hooks;
    HookId m_nextHook = 1;
    int m_constructionDepth = 0;
    std::string m_sceneName;
    std::string m_pendingScene;
    bool m_paused = false;
    bool m_pauseChanged = false;
    bool m_quitRequested = false;
};

// Shorthands on the current engine.
inline void Destroy(Node* n) { if (n) Engine::Instance()->Destroy(n); }
inline void Destroy(Component* c) { if (c) Engine::Instance()->Destroy(c); }

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const
{
    for (Node* r : m_roots)
        if (r->IsAlive())
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (Node* r : m_roots)
        if (r->IsAlive())
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

} // namespace engine
