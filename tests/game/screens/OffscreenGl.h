#pragma once
// One offscreen GL context and renderer for every render suite of this
// binary, made on first use and kept until exit: a second context, or a
// renderer shut down and started again, leaves the driver drawing wrong.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Graphics.h"
#include "engine/runtime/EglContext.h"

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

// SHARDFALL_SNAPSHOT_SIZE=WxH draws the frames on another screen (540x1170
// for a 19.5:9 phone), to look at them there; the region checks are made for
// the 540 x 960 default.
inline void ResizeForSnapshots()
{
    const char* size = std::getenv("SHARDFALL_SNAPSHOT_SIZE");
    int w = 0, h = 0;
    if (size && std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 4096 && h <= 4096)
        engine::gfx::Graphics::Resize(w, h);
}

// A fixture on the shared offscreen renderer: skipped cleanly where GL is missing.
template <class Base> class OffscreenFixture : public Base {
protected:
    static void SetUpTestSuite() { s_ready = OffscreenGlReady(s_reason); }
    void SetUp() override
    {
        if (!s_ready) GTEST_SKIP() << "no offscreen GL: " << s_reason;
        ResizeForSnapshots();
        Base::SetUp();
    }
    static inline bool s_ready = false;
    static inline std::string s_reason;
};

} // namespace screenstest
