/*
 * Turns a component's own calls into engine and scheduler work: SetEnabled leads to TryGoLive or
 * GoDormant, and coroutines go to the engine's routine scheduler with the component as their
 * owner. Invoke is a coroutine that waits and then calls, remembered in m_invokes under its name
 * so that it can be cancelled or queried.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Both parameters are taken by value, so they live in the coroutine frame across the wait.
Routine InvokeCR(float delay, std::function<void()> call)
{
    co_await WaitForSeconds(delay);
    call();
}
} // namespace

void Component::SetEnabled(bool enabled)
{
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // The flag is kept even when nothing else happens; for a component under construction,
    // TryGoLive reads it once the scope ends.
    if (!IsAlive() || m_waitingConstruction) return;
    Engine& e = m_node->engine();
    if (enabled) {
        if (m_node->activeInHierarchy()) e.TryGoLive(this);
    } else if (m_live) {
        e.GoDormant(this);
    }
}

bool Component::isActiveAndEnabled() const { return m_enabled && IsAlive() && m_node->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine routine)
{
    if (!IsAlive() || !m_node->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because '" + m_node->name() + "' is inactive");
        return {};
    }
    return m_node->engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { m_node->engine().routines().Stop(handle); }
void Component::StopAllCoroutines() { m_node->engine().routines().StopAllOf(this); }
bool Component::IsRunning(RoutineHandle handle) const { return m_node->engine().routines().IsRunning(handle); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call)
{
    auto& r = m_node->engine().routines();
    // Prunes entries that are no longer running, so repeated calls do not pile up in the list.
    std::erase_if(m_invokes, [&](const auto& entry) { return !r.IsRunning(entry.second); });
    RoutineHandle h = StartCoroutine(InvokeCR(delay, std::move(call)));
    if (h) m_invokes.emplace_back(name, h);
}

void Component::CancelInvoke(const std::string& name)
{
    auto& r = m_node->engine().routines();
    // One name may have several calls waiting; all of them are stopped.
    for (auto& [n, h] : m_invokes)
        if (n == name) r.Stop(h);
    std::erase_if(m_invokes, [&](const auto& entry) { return !r.IsRunning(entry.second); });
}

void Component::CancelInvoke()
{
    auto& r = m_node->engine().routines();
    for (auto& entry : m_invokes) r.Stop(entry.second);
    m_invokes.clear();
}

bool Component::IsInvoking(const std::string& name) const
{
    const auto& r = m_node->engine().routines();
    return std::any_of(m_invokes.begin(), m_invokes.end(),
        [&](const auto& entry) { return entry.first == name && r.IsRunning(entry.second); });
}

} // namespace engine
