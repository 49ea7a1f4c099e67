#include "engine/platform/WindowedFrame.h"

namespace engine::platform {

bool StepWindowedFrame(Engine& engine, float dt)
{
    if (engine.applicationPaused() && !engine.pauseDeliveryPending()) return false;
    engine.Step(dt);
    return true;
}

} // namespace engine::platform
