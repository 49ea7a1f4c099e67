/*
 * Drives components through their lifecycle and carries out the destroys, scene loads and pause
 * changes asked for during a frame. TryGoLive and GoDormant are the two ends of being live: one
 * enters a component in the update lists and start queue, the other empties its list slots.
 * Destroy only marks and queues; FlushDestroyed later runs the callbacks and frees the memory.
 * Callbacks may call back into the engine at nearly every step, so flags are set before the call
 * and the state is checked again after it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <map>

#include "engine/core/Error.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::map<std::string, Engine::SceneBuilder, std::less<>>& SceneRegistry()
{
    // Built on the first call, so scenes registered during static initialisation find it ready.
    // Every Engine shares it.
    static std::map<std::string, Engine::SceneBuilder, std::less<>> registry;
    return registry;
}

// The search starts at the parent: n itself is already marked when FlushDestroyed asks.
bool HasDestroyedAncestor(const Node* n)
{
    for (const Node* p = n->parent(); p; p = p->parent())
        if (!p->IsAlive()) return true;
    return false;
}
} // namespace

Engine::~Engine()
{
    // The nodes go while the systems still exist, because AnnounceFree reports each freed object
    // to them. s_instance is cleared last, so callbacks run by this teardown still find the
    // engine.
    DestroyAll();
    m_context = nullptr;
    m_systems.reset();
    s_instance = nullptr;
}

InstancePool& Engine::PoolOf(const Template& tpl)
{
    auto it = m_pools.find(tpl.id());
    // The map holds pointers, so a returned reference stays good when later pools make the map
    // rehash.
    if (it == m_pools.end()) it = m_pools.emplace(tpl.id(), std::make_unique<InstancePool>(tpl)).first;
    return *it->second;
}

std::vector<const InstancePool*> Engine::pools() const
{
    std::vector<const InstancePool*> out;
    out.reserve(m_pools.size());
    for (const auto& [id, pool] : m_pools) out.push_back(pool.get());
    return out;
}

void Engine::Step(float unscaledDt)
{
    ENGINE_DEBUG_ASSERT(m_constructionDepth == 0, "a frame cannot run inside a construction scope");
    m_systems->Frame(unscaledDt);
}

Engine::HookId Engine::AddHook(Phase phase, std::function<void()> hook)
{
    m_hooks.push_back({m_nextHook, phase, std::move(hook)});
    return m_nextHook++;
}

void Engine::RemoveHook(HookId id)
{
    // The entry stays with an empty function, so the positions RunHooks is walking do not shift.
    for (auto& h : m_hooks)
        if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(Phase phase)
{
    const size_t count = m_hooks.size();
    for (size_t i = 0; i < count; ++i)
        if (m_hooks[i].phase == phase && m_hooks[i].fn) m_hooks[i].fn();
}

void Engine::AdvanceTime(float unscaledDt)
{
    auto& t = Time::s;
    t.unscaledDeltaTime = unscaledDt;
    // With unscaledDt 0.02 and timeScale 0.5, deltaTime is 0.01: time grows by 0.01 and
    // unscaledTime by 0.02. realtime is read from the clock instead of summed, so it can differ
    // from unscaledTime.
    t.deltaTime = unscaledDt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDt;
    t.realtime = m_clock->RealSeconds() - m_startReal;
    ++t.frameCount;
}

void Engine::RunUpdates()
{
    // Components that go live during this loop are appended past count and wait for the next
    // frame. Null entries are slots GoDormant emptied.
    const size_t count = m_updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_updateList[i];
        if (c && c->m_started && c->m_live && c->IsAlive()) c->Update();
    }
}

void Engine::RunLateUpdates()
{
    const size_t count = m_lateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_lateList[i];
        if (c && c->m_started && c->m_live && c->IsAlive()) c->LateUpdate();
    }
}

void Engine::EndFrame()
{
    FlushDestroyed();
    if (!m_pendingScene.empty()) {
        // The name is taken out before the build, so a LoadScene made while building is kept for
        // the next frame's end.
        std::string name = std::exchange(m_pendingScene, {});
        BuildScene(name);
    }
    // Compaction comes last, after the destroys and the scene change have emptied their slots.
    // Erasing shifts entries, so slots are renumbered: in [A, null, B], B moves from slot 2 to 1.
    if (m_updateListDirty) {
        std::erase(m_updateList, nullptr);
        std::erase(m_lateList, nullptr);
        for (size_t i = 0; i < m_updateList.size(); ++i) m_updateList[i]->m_updateSlot = static_cast<int32_t>(i);
        for (size_t i = 0; i < m_lateList.size(); ++i) m_lateList[i]->m_lateSlot = static_cast<int32_t>(i);
        m_updateListDirty = false;
    }
}

void Engine::DeliverPendingPause()
{
    if (!m_pauseChanged) return;
    m_pauseChanged = false;
    const auto roots = m_roots;
    for (Node* r : roots)
        if (r->IsAlive()) DeliverPause(r, m_paused);
}

void Engine::RunStarts()
{
    std::vector<Component*> queue;
    // A component queued by a Start below lands in the fresh queue and starts on the next run. One
    // that is asleep now is dropped, and TryGoLive queues it again when it wakes.
    queue.swap(m_startQueue);
    for (Component* c : queue) {
        c->m_startQueued = false;
        if (c->IsAlive() && c->m_live && !c->m_started) {
            c->m_started = true;
            c->Start();
        }
    }
}

void Engine::OnComponentAttached(Component* c)
{
    if (m_constructionDepth > 0) {
        c->m_waitingConstruction = true;
        m_pendingWake.push_back(c);
    } else if (c->m_node->activeInHierarchy()) {
        TryGoLive(c);
    }
}

void Engine::EndConstruction()
{
    ENGINE_ASSERT(m_constructionDepth > 0, "EndConstruction without BeginConstruction");
    if (--m_constructionDepth > 0) return;
    std::vector<Component*> pending;
    pending.swap(m_pendingWake);
    // Every flag is cleared before the first wake, so a callback that activates nodes can also
    // wake components later in the list; TryGoLive then passes over those already live.
    for (Component* c : pending) c->m_waitingConstruction = false;
    for (Component* c : pending)
        if (c->IsAlive() && c->m_node->activeInHierarchy()) TryGoLive(c);
}

void Engine::TryGoLive(Component* c)
{
    if (!c->IsAlive() || c->m_waitingConstruction) return;
    if (!c->m_awoken) {
        c->m_awoken = true;
        c->Awake();
    }
    // Awake may have destroyed or disabled the component, switched its node off, or already
    // brought it live, so everything is checked again. Going on when live would list it twice.
    if (!c->IsAlive() || !c->m_enabled || c->m_live || !c->m_node->activeInHierarchy()) return;
    c->m_live = true;
    if (c->m_hasUpdate) {
        // The slot is the component's index in the list, which lets GoDormant find its entry
        // without a search.
        c->m_updateSlot = static_cast<int32_t>(m_updateList.size());
        m_updateList.push_back(c);
    }
    if (c->m_hasLateUpdate) {
        c->m_lateSlot = static_cast<int32_t>(m_lateList.size());
        m_lateList.push_back(c);
    }
    if (!c->m_started && !c->m_startQueued) {
        c->m_startQueued = true;
        m_startQueue.push_back(c);
    }
    c->OnEnable();
}

void Engine::GoDormant(Component* c)
{
    if (!c->m_live) return;
    c->m_live = false;
    if (c->m_updateSlot >= 0) {
        ENGINE_DEBUG_ASSERT(m_updateList[static_cast<size_t>(c->m_updateSlot)] == c, "a component's update slot is out of step");
        // The entry is nulled, not erased, because RunUpdates may be walking the list by index;
        // EndFrame closes the gap.
        m_updateList[static_cast<size_t>(c->m_updateSlot)] = nullptr;
        c->m_updateSlot = -1;
        m_updateListDirty = true;
    }
    if (c->m_lateSlot >= 0) {
        ENGINE_DEBUG_ASSERT(m_lateList[static_cast<size_t>(c->m_lateSlot)] == c, "a component's late-update slot is out of step");
        m_lateList[static_cast<size_t>(c->m_lateSlot)] = nullptr;
        c->m_lateSlot = -1;
        m_updateListDirty = true;
    }
    c->OnDisable();
}

void Engine::WakeSubtree(Node* n)
{
    if (!n->m_activeSelf || !n->IsAlive()) return;
    // Indexed loops read the size anew each time, since callbacks may add components or children.
    // The check before each child stops the walk once a callback has switched n off.
    for (size_t i = 0; i < n->m_components.size(); ++i) TryGoLive(n->m_components[i].get());
    for (size_t i = 0; i < n->m_children.size(); ++i)
        if (n->activeInHierarchy()) WakeSubtree(n->m_children[i]);
}

void Engine::AwakeSubtree(Node* n)
{
    for (size_t i = 0; i < n->m_components.size(); ++i) {
        Component* c = n->m_components[i].get();
        if (!c->IsAlive() || c->m_awoken || c->m_waitingConstruction) continue;
        // With the flag set here, a later TryGoLive goes straight to OnEnable without a second
        // Awake.
        c->m_awoken = true;
        c->Awake();
    }
    for (size_t i = 0; i < n->m_children.size(); ++i) AwakeSubtree(n->m_children[i]);
}

void Engine::SleepSubtree(Node* n, bool stopRoutines)
{
    for (size_t i = 0; i < n->m_components.size(); ++i) {
        Component* c = n->m_components[i].get();
        if (c->m_live) GoDormant(c);
        if (stopRoutines) m_routines.StopAllOf(c);
    }
    for (size_t i = 0; i < n->m_children.size(); ++i)
        if (n->m_children[i]->m_activeSelf) SleepSubtree(n->m_children[i], stopRoutines);
}

void Engine::Destroy(Node* n)
{
    if (!n || !n->IsAlive()) return;
    struct Marker {
        static void Mark(Node* node)
        {
            node->m_destroyed = true;
            for (auto& c : node->m_components) c->m_destroyed = true;
            for (Node* child : node->m_children) Mark(child);
        }
    };
    // The whole subtree stops being alive at once, but only its top is queued, so destroying a
    // child of it afterwards does nothing.
    Marker::Mark(n);
    m_destroyNodes.push_back(n);
}

void Engine::Destroy(Component* c)
{
    if (!c || !c->IsAlive()) return;
    c->m_destroyed = true;
    m_destroyComponents.push_back(c);
}

void Engine::DisableAndDestroyCallbacks(Node* n)
{
    // A node's components are disabled before its children's, but get OnDestroy after them, so the
    // children are still allocated when a parent is disabled and have had their callbacks when it
    // is destroyed.
    for (size_t i = 0; i < n->m_components.size(); ++i) GoDormant(n->m_components[i].get());
    for (size_t i = 0; i < n->m_children.size(); ++i) DisableAndDestroyCallbacks(n->m_children[i]);
    for (size_t i = 0; i < n->m_components.size(); ++i) {
        Component* c = n->m_components[i].get();
        m_routines.StopAllOf(c);
        if (c->m_awoken) {
            c->m_awoken = false;
            c->OnDestroy();
        }
        if (c->m_startQueued) {
            // The start queue holds raw pointers, so the entry must go before the component is
            // freed.
            std::erase(m_startQueue, c);
            c->m_startQueued = false;
        }
    }
}

void Engine::AnnounceFree(const void* object)
{
    if (m_systems) m_systems->Freed(object);
}

void Engine::AnnounceFree(Node* n)
{
    for (auto& c : n->m_components) AnnounceFree(static_cast<const void*>(c.get()));
    for (Node* child : n->m_children) AnnounceFree(child);
    // The cast picks the overload for a plain pointer; without it this call would recurse on the
    // same node forever.
    AnnounceFree(static_cast<const void*>(n));
}

void Engine::DestroyNow(Node* n)
{
    DisableAndDestroyCallbacks(n);
    AnnounceFree(n);
    n->DetachFromParent();
    delete n;
}

void Engine::FlushDestroyed()
{
    // An OnDestroy may destroy more objects; they collect in the emptied lists and are handled by
    // another round.
    while (!m_destroyNodes.empty() || !m_destroyComponents.empty()) {
        std::vector<Component*> comps;
        comps.swap(m_destroyComponents);
        std::vector<Node*> nodes;
        nodes.swap(m_destroyNodes);
        // Components first, while their nodes are surely still allocated.
        std::erase_if(comps, [](Component* c) { return !c->m_node->IsAlive(); });
        for (Component* c : comps) {
            GoDormant(c);
            m_routines.StopAllOf(c);
            if (c->m_awoken) {
                c->m_awoken = false;
                c->OnDestroy();
            }
            if (c->m_startQueued) std::erase(m_startQueue, c);
            AnnounceFree(static_cast<const void*>(c));
            auto& list = c->m_node->m_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Such a node is deleted along with its ancestor. If a child and then its parent were
        // destroyed, only the parent stays. This must be settled before the first delete, as the
        // test reads parent pointers.
        std::erase_if(nodes, [](Node* n) { return HasDestroyedAncestor(n); });
        for (Node* n : nodes) DestroyNow(n);
    }
}

void Engine::RemoveRoot(Node* n) { std::erase(m_roots, n); }

void Engine::DontDestroyOnLoad(Node* node)
{
    // The mark goes on the root, since BuildScene looks at roots only.
    if (node) node->root()->m_dontDestroyOnLoad = true;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { SceneRegistry()[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) { m_pendingScene = name; }

void Engine::LoadSceneImmediate(const std::string& name)
{
    // Drops a load still waiting, which would otherwise replace this scene at the end of the
    // frame.
    m_pendingScene.clear();
    BuildScene(name);
}

void Engine::BuildScene(const std::string& name)
{
    auto it = SceneRegistry().find(name);
    ENGINE_FAIL_IF(it == SceneRegistry().end(), "Scene '" + name + "' is not registered");
    const auto roots = m_roots;
    for (Node* r : roots)
        if (!r->m_dontDestroyOnLoad) Destroy(r);
    FlushDestroyed();
    m_sceneName = name;
    {
        // The scope closes before sceneLoaded fires, so unless an outer scope is open, listeners
        // find active components awake but not yet started.
        ConstructionScope scope;
        it->second();
    }
    sceneLoaded.Invoke(m_sceneName);
}

void Engine::SetApplicationPaused(bool paused)
{
    if (paused == m_paused) return;
    m_paused = paused;
    // Each change flips the flag, so a pause and a resume before delivery cancel out and no
    // callback is made.
    m_pauseChanged = !m_pauseChanged;
}

void Engine::DeliverPause(Node* n, bool paused)
{
    if (!n->m_activeSelf || !n->IsAlive()) return;
    for (size_t i = 0; i < n->m_components.size(); ++i) {
        Component* c = n->m_components[i].get();
        // The enabled flag is not consulted: a disabled component that has had its Awake is told
        // too.
        if (c->m_awoken && c->IsAlive()) c->OnApplicationPause(paused);
    }
    for (size_t i = 0; i < n->m_children.size(); ++i) DeliverPause(n->m_children[i], paused);
}

void Engine::DeliverQuit(Node* n)
{
    if (!n->m_activeSelf || !n->IsAlive()) return;
    for (size_t i = 0; i < n->m_components.size(); ++i) {
        Component* c = n->m_components[i].get();
        if (c->m_awoken && c->IsAlive()) c->OnApplicationQuit();
    }
    for (size_t i = 0; i < n->m_children.size(); ++i) DeliverQuit(n->m_children[i]);
}

void Engine::Quit()
{
    if (m_quitRequested) return;
    m_quitRequested = true;
    const auto roots = m_roots;
    for (Node* r : roots) DeliverQuit(r);
}

void Engine::DestroyAll()
{
    // Requests already waiting are finished first; then every root goes, including those marked to
    // survive a scene load.
    FlushDestroyed();
    const auto roots = m_roots;
    for (Node* r : roots) Destroy(r);
    FlushDestroyed();
}

} // namespace engine
