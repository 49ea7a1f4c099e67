#include "engine/core/ContextState.h"

#include "engine/core/ContextReset.h"

namespace engine {
namespace {
ContextState* g_current = nullptr;
std::size_t g_ids = 0;
} // namespace

ContextState::ContextState() : m_previous(g_current) { g_current = this; }

ContextState::~ContextState()
{
    // A slot stays reachable while its destructor runs; slots made meanwhile go next.
    while (!m_created.empty()) {
        const std::size_t id = m_created.back();
        m_created.pop_back();
        delete m_slots[id].get();
        m_slots[id].release();
    }
    g_current = m_previous;
    ContextReset::RunAll();
}

std::size_t ContextState::NextId() { return g_ids++; }

ContextState& ContextState::Current()
{
    if (g_current) return *g_current;
    // Never destroyed: state reached during static destruction stays valid.
    static ContextState* process = new ContextState;
    return *process;
}

ContextState::Slot* ContextState::Add(std::size_t id, std::unique_ptr<Slot> slot)
{
    if (id >= m_slots.size()) m_slots.resize(id + 1);
    m_slots[id] = std::move(slot);
    m_created.push_back(id);
    return m_slots[id].get();
}

} // namespace engine
