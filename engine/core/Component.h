#pragma once
// Component: behaviour hung on a Node. The engine calls the lifecycle in this
// order: Awake and OnEnable when the component comes alive on an active node
// (for template and scene builds, once the whole tree is built), Start before
// its first Update, then Update / LateUpdate every frame while enabled and
// active, OnDisable when it stops being so, OnDestroy at the end of the frame
// it was destroyed in. Routines started by a component stop when its node is
// deactivated or it is destroyed, but not when it is merely disabled.
// Only types that override Update / LateUpdate are called every frame (the
// engine checks the concrete type in AddComponent), so such overrides must be
// public.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Node* node() const { return m_node; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // A pooled instance is being taken again (asleep still): put back what a
    // fresh component starts with, beyond its authored fields.
    virtual void OnReuse() {}

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(RoutineHandle handle) const;

    // Delayed calls by name, in game time.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    friend class Node;
    friend class Engine;
    friend class RoutineScheduler;
    friend class InstancePool;

    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false; // OnEnable ran, OnDisable not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_waitingConstruction = false;
    // Set by AddComponent from the concrete type: only overriders are called each frame.
    bool m_hasUpdate = true;
    bool m_hasLateUpdate = true;
    int32_t m_updateSlot = -1;
    int32_t m_lateSlot = -1;
    uint32_t m_routineCount = 0;
    std::vector<std::pair<std::string, RoutineHandle>> m_invokes;
};

namespace detail {
// One remembered answer of a cast: for a concrete type it never changes.
struct CastMemo {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool hit;
};
} // namespace detail

// dynamic_cast<T*> of a component (T a component type or an interface it
// implements), remembered per concrete type. Lookups by type run on every
// node every frame, and a failing dynamic_cast compares type names by strcmp.
template <class T> T* ComponentCast(Component* c)
{
    if (!c) return nullptr;
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        static thread_local detail::CastMemo memo[64];
        const std::type_info* type = &typeid(*c);
        detail::CastMemo& m = memo[(reinterpret_cast<std::uintptr_t>(type) >> 3) % 64];
        char* base = reinterpret_cast<char*>(c);
        if (m.type != type) {
            T* t = dynamic_cast<T*>(c);
            m = {type, t ? reinterpret_cast<char*>(t) - base : 0, t != nullptr};
            return t;
        }
        return m.hit ? reinterpret_cast<T*>(base + m.offset) : nullptr;
    }
}

} // namespace engine

#include "engine/core/Node.h"
