#pragma once
// EngineContext: what an Engine asks of the context made with it. The context
// lives in the layer above the modules (engine/runtime), so the scene runtime
// here only sees this face of it and never includes what runs a frame.

namespace engine {

class EngineContext {
public:
    virtual ~EngineContext() = default;
    // One frame that lasted unscaledDt seconds of real time.
    virtual void Frame(float unscaledDt) = 0;
    // A node or component is about to be freed.
    virtual void Freed(const void* object) = 0;
};

} // namespace engine
