#pragma once
// One offscreen GL context and renderer for every render suite of this
// binary, made on first use and kept until exit: a second context, or a
// renderer shut down and started again, leaves the driver drawing wrong.

#include <string>

#include "engine/gfx/Graphics.h"
#include "engine/platform/EglContext.h"

namespace screenstest {

inline bool OffscreenGlReady(std::string& reason)
{
    static std::string s_reason;
    static engine::platform::EglContext* s_context = nullptr;
    static const bool s_ready = [] {
        s_context = engine::platform::EglContext::Create(&s_reason).release();
        return s_context && engine::gfx::Graphics::Initialize(540, 960, true, &s_reason);
    }();
    reason = s_reason;
    return s_ready;
}

} // namespace screenstest
