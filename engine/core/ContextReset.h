#pragma once
// ContextReset: process-wide state that lives exactly as long as one engine
// context. The state declares how it goes back to its start with a
// ContextReset beside it (a static member in its header, so every file that
// can touch the state registers the reset); every registered reset runs when
// an engine context ends, after its objects are destroyed. A relaunch inside
// one process, as the test harness does, then starts as a fresh process would.

namespace engine {

class ContextReset {
public:
    using Fn = void (*)();

    explicit ContextReset(Fn reset);
    ContextReset(const ContextReset&) = delete;
    ContextReset& operator=(const ContextReset&) = delete;

    // Every registered reset, in the order they were registered.
    static void RunAll();
};

} // namespace engine
