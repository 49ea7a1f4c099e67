#include "engine/platform/WindowedFrame.h"

#include "engine/core/Log.h"
#include "engine/platform/EngineSystems.h"

namespace engine::platform {

bool StepWindowedFrame(Engine& engine, float dt)
{
    if (engine.applicationPaused() && !engine.pauseDeliveryPending()) return false;
    engine.Step(dt);
    return true;
}

bool RevealWhenPresentable(Engine& engine, double secondsSinceWindowOpened)
{
    EngineSystems* systems = engine.systems();
    if (!systems || systems->presentable()) return true;
    if (secondsSinceWindowOpened < kLongestHiddenBootSeconds) return false;
    Log::Warning("The first screen is late; the window opens anyway");
    systems->SetPresentable(true);
    return false; // this frame was not drawn; the next one is
}

} // namespace engine::platform
