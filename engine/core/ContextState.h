#pragma once
// ContextState: owns the process state of every engine and game module for
// as long as one engine context lives (or a test's scoped owner). A module
// keeps its state in one struct reached through State<T>(); the slot is made
// in the current owner when first reached and goes when the owner ends, in
// reverse order of creation. Ending the owner then runs every registered
// ContextReset, so a second engine in the same process starts as a fresh
// process would. Owners nest: the newest one is current until it ends.
// Without any owner (tools, code before the first engine) the state lives in
// a process-wide owner. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class ContextState {
public:
    ContextState();
    ~ContextState();
    ContextState(const ContextState&) = delete;
    ContextState& operator=(const ContextState&) = delete;

    template <class T> static T& State()
    {
        static const std::size_t id = NextId();
        ContextState& owner = Current();
        if (id < owner.m_slots.size() && owner.m_slots[id]) return *static_cast<T*>(owner.m_slots[id]->data());
        return *static_cast<T*>(owner.Add(id, std::make_unique<Holder<T>>())->data());
    }

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void* data() = 0;
    };
    template <class T> struct Holder final : Slot {
        T value{};
        void* data() override { return &value; }
    };

    static std::size_t NextId();
    static ContextState& Current();
    Slot* Add(std::size_t id, std::unique_ptr<Slot> slot);

    std::vector<std::unique_ptr<Slot>> m_slots; // by module id
    std::vector<std::size_t> m_created;         // ids in order of creation
    ContextState* m_previous;
};

} // namespace engine
