/*
 * Steps the engine unless it is paused with no pause delivery pending, and holds the window back
 * until the systems are presentable or the boot limit has passed.
 */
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

bool WindowReveal::Show(Engine& engine, double secondsSinceWindowOpened)
{
    if (m_shown) return true;
    EngineSystems* systems = engine.systems();
    if (systems && !systems->presentable()) {
        if (secondsSinceWindowOpened < kLongestHiddenBootSeconds) return false;
        Log::Warning("The first screen is late; the window opens anyway");
        systems->SetPresentable(true);
        return false; // this frame was not drawn; the next one is
    }
    // The first call to get this far still answers false; the next returns true and latches
    // m_shown.
    if (!m_drawnOnce) {
        m_drawnOnce = true;
        return false;
    }
    m_shown = true;
    return true;
}

} // namespace engine::platform
