#pragma once
// ContextReset: state that must sit outside the context's slots (it outlives
// an engine, as the audio device's mixer does, or it is a game static) yet
// lives as long as one context. The state declares how it goes back to its
// start with a ContextReset beside it (a static member in its header, so every
// file that can touch the state registers the reset); every registered reset
// runs when a ContextState ends, after its slots are gone.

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
