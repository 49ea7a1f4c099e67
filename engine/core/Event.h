#pragma once
// Event<Args...>: the game's static notifications. Subscribe returns an RAII
// Subscription, so a listener that dies unsubscribes itself. Dispatch tolerates
// subscribing and unsubscribing from inside a handler: handlers added during a
// dispatch run from the next one; removed ones are skipped at once.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
} // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : m_state(std::move(state)), m_id(id) {}
    Subscription(Subscription&& o) noexcept : m_state(std::move(o.m_state)), m_id(o.m_id) { o.m_id = 0; }
    Subscription& operator=(Subscription&& o) noexcept
    {
        if (this != &o) {
            Unsubscribe();
            m_state = std::move(o.m_state);
            m_id = o.m_id;
            o.m_id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe()
    {
        if (m_id == 0) return;
        if (auto s = m_state.lock()) s->Remove(m_id);
        m_state.reset();
        m_id = 0;
    }
    bool active() const { return m_id != 0 && !m_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> m_state;
    uint64_t m_id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        uint64_t id = ++m_state->nextId;
        m_state->slots.push_back({id, std::move(handler)});
        return Subscription(m_state, id);
    }

    template <class... A>
    void Invoke(A&&... args) const
    {
        State& s = *m_state;
        auto keepAlive = m_state; // a handler may destroy the owner of the event
        ++s.depth;
        const size_t count = s.slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (s.slots[i].id == 0) continue;
            // A deque keeps this reference valid when a handler subscribes.
            Handler& h = s.slots[i].handler;
            h(args...);
        }
        if (--s.depth == 0 && s.dirty) s.Compact();
    }

    size_t listenerCount() const
    {
        size_t n = 0;
        for (const auto& slot : m_state->slots) n += slot.id != 0;
        return n;
    }

    void Clear()
    {
        for (auto& slot : m_state->slots) slot.id = 0;
        m_state->dirty = true;
        if (m_state->depth == 0) m_state->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };
    struct State final : detail::EventStateBase {
        std::deque<Slot> slots;
        uint64_t nextId = 0;
        int depth = 0;
        bool dirty = false;
        void Remove(uint64_t id) override
        {
            for (auto& slot : slots) {
                if (slot.id == id) {
                    slot.id = 0;
                    dirty = true;
                    break;
                }
            }
            if (depth == 0) Compact();
        }
        void Compact()
        {
            std::erase_if(slots, [](const Slot& slot) { return slot.id == 0; });
            dirty = false;
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace engine
