#pragma once
// One offscreen GL context and renderer for every render suite of this
// binary, made on first use and kept until exit: a second context, or a
// renderer shut down and started again, leaves the driver drawing wrong.

#include <string>

#include <gtest/gtest.h>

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

// A fixture on the shared offscreen renderer: skipped cleanly where GL is missing.
template <class Base> class OffscreenFixture : public Base {
protected:
    static void SetUpTestSuite() { s_ready = OffscreenGlReady(s_reason); }
    void SetUp() override
    {
        if (!s_ready) GTEST_SKIP() << "no offscreen GL: " << s_reason;
        Base::SetUp();
    }
    static inline bool s_ready = false;
    static inline std::string s_reason;
};

} // namespace screenstest
